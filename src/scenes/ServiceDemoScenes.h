#pragma once
// The four service demo screens, each reachable by name (--scene NAME):
//   "DemoMenu"      MenuDemoControl: banner strip, promotion pairs, Play (to DemoGame through
//                   the loader), Rate, the back key's exit ad or quit panel
//   "DemoGame"      GameManagerDemo: win, lose, second chance, pause on back, home, replay
//   "DemoAds"       DemoScript: interstitials, rewarded video, analytics event, rating
//   "DemoRewarded"  RewardedScript: the native rewarded video and the text of its last event
// Buttons are named after the operation they call.
namespace engine {
class Scene;
}

namespace scenes {

void buildDemoMenu(engine::Scene& scene);
void buildDemoGame(engine::Scene& scene);
void buildDemoAds(engine::Scene& scene);
void buildDemoRewarded(engine::Scene& scene);

}  // namespace scenes
