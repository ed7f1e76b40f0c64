#pragma once
// One button of a level list, made from the list's template by MainMenuManager::CreateLevel.
//
// States (StateLevel): Unlock for every level up to the list's highest open one (the number
// shows), WatchAds for the one right after it (the video icon shows; a completed rewarded video
// opens it), Lock for the rest (lock and number show). Clicking an open level stores it as
// "CurrentLevel" and starts it, unless a gate stops it first: stunt levels 8 and 9 need a strong
// enough car, and level 4 of any list needs the five-star rating from players of rating group 1.
//
// The template wires `txtLevel`, `imgLock`, `imgWatchAds` and `modeLevel`; the object's own
// Button calls ClickLevel.
#include "core/ModeLevel.h"
#include "core/StateLevel.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class LevelButton : public engine::Component {
    RAVELOCK_COMPONENT(LevelButton)
  public:
    ModeLevel modeLevel = ModeLevel::StuntMode;
    int level = 0;
    StateLevel stateLevel = StateLevel::Lock;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::GameObject> imgLock;
    engine::Ref<engine::GameObject> imgWatchAds;
    engine::Ref<engine::Image> m_Image;

    LevelButton();
    void CallStart(int level);
    void SetUp();
    void ClickLevel();
    void ShowAdsUnlock();
    void Success();
};
