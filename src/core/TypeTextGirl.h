#pragma once
// Which line the companion character speaks.
enum class TypeTextGirl : int { Pause = 0, Lose = 1, Win = 2, TimeOut = 3 };
