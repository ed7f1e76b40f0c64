#include "scenes/StartupScene.h"

#include <algorithm>
#include <cmath>

#include "core/AudioControl.h"
#include "core/GameManager.h"
#include "core/SoundManager.h"
#include "menu/settings/GameSettings.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "services/promotion/PromotionBuilder.h"
#include "services/startup/FireLoading.h"
#include "services/startup/PlayservicesChecker.h"
#include "services/startup/splPageControl.h"
#include "ui/WidgetKit.h"

namespace scenes {

namespace {

namespace ui = menu::ui;

// Fills the loading bar while the splash waits (quickly at first, never quite full), fills it
// when the menu is on its way, and keeps the busy spinner up for as long as the splash is.
class StartupView : public engine::Component {
    RAVELOCK_COMPONENT(StartupView)
  public:
    splPageControl* control = nullptr;
    engine::Image* fill = nullptr;
    engine::Image* fire = nullptr;
    // Share of the bar that is filled, from 0 to 1; within update it only grows.
    float progress = 0;

    StartupView() { field("progress", &progress); }

    void awake() override {
        engine::Device::current().setBusyIndicatorStyle(0);
        engine::Device::current().setBusyIndicator(true);
    }
    void update() override {
        // Unscaled time keeps the bar moving even when the game's time scale is changed.
        double t = engine::Time::unscaledTime() - startedAt_;
        // Approaches 0.95 without passing it: after 1.2 seconds the target is 0.95 * (1 - 0.37),
        // about 0.60, and after 3.6 seconds about 0.90. The last stretch is left for the moment
        // the splash leaves.
        float target = static_cast<float>(0.95 * (1.0 - std::exp(-t / 1.2)));
        if (control && control->leaving()) target = 1.0f;
        // Taking the larger value stops the bar from running backwards if the target drops, for
        // instance if leaving() turned false again.
        progress = std::max(progress, target);
        if (fill) fill->setFill(progress);
        if (fire) fire->setFill(progress);
        // The spinner says "wait"; once the start popup asks the player to act, it goes.
        bool asking =
            control && control->popupNetwork && control->popupNetwork->activeInHierarchy();
        // Set again on each frame, so the spinner also comes back if the popup is closed while the
        // splash goes on.
        engine::Device::current().setBusyIndicator(!asking);
    }
    // The curve counts from this moment; with startedAt_ still 0 the bar would jump ahead by all
    // the time that had already run.
    void start() override { startedAt_ = engine::Time::unscaledTime(); }
    // The spinner belongs to the device and not to the scene, so it would go on spinning over the
    // menu if it weren't switched off here.
    void onDestroy() override { engine::Device::current().setBusyIndicator(false); }

  private:
    double startedAt_ = 0;
};

void buildSplash(engine::Scene& scene) {
    engine::GameObject* canvas = scene.createObject("SplashCanvas");
    canvas->addComponent<engine::Canvas>()->sortingOrder = 0;
    canvas->addComponent<engine::RectTransform>()->stretch();

    engine::GameObject* bg = ui::frame(canvas, "Background");
    auto* bgImg = bg->addComponent<engine::Image>();
    bgImg->color = {0.09f, 0.12f, 0.22f, 1};
    bgImg->raycastTarget = false;
    engine::Text* title = ui::label(canvas, "GameTitle", "RAVELOCK", 140, {1100, 170}, {0, 200});
    title->color = ui::kTitleColor;
    ui::label(canvas, "Tagline", "STUNTS  \xC2\xB7  RACES  \xC2\xB7  DERBIES", 36, {1000, 50},
              {0, 100})
        ->color = {0.85f, 0.9f, 1.0f, 1};

    // The loading bar: a dark track, the orange fill and the fire scrolling over it.
    engine::GameObject* bar = ui::element(canvas, "LoadingBar", {760, 56}, {0, -170});
    auto* track = bar->addComponent<engine::Image>();
    track->color = {0.03f, 0.04f, 0.08f, 0.9f};
    track->cornerRadius = 28;
    track->raycastTarget = false;
    engine::GameObject* fillObj = ui::element(bar, "LoadingFill", {744, 40});
    auto* fill = fillObj->addComponent<engine::Image>();
    fill->color = {0.95f, 0.42f, 0.12f, 1};
    fill->cornerRadius = 20;
    fill->fillMethod = engine::FillMethod::Horizontal;
    fill->fillAmount = 0;
    fill->raycastTarget = false;
    engine::GameObject* fireObj = ui::element(bar, "FireLoading", {744, 40});
    auto* fire = fireObj->addComponent<engine::Image>();
    fire->sprite = "sprites/fire";
    fire->fillMethod = engine::FillMethod::Horizontal;
    fire->fillAmount = 0;
    fire->raycastTarget = false;
    fireObj->addComponent<FireLoading>()->speed = 0.006f;
    ui::label(canvas, "LoadingText", "LOADING...", 30, {400, 44}, {0, -230});

    // The start popup, for when the service keeps the player waiting.
    engine::GameObject* popup = ui::popup(canvas, "popupNetwork", "NO CONNECTION", {760, 420});
    engine::GameObject* card = ui::contentOf(popup);
    ui::label(card, "Message", "The game service is not answering.", 34, {680, 50}, {0, 40});
    ui::label(card, "Message2", "You can still play right away.", 30, {680, 44}, {0, -10});
    engine::Button* start =
        ui::button(card, "btnStartGame", "START", "sprites/button_green", {340, 110}, {0, -130});
    menu::ui::keys(popup, start, nullptr);

    engine::GameObject* ctl = scene.createObject("splPageControl");
    auto* control = ctl->addComponent<splPageControl>();
    control->popupNetwork = popup;
    control->btnStartGame = &start->gameObject();

    auto* view = ctl->addComponent<StartupView>();
    view->control = control;
    view->fill = fill;
    view->fire = fire;
}

}  // namespace

void buildStartup(engine::Scene& scene) {
    // The player's settings hold from the first picture (a script may have stored some since
    // the app started).
    menu::GameSettings::applyAll();
    scene.createObject("GameManager")->addComponent<GameManager>();

    engine::GameObject* audio = scene.createObject("AudioControl");
    audio->addComponent<AudioControl>();

    SoundManager::createIn(scene);

    promotion::buildRatePopupSpawner(scene);
    buildSplash(scene);
}

// The ads object must not be null, since it is used at once. It is put to sleep before the checker
// exists, and the checker then holds the only link made here for waking it.
void checkStoreFor(engine::Scene& scene, engine::GameObject* adsManager) {
    // The placements stay asleep until the store check has seen the store app.
    adsManager->setActive(false);
    scene.createObject("PlayservicesChecker")->addComponent<PlayservicesChecker>()->AdsManagerGO =
        adsManager;
}

}  // namespace scenes
