#pragma once
// One derby level's record: an inactive scene object holding the arena, the spawn points of the
// cars and of the health pickups, and the computer drivers' settings the derby controller reads.
// The controller activates the chosen one; the record itself has no behaviour.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/vehicle/WaypointRoute.h"

class LevelDataDerbyModeScript : public engine::Component {
    RAVELOCK_COMPONENT(LevelDataDerbyModeScript)
  public:
    LevelDataDerbyModeScript() {
        field("LevelTimer", &LevelTimer);
        field("totalAICars", &totalAICars);
        field("enviornmentno", &enviornmentno);
        field("respawningTime", &respawningTime);
        field("Aispeed", &Aispeed);
        field("nextwaypoinypassRadius", &nextwaypoinypassRadius);
    }
    std::vector<engine::Transform*> spawnPoint;  // the player's first, then the computer cars'
    std::vector<engine::Transform*> HealthSpawnPoint;
    int totalAICars = 0;
    float LevelTimer = 120.0f;  // seconds
    std::vector<engine::WaypointRoute*> waypoints;
    int enviornmentno = 0;           // which arena look the level uses
    float respawningTime = 0.0f;     // seconds before a health pickup is put out
    int Aispeed = 0;                 // the computer drivers' top speed
    int nextwaypoinypassRadius = 5;  // metres within which a waypoint counts as passed
    // Which of the controller's opponent templates each opponent drives (entry i: opponent i);
    // empty means template i for opponent i.
    std::vector<int> opponentCars;
};
