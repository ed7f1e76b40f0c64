#pragma once
// Points of a route laid out as child objects (checkpoints, fly-over points, waypoints): every
// active transform below `group`, depth-first in child order, the group itself excluded.
#include <vector>

namespace engine {
class Transform;
}

std::vector<engine::Transform*> activePathPoints(engine::Transform* group);
