#pragma once
// Which level list a level button or an unlock refers to.
enum class ModeLevel : int { StuntMode = 0, RaceMode = 1, DerbyMode = 2 };
