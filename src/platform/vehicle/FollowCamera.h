#pragma once
// A third-person camera rig: keeps its object `distance` behind and `height` above the target
// car, following smoothly and looking at the car. It only moves its own transform (whoever draws
// reads the object's transform as the camera). Runs in lateUpdate, after the cars moved; with
// game time stopped it stands still. Disabled, it leaves the transform alone (intro, finish).
// Whatever solid stands between the car and the camera (the track, a wall, a ramp; not other
// moving cars, not trigger volumes) pulls the camera in front of it at once, so the view never
// goes through it; it eases back out once the way is clear. Moving bodies in the way (an
// opponent backed into the camera, a see-through ghost car) are not pulled in front of: they are
// hidden instead, every renderer of theirs, while they stand between the car and the edges of
// the view or hold the camera itself, and shown again once clear (or when the rig is disabled).
#include <glm/glm.hpp>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {

class MeshRenderer;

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
    // Half the width of the view near the camera that must be clear of moving bodies, m.
    float viewRadius = 1.2f;
    // How many renderers it keeps hidden now.
    int hiddenCount() const { return static_cast<int>(hidden_.size()); }

    // Puts the camera at a point now (a respawn moves it with the car); following goes on from
    // there.
    void setPosition(const glm::vec3& p);
    // Jumps to the follow pose at once.
    void snap();

    void awake() override;
    void lateUpdate() override;
    void onDisable() override;

  private:
    glm::vec3 desired() const;
    // `want`, or the nearest point before it that the car can see without a solid in the way.
    glm::vec3 unblocked(const glm::vec3& want) const;
    void place(const glm::vec3& p);
    // Hides the moving bodies between the car and the camera, shows the ones no longer there.
    void clearView();
    void showAll();
    Ref<GameObject> target_;
    std::vector<Ref<MeshRenderer>> hidden_;  // renderers this rig turned off
    glm::vec3 follow_{0.0f};                 // the eased pose, before any pulling in
    glm::vec3 placedAt_{0.0f};  // where it last put the camera: moved since, it eases from there
    float distance_ = 6.0f;
    float height_ = 2.5f;
    glm::vec3 heading_{0, 0, -1};
    bool placed_ = false;
};

}  // namespace engine
