#pragma once
// The derby scenes "DerbyMode" and its try-out "DerbyModeTrial": the play scene every mode has,
// with the arena records, the car, panel, pickup and rocket templates, and the derby's own
// overlay (cars and chances left, the health bar, the rocket button, the centre message, the
// crack overlay, the starting popup, the rocket popup), all wired to the derby controller.
#include <functional>

#include "modes/derby/DerbyArenaBuilder.h"

namespace engine {
class Scene;
}  // namespace engine
class DerbyModeIGM;
struct PlayScene;

namespace scenes {

class PlaySceneBuilder;
struct PlaySceneOptions;

// Builds a scene's arena records.
using DerbyArenas = std::function<DerbyArenaRecords(engine::Scene&)>;

// With the shipped arenas.
void buildDerbyScene(engine::Scene& scene);
void buildDerbyTrialScene(engine::Scene& scene);
// With the given arenas (tests build small ones); what every play scene has comes back.
PlayScene buildDerbySceneWith(engine::Scene& scene, bool trial, const DerbyArenas& arenas);

// What the online arena shares with the derby: the camera set-up and countdown tones, the
// overlay from the canvas to the result panels (the builder's overlay(), pause(),
// drivingControls() and results() with the derby's pieces between them), and handing what the
// builder made to a derby controller.
PlaySceneOptions derbyPlayOptions();
void buildDerbyOverlay(PlaySceneBuilder& play, DerbyModeIGM* gm);
void handOver(DerbyModeIGM* gm, const PlayScene& scene);

}  // namespace scenes
