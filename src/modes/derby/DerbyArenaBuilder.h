#pragma once
// Turns derby arena files into the derby scene's level records: one inactive object
// "DerbyLevel<N>" per arena carrying LevelDataDerbyModeScript, and below it:
//   "Arena"            floors ("Floor<i>", the first is the one the controller repaints), walls,
//                      ramps and the "destructor" barrels: solid, on layer 10
//   "FallOut"          a wide trigger tagged "collider" below every floor
//   "SpawnPoints"      "SpawnPoint0" (the player) and one per opponent, at resting height
//   "HealthSpawnPoints", "Routes" ("Route<i>" with a WaypointRoute per opponent)
//   "CoinMarkers"      CoinDerbyParent, its children the markers; "Coins" the coins it places
//   "RocketPlaces"     the places of the rocket-ammo pickup "BulletDerby"
#include <vector>

#include "modes/derby/DerbyArenaFile.h"

namespace engine {
class GameObject;
class MeshRenderer;
class Scene;
}  // namespace engine
class LevelDataDerbyModeScript;

struct DerbyArenaRecords {
    std::vector<LevelDataDerbyModeScript*> records;     // entry 0 null, entry n arena n
    std::vector<engine::MeshRenderer*> floorRenderers;  // index = a record's enviornmentno
};

class DerbyArenaBuilder {
  public:
    static constexpr int kCarLayer = 8;
    static constexpr int kArenaLayer = 10;
    // The record object of one arena, inactive. `floorIndex` becomes its enviornmentno.
    static LevelDataDerbyModeScript* build(const DerbyArena& arena, engine::Scene& scene,
                                           int floorIndex, engine::MeshRenderer** floorOut);
    static DerbyArenaRecords buildAll(engine::Scene& scene, const DerbyArenaSet& set);
    // Loads data/levels/derby and builds every arena (11 records, entry 0 null).
    static DerbyArenaRecords buildShipped(engine::Scene& scene);
};
