/*
 * Checks where the layout puts elements, how large they are and in which order they are drawn.
 * Each test builds a tree, passes a screen size and a time to UiLayout::compute, and finds
 * elements by name in the result. Rects are in reference pixels with y up; only toScreen gives
 * real pixels. Since the time is an argument, animations are sampled at chosen instants without
 * running frames.
 */
#include "UiFixture.h"

using namespace engine;

TEST_F(UiTest, TheCanvasScalesByHeightAndAnchorsPlaceElementsAtAnySize) {
    auto* c = canvas();
    auto* corner = GameObject::create("Corner", c);
    // Anchored to the bottom-right corner, so the offset of -60 points inwards: on a 1280 wide
    // canvas the centre is at x = 1220.
    corner->addComponent<RectTransform>()->anchor({1, 0}, {1, 0}).size({100, 100}).at({-60, 60});
    corner->addComponent<Image>();

    // The scale is the screen height over 720, and the canvas width is the screen width over that
    // scale. For 2520×1080 that is 1080 / 720 = 1.5 and 2520 / 1.5 = 1680.
    struct Case {
        glm::vec2 screen;
        float scale;
        float canvasWidth;
    };
    // 16:9 at three sizes, 4:3 (narrower canvas) and 21:9 (wider).
    for (Case k :
         {Case{{1280, 720}, 1, 1280}, Case{{960, 540}, 0.75f, 1280}, Case{{1920, 1080}, 1.5f, 1280},
          Case{{960, 720}, 1, 960}, Case{{2520, 1080}, 1.5f, 1680}}) {
        UiLayoutResult l = UiLayout::compute(k.screen, 0);
        EXPECT_FLOAT_EQ(l.canvasScale, k.scale);
        EXPECT_FLOAT_EQ(l.canvasSize.x, k.canvasWidth);
        const UiElement* e = find(l, "Corner");
        ASSERT_NE(e, nullptr);
        // Always 60 reference pixels in from the right and bottom edges.
        EXPECT_FLOAT_EQ(e->rect.center().x, k.canvasWidth - 60);
        EXPECT_FLOAT_EQ(e->rect.center().y, 60);
        // Screen y runs down, so 60 up from the bottom becomes the height less 60 times the scale:
        // 1080 - 90 = 990 at scale 1.5.
        glm::vec2 s = l.toScreen(e->rect.center());
        EXPECT_NEAR(s.x, k.screen.x - 60 * k.scale, 1e-3);
        EXPECT_NEAR(s.y, k.screen.y - 60 * k.scale, 1e-3);
    }
}

TEST_F(UiTest, AParentsScaleShrinksItsWholeSubtreeAboutItsPivot) {
    auto* c = canvas();
    auto* popup = GameObject::create("Popup", c);
    popup->addComponent<RectTransform>()->size({600, 400});  // centred on the canvas
    auto* child = GameObject::create("Close", popup);
    // Half of 80 is 40, so the button's edges meet the popup's corner at full size. At half scale
    // both right edges must land on 640 + 150 = 790, which fails if only the size is scaled and
    // not the offset.
    child->addComponent<RectTransform>()->anchor({1, 1}, {1, 1}).size({80, 80}).at({-40, -40});
    popup->transform().setLocalScale({0.5f, 0.5f, 1});

    UiLayoutResult l = UiLayout::compute({1280, 720}, 0);
    const UiElement* p = find(l, "Popup");
    const UiElement* k = find(l, "Close");
    ASSERT_TRUE(p && k);
    EXPECT_FLOAT_EQ(p->rect.size().x, 300);
    EXPECT_FLOAT_EQ(p->rect.center().x, 640);
    // The close button sits in the popup's shrunken top-right corner, shrunk too.
    EXPECT_FLOAT_EQ(k->rect.size().x, 40);
    EXPECT_FLOAT_EQ(k->rect.max.x, p->rect.max.x);
    EXPECT_FLOAT_EQ(k->rect.max.y, p->rect.max.y);
    EXPECT_FLOAT_EQ(k->scale, 0.5f);
}

