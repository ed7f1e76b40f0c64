/*
 * Serves a route from either stored points or the object's children, with stored points taking
 * precedence, and wraps indices so that lookups accept any integer.
 */
#include "platform/vehicle/WaypointRoute.h"

#include <cmath>

#include "platform/engine/GameObject.h"

namespace engine {

std::vector<GameObject*> WaypointRoute::waypoints() const {
    std::vector<GameObject*> out;
    if (!points_.empty()) return out;
    for (auto& c : gameObject().children()) out.push_back(c.get());
    return out;
}

int WaypointRoute::count() const {
    if (!points_.empty()) return static_cast<int>(points_.size());
    return static_cast<int>(waypoints().size());
}

int WaypointRoute::wrap(int index) const {
    int n = count();
    if (n == 0) return 0;
    // The remainder keeps the sign of the index: with five points, 7 becomes 2, while -1 stays -1
    // and is then raised to 4.
    index %= n;
    return index < 0 ? index + n : index;
}

GameObject* WaypointRoute::waypoint(int index) const {
    if (!points_.empty()) return nullptr;
    auto list = waypoints();
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(wrap(index))];
}

glm::vec3 WaypointRoute::position(int index) const {
    if (!points_.empty()) return points_[static_cast<size_t>(wrap(index))];
    if (GameObject* g = waypoint(index)) return g->transform().position();
    return transform().position();
}

glm::quat WaypointRoute::rotation(int index) const {
    if (GameObject* g = waypoint(index)) return g->transform().rotation();
    // The last point faces the first through the wrap, whatever loop_ says. A single point, or two
    // stacked vertically, gives no direction and so no rotation.
    glm::vec3 d = position(index + 1) - position(index);
    d.y = 0;
    if (glm::length(d) < 1e-4f) return glm::quat(1, 0, 0, 0);
    // Facing the next point: forward is -Z.
    float yaw = std::atan2(-d.x, -d.z);
    return glm::angleAxis(yaw, glm::vec3(0, 1, 0));
}

}  // namespace engine
