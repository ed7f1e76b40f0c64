#pragma once
// An ordered route for computer drivers: waypoint objects (their transforms: position and
// rotation, so a car can be put back at one), or plain points. With neither given, the route is
// the children of its own object, in order.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {

class WaypointRoute : public Component {
    RAVELOCK_COMPONENT(WaypointRoute)
  public:
    WaypointRoute() = default;
    explicit WaypointRoute(std::vector<glm::vec3> points) : points_(std::move(points)) {}

    void setWaypoints(const std::vector<GameObject*>& objects);
    void setPoints(std::vector<glm::vec3> points);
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
    std::vector<Ref<GameObject>> objects_;
    std::vector<glm::vec3> points_;
    bool loop_ = true;
};

}  // namespace engine
