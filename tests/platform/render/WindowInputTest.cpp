// SDL events reach the game through the window: clicks, the Back key, focus.
#include <SDL.h>

#include "RenderFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

using namespace engine;

namespace {

void push(SDL_Event e) {
    SDL_PushEvent(&e);
}

void mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    push(e);
}

struct Watcher : Component {
    int backs = 0;
    std::vector<bool> pauses;
    void update() override { backs += Input::backPressed() ? 1 : 0; }
    void onApplicationPause(bool p) override { pauses.push_back(p); }
};

}  // namespace

TEST_F(WindowTest, ClicksBackKeyAndFocusArriveThroughTheWindow) {
    auto* canvas = GameObject::create("Canvas");
    canvas->addComponent<Canvas>();
    canvas->addComponent<RectTransform>()->stretch();
    auto* b = GameObject::create("Play", canvas);
    b->addComponent<RectTransform>()->size({300, 120});  // centred
    b->addComponent<Image>();
    int clicks = 0;
    b->addComponent<Button>()->addListener([&] { ++clicks; });
    auto* w = GameObject::create("Watcher")->addComponent<Watcher>();
    EngineLoop::frame(0.02);

    // The window is 640×360: the button's centre is the window's centre.
    mouse(SDL_MOUSEMOTION, 320, 180);
    mouse(SDL_MOUSEBUTTONDOWN, 320, 180);
    EngineLoop::frame(0.02);
    EXPECT_TRUE(b->getComponent<Button>()->pressed);
    mouse(SDL_MOUSEBUTTONUP, 325, 182);
    EngineLoop::frame(0.02);
    EXPECT_EQ(clicks, 1);
    mouse(SDL_MOUSEBUTTONDOWN, 20, 20);  // off the button
    mouse(SDL_MOUSEBUTTONUP, 20, 20);
    EngineLoop::frame(0.02);
    EXPECT_EQ(clicks, 1);

    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    push(key);
    EngineLoop::frame(0.02);
    EngineLoop::frame(0.02);  // held: counted once
    EXPECT_EQ(w->backs, 1);
    key.type = SDL_KEYUP;
    push(key);

    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    push(focus);
    EngineLoop::frame(0.02);
    EXPECT_TRUE(AudioListener::paused());
    focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
    push(focus);
    EngineLoop::frame(0.02);
    EXPECT_FALSE(AudioListener::paused());
    std::vector<bool> want{true, false};
    EXPECT_EQ(w->pauses, want);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EngineLoop::frame(0.02);
    EXPECT_TRUE(WindowHost::quitRequested());
}
