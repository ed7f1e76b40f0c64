#pragma once
// Builds the online arena from its level file: a walled floor with ramps and hazard barrels,
// the fall-out volume around and below it ("collider"), the start poses, health pickup places and
// opponent routes, and the safe-zone band ("boxWarning", its trigger tagged "WallDestroy").
//
// The match controller uses level record 5, so the arena comes with records 0 to 4 as well:
// empty, inactive and never chosen.
#include <vector>

#include "modes/arena/OnlineArenaFile.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine
class LevelDataDerbyModeScript;

struct OnlineArenaObjects {
    std::vector<LevelDataDerbyModeScript*> records;  // 6 records; entry 5 is the arena
    engine::GameObject* boxWarning = nullptr;        // hidden until the warning starts
};

class OnlineArenaBuilder {
  public:
    static constexpr int kArenaRecord = 5;
    static OnlineArenaObjects build(const OnlineArena& arena, engine::Scene& scene);
    // Loads data/levels/arena/online.json and builds it; a refused file gives no records (and a
    // log line naming the file and field).
    static OnlineArenaObjects buildShipped(engine::Scene& scene);
};
