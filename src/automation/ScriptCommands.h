#pragma once
// The automation runner's driving commands, which need to know the game: `drive` steers the
// player's car (tag "Player") with the autopilot along the level's own route, and `teleport`
// moves an object, stopping its body so that a car lands where it is put.
namespace scenes {
void registerScriptCommands();
}
