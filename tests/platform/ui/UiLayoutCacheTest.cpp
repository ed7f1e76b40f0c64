// The layout is kept between calls and made again only when something it reads changed. The
// strongest check: after every kind of change, the kept layout equals one made from scratch.
#include <functional>
#include <string>

#include "UiFixture.h"
#include "platform/engine/TreeChanges.h"

using namespace engine;

namespace {

// Compares floats exactly, since a kept layout must equal a fresh one and not just come close.
// Elements are paired by index, so a change in draw order alone counts as a difference. Objects
// and canvases are compared as pointers without being read, so a layout taken before an object was
// destroyed can still be compared.
bool sameLayout(const UiLayoutResult& a, const UiLayoutResult& b) {
    if (a.elements.size() != b.elements.size() || a.canvasScale != b.canvasScale) return false;
    for (size_t i = 0; i < a.elements.size(); ++i) {
        const UiElement& x = a.elements[i];
        const UiElement& y = b.elements[i];
        if (x.object != y.object || x.canvas != y.canvas || x.rect.min != y.rect.min ||
            x.rect.max != y.rect.max || x.scale != y.scale || x.depth != y.depth ||
            x.rotation != y.rotation)
            return false;
    }
    return true;
}

// Drops the kept layout first, so the result owes nothing to earlier calls. This adds to
// UiLayout::builds(), so read that counter before calling. Pass the same time as the layout being
// compared, as animated elements depend on it.
UiLayoutResult fresh(glm::vec2 screen = {1280, 720}, double now = 0) {
    UiLayout::invalidate();
    return UiLayout::compute(screen, now);
}

// A small menu whose button lies at the middle of the screen: the 600×400 panel centred on (640,
// 360) starts at (340, 160), and the button's (300, 200) inside it lands on (640, 360) again. The
// second canvas and the 3D object give the tests something outside the menu to change.
class UiLayoutCacheTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        root = canvas("Menu");
        panel = box(root, "Panel", {640, 360}, {600, 400});
        button = box(panel, "Button", {300, 200}, {200, 80});
        button->addComponent<Button>();
        label = GameObject::create("Label", button);
        label->addComponent<RectTransform>()->stretch();
        label->addComponent<Text>()->text = "PLAY";
        other = canvas("Other", 5);
        box(other, "Badge", {100, 100}, {50, 50});
        world = GameObject::create("Car");  // a 3D object, in no canvas
    }
    GameObject *root = nullptr, *panel = nullptr, *button = nullptr, *label = nullptr;
    GameObject *other = nullptr, *world = nullptr;
};

}  // namespace

