#include "scenes/GameScenes.h"

namespace scenes {
void registerAll() {}
}  // namespace scenes
