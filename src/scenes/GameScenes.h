#pragma once
// Registers every scene of the game with the scene manager, by build index and name.
namespace scenes {
void registerAll();
}
