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

// The display's own events for the window. Under a display server that other windows share
// (one xvfb-run for a whole suite) its pointer, focus and enter/leave events arrive whenever
// other windows map, move or close, in the same frames as the events this test pushes: a real
// motion after a pushed press moves the pointer off the button, a real focus change adds a
// pause. Pushed events carry no window, so while the test drives the window it keeps only its
// own; they still go through SDL's queue and the window's event handling.
bool fromTheDisplay(const SDL_Event& e) {
    switch (e.type) {
        case SDL_WINDOWEVENT:
            return e.window.windowID != 0;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return e.key.windowID != 0;
        case SDL_TEXTINPUT:
            return e.text.windowID != 0;
        case SDL_MOUSEMOTION:
            return e.motion.windowID != 0;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return e.button.windowID != 0;
        case SDL_MOUSEWHEEL:
            return e.wheel.windowID != 0;
        default:
            return false;
    }
}

struct OnlyPushedInput {
    OnlyPushedInput() {
        SDL_SetEventFilter([](void*, SDL_Event* e) { return fromTheDisplay(*e) ? 0 : 1; }, nullptr);
        // What the display sent before the filter was set.
        SDL_PumpEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    ~OnlyPushedInput() { SDL_SetEventFilter(nullptr, nullptr); }
    OnlyPushedInput(const OnlyPushedInput&) = delete;
    OnlyPushedInput& operator=(const OnlyPushedInput&) = delete;
};

struct Watcher : Component {
    int backs = 0, fires = 0, resets = 0, cameras = 0;
    std::vector<bool> pauses;
    void update() override {
        backs += Input::backPressed() ? 1 : 0;
        fires += Input::actionPressed(Input::Action::Fire) ? 1 : 0;
        resets += Input::actionPressed(Input::Action::Reset) ? 1 : 0;
        cameras += Input::actionPressed(Input::Action::Camera) ? 1 : 0;
    }
    void onApplicationPause(bool p) override { pauses.push_back(p); }
};

}  // namespace

TEST_F(WindowTest, ClicksBackKeyAndFocusArriveThroughTheWindow) {
    OnlyPushedInput onlyPushed;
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

// A game controller through the window, as SDL reports a real one (a virtual pad): the Back
// button and B held for many frames are one back press each, and pressed again another.
TEST_F(WindowTest, AHeldControllerBackButtonIsOneBackPress) {
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) GTEST_SKIP() << "no virtual controller here: " << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    auto* w = GameObject::create("Watcher")->addComponent<Watcher>();
    for (int i = 0; i < 5 && !Input::controllerConnected(); ++i) EngineLoop::frame(0.02);
    ASSERT_TRUE(Input::controllerConnected()) << "the window did not open the pad";
    struct Case {
        SDL_GameControllerButton button;
        const char* name;
    } cases[] = {{SDL_CONTROLLER_BUTTON_BACK, "Back"}, {SDL_CONTROLLER_BUTTON_B, "B"}};
    for (const Case& c : cases) {
        w->backs = 0;
        for (int press = 0; press < 2; ++press) {
            SDL_JoystickSetVirtualButton(pad, c.button, SDL_PRESSED);
            for (int i = 0; i < 10; ++i) EngineLoop::frame(0.02);
            SDL_JoystickSetVirtualButton(pad, c.button, SDL_RELEASED);
            for (int i = 0; i < 3; ++i) EngineLoop::frame(0.02);
        }
        EXPECT_EQ(w->backs, 2) << c.name << " held 10 frames, twice";
    }
    // X, Y and the right shoulder: a rocket, a reset and a camera swap per press, nothing else.
    struct Action {
        SDL_GameControllerButton button;
        int Watcher::*count;
    } actions[] = {{SDL_CONTROLLER_BUTTON_X, &Watcher::fires},
                   {SDL_CONTROLLER_BUTTON_Y, &Watcher::resets},
                   {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, &Watcher::cameras}};
    for (const Action& a : actions) {
        w->fires = w->resets = w->cameras = 0;
        SDL_JoystickSetVirtualButton(pad, a.button, SDL_PRESSED);
        for (int i = 0; i < 10; ++i) EngineLoop::frame(0.02);
        SDL_JoystickSetVirtualButton(pad, a.button, SDL_RELEASED);
        for (int i = 0; i < 3; ++i) EngineLoop::frame(0.02);
        EXPECT_EQ(w->*a.count, 1) << a.button;
        EXPECT_EQ(w->fires + w->resets + w->cameras, 1) << a.button;
    }
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
    EngineLoop::frame(0.02);
}