TEST_F(UiTest, DrawOrderFollowsSortingOrderThenTheTreeAndSkipsHiddenObjects) {
    auto* top = canvas("Top", 5);
    auto* bottom = canvas("Bottom", 0);
    box(top, "T1", {100, 100}, {50, 50});
    auto* b1 = box(bottom, "B1", {100, 100}, {50, 50});
    box(b1, "B1child", {10, 10}, {5, 5});
    auto* hidden = box(bottom, "Hidden", {100, 100}, {50, 50});
    box(hidden, "UnderHidden", {0, 0}, {5, 5});
    hidden->setActive(false);

    UiLayoutResult l = UiLayout::compute({1280, 720}, 0);
    std::vector<std::string> names;
    for (auto& e : l.elements) names.push_back(e.object->name());
    // Bottom comes first although Top was created before it, as its sorting order is lower. The
    // canvases are elements too, without an image of their own. UnderHidden is active itself but
    // drops out with its parent.
    std::vector<std::string> want{"Bottom", "B1", "B1child", "Top", "T1"};
    EXPECT_EQ(names, want);
}

TEST_F(UiTest, AnimatorStatesMoveElementsOnlyWhenDrawn) {
    auto* c = canvas();
    auto* bonus = box(c, "BigBonus", {640, 360}, {200, 100});
    auto* anim = bonus->addComponent<Animator>();
    auto* arrow = box(c, "Arrow", {300, 300}, {50, 50});
    auto* arrowAnim = arrow->addComponent<Animator>();

    anim->play("BigBonusAnimation");
    // Times are counted from the start of the state, so read this after play().
    double t0 = anim->stateStartedAt();
    // Half a pulse (1.4 per second) in: the biggest.
    UiLayoutResult l = UiLayout::compute({1280, 720}, t0 + 0.5 / 1.4);
    // At its peak the pulse adds 8 percent: 200 becomes 216.
    EXPECT_NEAR(find(l, "BigBonus")->rect.size().x, 200 * 1.08f, 0.01);
    anim->play("IdleBigBonus");
    l = UiLayout::compute({1280, 720}, anim->stateStartedAt() + 0.3);
    EXPECT_FLOAT_EQ(find(l, "BigBonus")->rect.size().x, 200);
    // The Transform the game set is untouched.
    EXPECT_FLOAT_EQ(bonus->transform().localScale().x, 1);

    arrowAnim->play("ArrowUpgradeGirl");
    l = UiLayout::compute({1280, 720}, arrowAnim->stateStartedAt() + 0.25);
    EXPECT_NEAR(find(l, "Arrow")->rect.center().x, 314, 0.01);
    arrowAnim->play("Idle");
    l = UiLayout::compute({1280, 720}, arrowAnim->stateStartedAt() + 0.25);
    EXPECT_FLOAT_EQ(find(l, "Arrow")->rect.center().x, 300);
}

// The order of the y() calls matters: a slide starts at the first layout that sees the changed
// flag, so y(20.0) and y(30.0) set the start times that the later samples are measured from.
TEST_F(UiTest, TheSlideDownFlagSlidesInAndBackOut) {
    auto* c = canvas();
    auto* panel = box(c, "LightsPanel", {640, 600}, {400, 120});
    auto* anim = panel->addComponent<Animator>();
    auto y = [&](double t) {
        return find(UiLayout::compute({1280, 720}, t), "LightsPanel")->rect.center().y;
    };
    // Never set: at rest.
    EXPECT_FLOAT_EQ(y(10.0), 600);
    anim->setBool("SlideDown", true);
    // The panel is 120 high, so it starts 120 + 40 = 160 above its place, at 760.
    EXPECT_FLOAT_EQ(y(20.0), 600 + 160);  // starts above, its height + 40 up
    EXPECT_FLOAT_EQ(y(20.0 + UiMotion::kSlideSeconds), 600);
    anim->setBool("SlideDown", false);
    EXPECT_FLOAT_EQ(y(30.0), 600);
    // Halfway out only the direction is checked, not the exact easing.
    EXPECT_GT(y(30.0 + UiMotion::kSlideSeconds / 2), 600);
    EXPECT_FLOAT_EQ(y(30.0 + UiMotion::kSlideSeconds), 760);
}

TEST_F(UiTest, APressedButtonShrinksWithItsLabel) {
    auto* c = canvas();
    auto* b = box(c, "Play", {640, 360}, {300, 100});
    auto* btn = b->addComponent<Button>();
    auto* label = GameObject::create("Label", b);
    label->addComponent<RectTransform>()->stretch();
    // Set directly, without a pointer event, so this tests the layout alone.
    btn->pressed = true;
    UiLayoutResult l = UiLayout::compute({1280, 720}, 0);
    EXPECT_FLOAT_EQ(find(l, "Play")->rect.size().x, 300 * UiLayout::kPressedScale);
    // The label is stretched over the button, so it has the same 300 width and must shrink by the
    // same factor.
    EXPECT_FLOAT_EQ(find(l, "Label")->rect.size().x, 300 * UiLayout::kPressedScale);
}
