#pragma once
// State of a level button. WatchAds is the level after the highest open one, offered for one
// rewarded video.
enum class StateLevel : int { Lock = 0, Unlock = 1, WatchAds = 2 };
