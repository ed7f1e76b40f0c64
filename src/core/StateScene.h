#pragma once
// Where the player is: the home overlay (Menu) or an in-game overlay (GamePlay).
enum class StateScene : int { Menu = 0, GamePlay = 1 };
