#pragma once
// A third-person camera rig: keeps its object `distance` behind and `height` above the target
// car, following smoothly and looking at the car. It only moves its own transform (whoever draws
// reads the object's transform as the camera). Runs in lateUpdate, after the cars moved; with
// game time stopped it stands still. Disabled, it leaves the transform alone (intro, finish).
// Whatever solid stands between the car and the camera (the track, a wall, a ramp; not other
// moving cars, not trigger volumes) pulls the camera in front of it at once, so the view never
// goes through it; it eases back out once the way is clear.
#include <glm/glm.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {

class FollowCamera : public Component {
    RAVELOCK_COMPONENT(FollowCamera)
  public:
    GameObject* target() const { return target_.get(); }
    void setTarget(GameObject* car);
    float distance() const { return distance_; }
    void setDistance(float d) { distance_ = d; }
    float height() const { return height_; }
    void setHeight(float h) { height_ = h; }
    // How quickly position and heading catch up, 1/s (larger is stiffer).
    float positionDamping = 8.0f;
    float rotationDamping = 5.0f;
    float lookHeight = 0.8f;  // the point looked at, above the car's origin
    float clearance = 0.4f;   // kept between the camera and what it was pulled in front of, m

    // Puts the camera at a point now (a respawn moves it with the car); following goes on from
    // there.
    void setPosition(const glm::vec3& p);
    // Jumps to the follow pose at once.
    void snap();

    void awake() override;
    void lateUpdate() override;

  private:
    glm::vec3 desired() const;
    // `want`, or the nearest point before it that the car can see without a solid in the way.
    glm::vec3 unblocked(const glm::vec3& want) const;
    void place(const glm::vec3& p);
    Ref<GameObject> target_;
    glm::vec3 follow_{0.0f};    // the eased pose, before any pulling in
    glm::vec3 placedAt_{0.0f};  // where it last put the camera: moved since, it eases from there
    float distance_ = 6.0f;
    float height_ = 2.5f;
    glm::vec3 heading_{0, 0, -1};
    bool placed_ = false;
};

}  // namespace engine
