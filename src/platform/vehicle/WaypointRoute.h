#pragma once
// An ordered route for computer drivers: plain points given when it is made, or else the
// children of its own object in order, as waypoints (their transforms: position and rotation, so
// a car can be put back at one).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/engine/Component.h"

namespace engine {

class WaypointRoute : public Component {
    RAVELOCK_COMPONENT(WaypointRoute)
  public:
    WaypointRoute() = default;
    explicit WaypointRoute(std::vector<glm::vec3> points) : points_(std::move(points)) {}

    // A loop goes from the last waypoint back to the first (a circuit); default true.
    bool loop() const { return loop_; }
    void setLoop(bool on) { loop_ = on; }

    int count() const;
    // Index wrapped into the route (negative counts from the end); a route of no points gives
    // the route object's own position.
    glm::vec3 position(int index) const;
    glm::quat rotation(int index) const;    // the waypoint's, or facing the next point
    GameObject* waypoint(int index) const;  // null for plain points
    std::vector<GameObject*> waypoints() const;

  private:
    int wrap(int index) const;
    std::vector<glm::vec3> points_;
    bool loop_ = true;
};

}  // namespace engine
