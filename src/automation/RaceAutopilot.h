#pragma once
// The runner's `drive autopilot` in a race: the player's car takes the level's racing line at
// the speeds it allows. False (nothing changed) when no race is running.
namespace engine {
class GameObject;
}

namespace scenes {
bool driveRaceAutopilot(engine::GameObject& car);
}