// Runs each change on a new tree and asks three things: that the layout was built exactly once
// more, that the result moved, and that it equals one made from scratch. A new input to the layout
// needs a row here.
TEST_F(UiLayoutCacheTest, EveryChangeToWhatTheLayoutReadsMakesItAgain) {
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // The lambdas capture this, not the object pointers, because SetUp replaces those objects for
    // each row.
    const Change changes[] = {
        {"size",
         [this] {
             button->getComponent<RectTransform>()->size({260, 90});
         }},
        {"anchor",
         [this] { button->getComponent<RectTransform>()->anchorMin = glm::vec2(0.2f, 0.1f); }},
        {"pivot", [this] { panel->getComponent<RectTransform>()->pivot = glm::vec2(0, 1); }},
        {"position",
         [this] {
             button->getComponent<RectTransform>()->at({10, 20});
         }},
        {"scale",
         [this] {
             panel->transform().setLocalScale({0.5f, 0.5f, 1});
         }},
        {"turn",
         [this] {
             button->transform().setLocalEulerAngles({0, 0, 30});
         }},
        {"deactivated", [this] { button->setActive(false); }},
        {"parent deactivated", [this] { panel->setActive(false); }},
        {"canvas switched off", [this] { other->getComponent<Canvas>()->setEnabled(false); }},
        {"canvas order", [this] { other->getComponent<Canvas>()->sortingOrder = -3; }},
        {"child added",
         [this] {
             box(panel, "New", {50, 50}, {20, 20});
         }},
        {"re-parented", [this] { label->setParent(panel, false); }},
        {"sibling order",
         [this] {
             // The button is the panel's only child, so this call alone leaves the order as it
             // was. Putting B in front of it is what changes the draw order.
             button->setSiblingIndex(0);
             box(panel, "B", {1, 1}, {5, 5})->setSiblingIndex(0);
         }},
        {"destroyed",
         [this] {
             GameObject::destroy(button);
             // Destruction waits for the end of the frame, so without this the layout would still
             // find the button.
             EngineLoop::frame(0.02);
         }},
        {"rect transform removed",
         [this] {
             GameObject::destroy(button->getComponent<RectTransform>());
             EngineLoop::frame(0.02);
         }},
        {"canvas added", [] { canvas("Late", 2); }},
        {"animator", [this] { button->addComponent<Animator>()->play("ArrowUpgradeGirl"); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        // Rebuilds the tree by hand so that no row sees the change made by the one before.
        TearDown();
        SetUp();
        UiLayoutResult before = UiLayout::compute({1280, 720}, 0);
        // Read after the first compute, so that only the build caused by the change is counted.
        const int64_t builds = UiLayout::builds();
        c.apply();
        UiLayoutResult after = UiLayout::compute({1280, 720}, 0.1);
        EXPECT_EQ(UiLayout::builds(), builds + 1);
        EXPECT_FALSE(sameLayout(after, before)) << "the change should move something";
        EXPECT_TRUE(sameLayout(after, fresh({1280, 720}, 0.1)))
            << "the kept layout differs from a fresh one";
    }
}

TEST_F(UiLayoutCacheTest, AnUnchangedLayoutIsNotMadeAgain) {
    UiLayoutResult first = UiLayout::compute({1280, 720}, 0);
    // The first layout has been built by now, so the count must stay here through all 20 rounds
    // below, though the time passed to compute moves on.
    const int64_t builds = UiLayout::builds();
    // Frames go by, the 3D world moves, texts and colours change: none of it is layout.
    for (int i = 0; i < 20; ++i) {
        world->transform().setLocalPosition({static_cast<float>(i), 0, 0});
        world->transform().setLocalEulerAngles({0, static_cast<float>(i) * 10, 0});
        label->getComponent<Text>()->text = "PLAY " + std::to_string(i);
        panel->getComponent<Image>()->color = {1, 0, 0, 0.5f};
        EngineLoop::frame(0.02);
        EXPECT_TRUE(sameLayout(UiLayout::compute({1280, 720}, 0.02 * i), first));
    }
    EXPECT_EQ(UiLayout::builds(), builds);
    // The same screen after a resize and back is laid out for each size.
    UiLayout::compute({960, 540}, 1);
    // A new screen size costs one build. The count is checked before fresh() below adds to it.
    EXPECT_EQ(UiLayout::builds(), builds + 1);
    EXPECT_TRUE(sameLayout(UiLayout::compute({960, 540}, 1), fresh({960, 540})));
}

TEST_F(UiLayoutCacheTest, MotionIsFollowedUntilItComesToRest) {
    // A press scales its button while it is held, and only then.
    PointerEvents::pointerDown(0, screen({640, 360}));
    // Kept in a named variable because held points into it.
    const UiLayoutResult pressed = UiLayout::compute({1280, 720}, 0);
    const UiElement* held = find(pressed, "Button");
    ASSERT_NE(held, nullptr);
    EXPECT_LT(held->rect.size().x, 200.0f);
    // Assigning a plain field sends no notice of a change, so the layout has to look at it itself
    // while the press lasts. The button returns to its full 200 although the pointer is still
    // down.
    button->getComponent<Button>()->interactable = false;  // a plain field, read while held
    EXPECT_FLOAT_EQ(find(UiLayout::compute({1280, 720}, 0), "Button")->rect.size().x, 200.0f);
    button->getComponent<Button>()->interactable = true;
    PointerEvents::pointerUp(0, screen({640, 360}));
    EXPECT_FLOAT_EQ(find(UiLayout::compute({1280, 720}, 0), "Button")->rect.size().x, 200.0f);

    auto* anim = other->findChild("Badge")->addComponent<Animator>();
    anim->setBool("SlideDown", true);
    const double t0 = 10;
    // The slide is timed from the first layout that sees the flag, so this call starts it and t0
    // can be any time.
    const float y0 = find(UiLayout::compute({1280, 720}, t0), "Badge")->rect.min.y;
    const float y1 = find(UiLayout::compute({1280, 720}, t0 + 0.25), "Badge")->rect.min.y;
    EXPECT_LT(y1, y0) << "sliding down";
    // Late enough for the slide to be over: the layout at t0 + 5 must give exactly this value. The
    // build count is read after this call, since this one may still have to build.
    const float rest = find(UiLayout::compute({1280, 720}, t0 + 0.6), "Badge")->rect.min.y;
    const int64_t builds = UiLayout::builds();
    EXPECT_EQ(find(UiLayout::compute({1280, 720}, t0 + 5), "Badge")->rect.min.y, rest);
    EXPECT_EQ(UiLayout::builds(), builds) << "at rest, nothing to make again";
}

// Switches the cover off in three ways and checks that a press then falls through to the button
// below, and that the cover takes presses again once it is back.
TEST_F(UiLayoutCacheTest, HitTestsNeverReachAnInactiveCanvas) {
    // A full-screen blocker on the top canvas, over the menu's button.
    GameObject* cover = canvas("Cover", 50);
    GameObject* blocker = box(cover, "Blocker", {640, 360}, {1280, 720});
    const glm::vec2 at = screen({640, 360});
    EXPECT_EQ(PointerEvents::pressTarget(at), blocker);
    struct Way {
        const char* what;
        std::function<void()> off, on;
    };
    // Each off must be fully undone by its on, because the rows share one tree.
    const Way ways[] = {
        {"canvas object deactivated", [&] { cover->setActive(false); },
         [&] { cover->setActive(true); }},
        {"canvas switched off", [&] { cover->getComponent<Canvas>()->setEnabled(false); },
         [&] { cover->getComponent<Canvas>()->setEnabled(true); }},
        {"under an inactive parent",
         [&] {
             auto* holder = GameObject::create("Holder");
             // The cover's own active flag stays on here, so only its parent makes it inactive.
             holder->setActive(false);
             cover->setParent(holder, false);
         },
         [&] {
             // The holder was local to the other lambda, so it is found again through the cover.
             // The cover is moved out before the holder is destroyed, so that it is no longer its
             // child by then.
             GameObject* holder = cover->parent();
             cover->setParent(nullptr, false);
             GameObject::destroy(holder);
         }},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.what);
        w.off();
        EXPECT_EQ(PointerEvents::pressTarget(at), button);
        tap({640, 360});
        w.on();
        // Lets the holder's destruction take effect before the next row.
        EngineLoop::frame(0.02);
        EXPECT_EQ(PointerEvents::pressTarget(at), blocker);
    }
    // Nothing of the cover is in the layout while it is off.
    cover->setActive(false);
    for (const UiElement& e : UiLayout::compute({1280, 720}, 0).elements)
        EXPECT_NE(e.canvas, cover->getComponent<Canvas>());
}

// Moving objects outside the canvases must not raise the change count, or a moving 3D scene would
// have the layout made again in each frame.
TEST_F(UiLayoutCacheTest, OnlyTheLayoutsTransformsCountAsChanges) {
    UiLayout::compute({1280, 720}, 0);
    // Taken after a compute, so the layout has already gone through the tree when the transforms
    // move.
    const uint64_t count = TreeChanges::count();
    world->transform().setLocalPosition({1, 2, 3});
    world->transform().setPosition({4, 5, 6});
    world->transform().rotate({0, 10, 0});
    EXPECT_EQ(TreeChanges::count(), count) << "the 3D world moves for free";
    label->transform().setLocalPosition({1, 0, 0});
    // Only a rise is asked for, not how many changes one setter counts as.
    EXPECT_GT(TreeChanges::count(), count);
}
