#include "UiFixture.h"

using namespace engine;

namespace {

struct Recorder : Component, PointerHandler {
    std::vector<std::string> log;
    glm::vec2 lastDelta{0};
    void onPointerDown(const PointerEvent& e) override {
        log.push_back("down:" + (e.element ? e.element->name() : std::string("-")));
    }
    void onDrag(const PointerEvent& e) override {
        log.push_back("drag");
        lastDelta = e.delta;
    }
    void onPointerUp(const PointerEvent&) override { log.push_back("up"); }
};

struct Clicks {
    int n = 0;
    void on(Button* b) {
        b->addListener([this] { ++n; });
    }
};

}  // namespace

TEST_F(UiTest, APressAndReleaseOnTheSameButtonClicksItOnce) {
    auto* c = canvas();
    auto* b = box(c, "Play", {640, 360}, {300, 100});
    auto* btn = b->addComponent<Button>();
    Clicks clicks;
    clicks.on(btn);

    PointerEvents::pointerDown(0, screen({640, 360}));
    EXPECT_TRUE(btn->pressed);
    EXPECT_EQ(clicks.n, 0);
    PointerEvents::pointerUp(0, screen({700, 380}));  // still on the button
    EXPECT_FALSE(btn->pressed);
    EXPECT_EQ(clicks.n, 1);

    // Dragged off before release: no click.
    PointerEvents::pointerDown(0, screen({640, 360}));
    PointerEvents::pointerMove(0, screen({100, 100}));
    PointerEvents::pointerUp(0, screen({100, 100}));
    EXPECT_EQ(clicks.n, 1);
    EXPECT_FALSE(btn->pressed);

    // Pressed elsewhere, released on it: no click either.
    PointerEvents::pointerDown(0, screen({100, 100}));
    PointerEvents::pointerUp(0, screen({640, 360}));
    EXPECT_EQ(clicks.n, 1);
}

TEST_F(UiTest, TheTopMostTargetTakesThePress) {
    auto* low = canvas("Low", 0);
    auto* high = canvas("High", 3);
    Clicks underneath, onTop, later;
    underneath.on(box(high, "A", {200, 200}, {100, 100})->addComponent<Button>());
    onTop.on(box(low, "B", {200, 200}, {100, 100})->addComponent<Button>());
    // Higher sorting order wins over scene order.
    tap({200, 200});
    EXPECT_EQ(underneath.n, 1);
    EXPECT_EQ(onTop.n, 0);
    // In one canvas, the later sibling is drawn on top and wins.
    later.on(box(high, "C", {210, 210}, {100, 100})->addComponent<Button>());
    tap({205, 205});
    EXPECT_EQ(later.n, 1);
    EXPECT_EQ(underneath.n, 1);
    // A label inside a button passes the press up to it.
    auto* label = box(high->findChild("C"), "Label", {50, 50}, {60, 30});
    (void)label;
    tap({210, 210});
    EXPECT_EQ(later.n, 2);
}

TEST_F(UiTest, BackdropsSwallowPressesAndHiddenOrLockedButtonsDoNothing) {
    auto* c = canvas();
    Clicks clicks;
    auto* b = box(c, "Buy", {400, 400}, {200, 100});
    auto* btn = b->addComponent<Button>();
    clicks.on(btn);
    auto* backdrop = box(c, "Dim", {640, 360}, {1280, 720});
    tap({400, 400});
    EXPECT_EQ(clicks.n, 0);  // the panel's backdrop is on top
    backdrop->getComponent<Image>()->raycastTarget = false;
    tap({400, 400});
    EXPECT_EQ(clicks.n, 1);
    btn->interactable = false;
    PointerEvents::pointerDown(0, screen({400, 400}));
    EXPECT_FALSE(btn->pressed);
    PointerEvents::pointerUp(0, screen({400, 400}));
    EXPECT_EQ(clicks.n, 1);
    btn->interactable = true;
    b->setActive(false);
    tap({400, 400});
    EXPECT_EQ(clicks.n, 1);
    EXPECT_EQ(PointerEvents::hitTest(screen({400, 400})), nullptr);
}

TEST_F(UiTest, HandlersFollowTheirPressThroughDragAndRelease) {
    auto* c = canvas();
    auto* knob = box(c, "Knob", {300, 300}, {100, 100});
    auto* owner = GameObject::create("Owner");
    auto* onKnob = owner->addComponent<Recorder>();
    auto* background = owner->addComponent<Recorder>();
    PointerEvents::add(onKnob, onKnob, knob);
    PointerEvents::add(background, background);

    PointerEvents::pointerDown(0, screen({300, 300}));
    PointerEvents::pointerMove(0, screen({340, 330}));
    PointerEvents::pointerUp(0, screen({900, 600}));  // released far away: still this handler's
    std::vector<std::string> want{"down:Knob", "drag", "up"};
    EXPECT_EQ(onKnob->log, want);
    EXPECT_TRUE(background->log.empty());
    EXPECT_FLOAT_EQ(onKnob->lastDelta.x, 40);
    EXPECT_FLOAT_EQ(onKnob->lastDelta.y, 30);  // y up in reference pixels

    // A press on no UI goes to the background handler (the orbit camera).
    PointerEvents::pointerDown(1, screen({900, 100}));
    PointerEvents::pointerMove(1, screen({920, 100}));
    PointerEvents::pointerUp(1, screen({920, 100}));
    std::vector<std::string> bg{"down:-", "drag", "up"};
    EXPECT_EQ(background->log, bg);
    EXPECT_EQ(onKnob->log.size(), 3u);
}

TEST_F(UiTest, AHandlerWhoseObjectWentAwayMidPressIsNotCalled) {
    // The journal outlives the handler, so what reached it after its end can be read.
    struct Journalled : Component, PointerHandler {
        std::vector<std::string>* journal = nullptr;
        void onPointerDown(const PointerEvent&) override { journal->push_back("down"); }
        void onDrag(const PointerEvent&) override { journal->push_back("drag"); }
        void onPointerUp(const PointerEvent&) override { journal->push_back("up"); }
        ~Journalled() override { journal->push_back("gone"); }
    };
    std::vector<std::string> journal;
    auto* c = canvas();
    auto* knob = box(c, "Knob", {300, 300}, {100, 100});
    auto* owner = GameObject::create("Owner");
    auto* h = owner->addComponent<Journalled>();
    h->journal = &journal;
    PointerEvents::add(h, h, knob);
    PointerEvents::pointerDown(0, screen({300, 300}));
    GameObject::destroy(owner);
    EngineLoop::frame(0.02);  // destruction takes effect at the end of the frame
    ASSERT_EQ(journal, (std::vector<std::string>{"down", "gone"}));
    PointerEvents::pointerMove(0, screen({310, 300}));
    PointerEvents::pointerUp(0, screen({310, 300}));
    EXPECT_EQ(journal, (std::vector<std::string>{"down", "gone"}));
    EXPECT_FALSE(PointerEvents::isDown(0));
}
