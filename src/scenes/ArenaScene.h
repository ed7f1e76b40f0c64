#pragma once
// The online arena scene "DerbyModeOnline": the arena from its level file, the match controller,
// the ranking board, the internet popup, the loading overlay and the result panel with the rank.
namespace engine {
class Scene;
}

namespace scenes {

void buildOnlineArenaScene(engine::Scene& scene);

}  // namespace scenes
