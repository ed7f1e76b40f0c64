#include "platform/ads/DesktopVideoAdService.h"

#include <cmath>

#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace engine {
namespace {

// Counts the video down in real time and reports how it ended, once.
class SponsoredVideo : public Component {
    RAVELOCK_COMPONENT(SponsoredVideo)
  public:
    SponsoredVideo() {
        // The name has to match the one the skip button is bound to in show.
        operation("Skip", [this] { end(ShowResult::Skipped); });
        field("remaining", &remaining);
    }
    float remaining = DesktopVideoAdService::kVideoSeconds;
    Text* countdown = nullptr;
    Image* bar = nullptr;
    VideoAdService::ResultHandler onResult;

    void update() override {
        remaining -= Time::unscaledDeltaTime();
        // Rounded up, so 4.2 seconds left reads 5 and the 0 appears only at the end. The max hides
        // a slightly negative rest after the last frame.
        if (countdown)
            countdown->text = "Reward in " + std::to_string(std::max(0, int(std::ceil(remaining))));
        // The bar grows as time passes: with 2 of 5 seconds left it is 0.6 full.
        if (bar) bar->setFill(1.0f - remaining / DesktopVideoAdService::kVideoSeconds);
        if (remaining <= 1e-4f) end(ShowResult::Finished);
    }

  private:
    // The handler is moved to a local and the member cleared before the call, so a skip and a
    // time-out close together report once. The local copy also keeps the callback independent of
    // this component, whose object is destroyed first.
    void end(ShowResult r) {
        if (!onResult) return;
        auto h = std::move(onResult);
        onResult = nullptr;
        GameObject::destroy(&gameObject());
        h(r);
    }
};

}  // namespace

void DesktopVideoAdService::initialize(const std::string& gameId, bool testMode) {
    initialized_ = true;
    // Logs whether a game id was given, not the id itself.
    logInfo("ads", "video service ready (game {}, test {})", gameId.empty() ? "unset" : "set",
            testMode);
}

bool DesktopVideoAdService::isReady(const std::string&) const {
    // The placement is ignored. The last condition allows one video at a time.
    return initialized_ && Device::current().internetReachable() && !overlay_;
}

void DesktopVideoAdService::show(const std::string& placement, ResultHandler onResult) {
    if (!isReady(placement)) {
        logInfo("ads", "video {} not ready", placement);
        // Like every other result, on a later frame: callers may still be setting up.
        if (onResult) MainThread::post([h = std::move(onResult)] { h(ShowResult::Failed); });
        return;
    }
    Scene& s = SceneManager::persistentScene();
    BuildScope scope;
    GameObject* root = s.createObject("SponsoredVideo");
    root->addComponent<Canvas>()->sortingOrder = 1000;
    root->addComponent<RectTransform>()->stretch();
    auto* dim = root->addComponent<Image>();
    dim->color = {0, 0, 0, 0.85f};

    GameObject* card = s.createObject("Card", root);
    card->addComponent<RectTransform>()->size({720, 420});
    auto* cardImg = card->addComponent<Image>();
    cardImg->color = {0.13f, 0.15f, 0.22f, 1};
    cardImg->cornerRadius = 28;

    GameObject* title = s.createObject("Title", card);
    title->addComponent<RectTransform>()->size({680, 70}).at({0, 150});
    auto* t = title->addComponent<Text>();
    t->text = "Sponsored video";
    t->fontSize = 44;

    GameObject* cd = s.createObject("Countdown", card);
    cd->addComponent<RectTransform>()->size({680, 60}).at({0, 40});
    auto* cdText = cd->addComponent<Text>();
    cdText->fontSize = 36;
    cdText->color = {1, 0.85f, 0.2f, 1};

    GameObject* barBack = s.createObject("ProgressBack", card);
    barBack->addComponent<RectTransform>()->size({560, 24}).at({0, -30});
    auto* bb = barBack->addComponent<Image>();
    bb->color = {1, 1, 1, 0.15f};
    bb->cornerRadius = 12;
    GameObject* barFill = s.createObject("Progress", barBack);
    barFill->addComponent<RectTransform>()->stretch();
    auto* bf = barFill->addComponent<Image>();
    bf->color = {1, 0.85f, 0.2f, 1};
    bf->cornerRadius = 12;
    bf->fillMethod = FillMethod::Horizontal;
    // Starts empty; SponsoredVideo fills it from its first update on.
    bf->fillAmount = 0;

    GameObject* skip = s.createObject("SkipVideo", card);
    skip->addComponent<RectTransform>()->size({260, 88}).at({0, -140});
    auto* si = skip->addComponent<Image>();
    si->color = {0.45f, 0.48f, 0.55f, 1};
    si->cornerRadius = 22;
    GameObject* label = s.createObject("Label", skip);
    label->addComponent<RectTransform>()->stretch();
    label->addComponent<Text>()->text = "SKIP";

    // Added once the text and bar exist, because it holds plain pointers to them. They sit below
    // the same root as the component.
    auto* video = root->addComponent<SponsoredVideo>();
    video->countdown = cdText;
    video->bar = bf;
    video->onResult = std::move(onResult);
    skip->addComponent<Button>()->bind(video, "Skip");
    // Gives the card its "Reward in 5" before the first update runs.
    cdText->text = "Reward in " + std::to_string(int(kVideoSeconds));
    // From here on isReady answers false.
    overlay_ = root;
    logInfo("ads", "showing video {}", placement);
}

}  // namespace engine
