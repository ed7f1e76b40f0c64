/*
 * Flies its object along the path points in order, turning it gradually towards the point ahead.
 * After the final point it heads for RestartingPoint, and on arrival it calls SkipBtn on the
 * manager and switches its own object off. start must have collected the points first, since
 * update does nothing with an empty path.
 */
#include "modes/stunt/pathFollow.h"
#include "modes/common/PathPoints.h"

#include <glm/gtc/quaternion.hpp>

#include "modes/stunt/IngameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"

pathFollow::pathFollow() {
    field("currentPathObject", &currentPathObject);
    field("LastPoint", &LastPoint);
    field("RestartingPoint", &RestartingPoint);
    field("pathCount", [this] { return engine::Value(static_cast<int>(path.size())); });
}

void pathFollow::start() {
    path = activePathPoints(PathGroup);
    managerScript = IngameManager::instance();
}

void pathFollow::update() {
    if (path.empty()) return;
    if (currentPathObject < 0 || currentPathObject >= static_cast<int>(path.size()))
        currentPathObject = 0;
    float dt = engine::Time::deltaTime();
    auto& tr = transform();
    glm::vec3 target = path[currentPathObject]->position();
    glm::vec3 here = tr.position();
    // Measured on the ground plane, so a height difference does not delay arrival.
    float d = glm::length(glm::vec2(here.x - target.x, here.z - target.z));
    if (!LastPoint) {
        if (d <= DistanceFrompoint) {
            ++currentPathObject;
            if (currentPathObject >= static_cast<int>(path.size())) {
                LastPoint = true;
                // A restarting point outside the path would leave the fly-over stuck: clamp it.
                currentPathObject =
                    std::clamp(RestartingPoint, 0, static_cast<int>(path.size()) - 1);
            }
            target = path[currentPathObject]->position();
        }
    } else if (d <= DistanceFrompoint + 5.0f) {
        // The return leg ends 5 units earlier than a normal point: with DistanceFrompoint 1, at 6.
        if (managerScript) managerScript->SkipBtn();
        gameObject().setActive(false);
        return;
    }
    glm::vec3 to = target - here;
    float step = movingSpeed * dt;
    float len = glm::length(to);
    // Landing exactly on the target when the step would reach it prevents overshooting, and also
    // avoids dividing by a zero length.
    glm::vec3 next = len <= step || len < 1e-6f ? target : here + to / len * step;
    tr.setPosition(next);
    glm::vec3 look = target - next;
    if (glm::length(look) > 1e-4f && dt > 0) {
        glm::quat q = glm::quatLookAt(glm::normalize(look), glm::vec3(0, 1, 0));
        // Dropping x and z leaves a turn about the vertical axis, so the mount stays level.
        q.x = 0;
        q.z = 0;
        q = glm::normalize(q);
        tr.setRotation(glm::slerp(tr.rotation(), q, std::clamp(dt * damping, 0.0f, 1.0f)));
    }
}
