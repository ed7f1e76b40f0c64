// A scene that asks for an idle rate keeps the picture on screen once nobody has touched
// anything for a second: frames go on (the world still runs) but most of them draw nothing.
#include <chrono>
#include <thread>

#include "RenderFixture.h"
#include "platform/engine/FrameStats.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

using namespace engine;

class IdleRedrawTest : public WindowTest {};

TEST_F(IdleRedrawTest, AnIdleSceneKeepsItsPictureAndDrawsAtMostAtItsRate) {
    auto* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>()->stretch();
    auto* img = GameObject::create("Backdrop", canvas);
    img->addComponent<RectTransform>()->stretch();
    img->addComponent<Image>()->color = {0.2f, 0.3f, 0.4f, 1};
    RenderSettings::setIdleRedrawRate(10);
    const double interval = WindowHost::idleInterval();
    EXPECT_GE(interval, 0.1);
    EXPECT_LE(interval, WindowHost::kLongestIdleInterval);

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto seconds = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    int64_t drawnBusy = 0, framesBusy = 0, drawnIdle = 0, framesIdle = 0;
    while (seconds() < 2.2) {
        const int64_t before = FrameStats::picturesDrawn();
        const double at = seconds();
        EngineLoop::frame(0.02);
        const int64_t drew = FrameStats::picturesDrawn() - before;
        if (at < 0.9) {
            drawnBusy += drew;
            ++framesBusy;
        } else if (at > 1.2) {
            drawnIdle += drew;
            ++framesIdle;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(drawnBusy, framesBusy) << "within a second of the scene's start every frame draws";
    ASSERT_GT(framesIdle, 10);
    // 1 s of idle frames at 50 a second: at most one picture per idle interval (and one more
    // for the boundary).
    EXPECT_LE(drawnIdle, static_cast<int64_t>(1.0 / WindowHost::idleInterval()) + 2);
    EXPECT_GE(drawnIdle, 1) << "the picture still moves, only less often";
    EXPECT_GT(FrameStats::picturesKept(), 0);

    // A screenshot of an idle window shows the current state, not the kept picture.
    img->getComponent<Image>()->color = {1, 0, 0, 1};
    EngineLoop::frame(0.02);
    Picture p = shoot("ravelock_idle.png");
    ASSERT_GT(p.w, 0);
    EXPECT_GT(p.at(10, 10).r, 200);
}
