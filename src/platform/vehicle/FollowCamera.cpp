/*
 * Trails a target car by easing a heading and a position towards the pose behind it, then pulling
 * the result in front of solids and hiding movable bodies in the way. Each late update runs in a
 * fixed order: heading, eased position, placement, look-at, and last the hiding, which casts its
 * rays to where the camera ended up. The eased point is stored apart from the placed one, so a
 * wall that pulls the camera in does not disturb the easing. A new target, or the first update,
 * jumps to the pose instead.
 */
#include "platform/vehicle/FollowCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace engine {

namespace {
// A car pointing almost straight up or down has no usable flat direction, so the caller's last
// heading stands in and nothing is divided by a near-zero length.
glm::vec3 flatForward(const Transform& t, const glm::vec3& fallback) {
    glm::vec3 f = t.forward();
    f.y = 0;
    float l = glm::length(f);
    return l > 1e-3f ? f / l : fallback;
}
}  // namespace

void FollowCamera::awake() {
    field("distance", &distance_);
    field("height", &height_);
}

void FollowCamera::onDisable() {
    showAll();
}

void FollowCamera::showAll() {
    for (auto& r : hidden_)
        if (MeshRenderer* m = r.get()) m->setEnabled(true);
    hidden_.clear();
}

void FollowCamera::clearView() {
    if (!target_) return showAll();
    Rigidbody* own = target_->getComponent<Rigidbody>();
    const glm::vec3 from = target_->transform().position() + glm::vec3(0, lookHeight, 0);
    const glm::vec3 cam = transform().position();
    glm::vec3 back = cam - from;
    if (glm::length(back) < 1e-3f) return showAll();
    // The centre and the four edges of the view's near end: a body grazing the side of the
    // view fills half the screen as surely as one on the line of sight.
    glm::vec3 side = glm::cross(back, glm::vec3(0, 1, 0));
    // With the camera straight above the car the cross product vanishes, so the world x axis
    // serves as the side.
    side = glm::length(side) > 1e-3f ? glm::normalize(side) : glm::vec3(1, 0, 0);
    const glm::vec3 up = glm::normalize(glm::cross(side, back));
    const glm::vec3 ends[] = {cam, cam + side * viewRadius, cam - side * viewRadius,
                              cam + up * viewRadius, cam - up * viewRadius * 0.5f};
    std::vector<GameObject*> between;
    for (const glm::vec3& end : ends) {
        glm::vec3 d = end - from;
        // Reaching past the end by the clearance also finds a body that the camera is touching or
        // just inside.
        const float len = glm::length(d) + clearance;
        d = glm::normalize(d);
        float start = 0.0f;
        for (int tries = 0; tries < 6 && start < len; ++tries) {
            RaycastHit hit;
            if (!Physics::raycast(from + d * start, d, len - start, hit)) break;
            Rigidbody* rb = hit.rigidbody;
            if (!rb || rb->isKinematic()) break;  // a solid: the camera was pulled in front
            if (rb != own) {
                GameObject* g = &rb->gameObject();
                if (std::find(between.begin(), between.end(), g) == between.end())
                    between.push_back(g);
            }
            // hit.distance counts from this ray's own start, so it is added up; the extra 5 cm
            // keeps the next ray from hitting the same surface again.
            start += hit.distance + 0.05f;
        }
    }
    std::vector<Ref<MeshRenderer>> keep;
    for (GameObject* g : between)
        for (MeshRenderer* m : g->getComponentsInChildren<MeshRenderer>()) {
            const bool mine = std::any_of(hidden_.begin(), hidden_.end(),
                                          [m](const Ref<MeshRenderer>& r) { return r == m; });
            // Renderers already off are left out of the list, so this rig never turns on what
            // other code turned off.
            if (!mine && !m->enabled()) continue;  // turned off by someone else: theirs
            m->setEnabled(false);
            keep.emplace_back(m);
        }
    // Only now are renderers from the previous pass that are missing from the new list shown
    // again; one still in the way stays off without a flicker.
    for (auto& r : hidden_) {
        MeshRenderer* m = r.get();
        if (m && std::none_of(keep.begin(), keep.end(),
                              [m](const Ref<MeshRenderer>& k) { return k == m; }))
            m->setEnabled(true);
    }
    hidden_ = std::move(keep);
}

void FollowCamera::setTarget(GameObject* car) {
    target_.reset(car);
    placed_ = false;
}

// Needs a target; both callers check first. With the default settings, a car at the origin heading
// along -Z gives (0, 2.5, 6).
glm::vec3 FollowCamera::desired() const {
    glm::vec3 p = target_->transform().position();
    return p - heading_ * distance_ + glm::vec3(0, height_, 0);
}

glm::vec3 FollowCamera::unblocked(const glm::vec3& want) const {
    if (!target_) return want;
    glm::vec3 from = target_->transform().position() + glm::vec3(0, lookHeight, 0);
    glm::vec3 d = want - from;
    float len = glm::length(d);
    if (len < 1e-3f) return want;
    d /= len;
    Rigidbody* own = target_->getComponent<Rigidbody>();
    float start = 0.0f;
    // Past the car's own body and other moving bodies, up to the first solid thing.
    for (int tries = 0; tries < 6 && start < len; ++tries) {
        RaycastHit hit;
        if (!Physics::raycast(from + d * start, d, len - start + clearance, hit)) return want;
        bool passable = hit.rigidbody && (hit.rigidbody == own || !hit.rigidbody->isKinematic());
        float at = start + hit.distance;
        // Back along the ray and off the surface: a grazing ray alone would leave the near
        // plane in the ground.
        if (!passable) return from + d * std::max(at - clearance, 0.3f) + hit.normal * 0.2f;
        start = at + 0.05f;
    }
    return want;
}

void FollowCamera::place(const glm::vec3& p) {
    follow_ = p;
    placedAt_ = unblocked(p);
    transform().setPosition(placedAt_);
}

void FollowCamera::setPosition(const glm::vec3& p) {
    // Setting both points equal makes the next update ease from here, and placed_ keeps it from
    // snapping.
    follow_ = placedAt_ = p;
    transform().setPosition(p);
    placed_ = true;
}

void FollowCamera::snap() {
    if (!target_) return;
    heading_ = flatForward(target_->transform(), heading_);
    place(desired());
    transform().lookAt(target_->transform().position() + glm::vec3(0, lookHeight, 0));
    placed_ = true;
    clearView();
}

void FollowCamera::lateUpdate() {
    if (!target_) return;
    if (!placed_) return snap();
    float dt = Time::deltaTime();
    if (dt <= 0) return;
    const Transform& car = target_->transform();
    glm::vec3 want = flatForward(car, heading_);
    // The exponential makes the easing independent of frame rate: at damping 5 and 1/60 s it
    // covers about 8% of the gap, and two half steps cover the same.
    float k = 1.0f - std::exp(-rotationDamping * dt);
    glm::vec3 h = heading_ + (want - heading_) * k;
    float l = glm::length(h);
    // Blending towards a nearly opposite direction can cancel to zero length; the wanted heading
    // is then taken outright.
    heading_ = l > 1e-3f ? h / l : want;
    if (transform().position() != placedAt_) follow_ = transform().position();
    float kp = 1.0f - std::exp(-positionDamping * dt);
    place(follow_ + (desired() - follow_) * kp);
    transform().lookAt(car.position() + glm::vec3(0, lookHeight, 0));
    clearView();
}

}  // namespace engine
