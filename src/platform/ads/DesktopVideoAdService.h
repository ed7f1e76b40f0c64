#pragma once
// The desktop's rewarded video: a "sponsored video" card drawn over the game with a countdown
// of a few seconds of real time (so it also runs while the game is frozen) and a skip button.
// Finishing reports finished, skipping reports skipped. Not ready while offline or before
// initialise.
#include "platform/ads/VideoAdService.h"
#include "platform/engine/Ref.h"

namespace engine {

class GameObject;

class DesktopVideoAdService : public VideoAdService {
  public:
    static constexpr float kVideoSeconds = 5.0f;

    void initialize(const std::string& gameId, bool testMode) override;
    bool isInitialized() const override { return initialized_; }
    bool isReady(const std::string& placement) const override;
    void show(const std::string& placement, ResultHandler onResult) override;

    // The overlay's root while a video is on screen ("SponsoredVideo"), else empty.
    GameObject* overlay() const { return overlay_.get(); }

  private:
    bool initialized_ = false;
    Ref<GameObject> overlay_;
};

}  // namespace engine
