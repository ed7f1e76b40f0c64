#pragma once
// The kind of play picked on the home overlay and held by the game manager.
enum class Mode : int { Derby = 0, Stunts = 1, Racing = 2, Free = 3, DerbyOnline = 4 };
