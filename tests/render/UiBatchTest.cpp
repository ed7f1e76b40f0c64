// The UI goes out as one vertex buffer in as few draw calls as its order allows, and a frame
// whose UI did not change lays the kept UI layer over the 3D view. Neither may change the
// picture: batched equals one call per piece in plain order, pixel for pixel.
#include "RenderFixture.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

using namespace engine;

namespace {

class UiBatchTest : public WindowTest {
  protected:
    UiBatchTest() {
        width = 1280;
        height = 720;
    }
    GameObject* canvas = nullptr;
    void SetUp() override {
        WindowTest::SetUp();
        if (IsSkipped()) return;
        canvas = GameObject::create("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<RectTransform>()->stretch();
        auto* back = GameObject::create("Backdrop", canvas);
        back->addComponent<RectTransform>()->stretch();
        back->addComponent<Image>()->color = {0.1f, 0.2f, 0.3f, 1};
    }
    void TearDown() override {
        UiRenderer::setBatching(true);
        UiRenderer::setLayerKept(true);
        WindowTest::TearDown();
    }
    GameObject* sprite(const char* name, glm::vec2 centre, glm::vec2 size) {
        auto* g = GameObject::create(name, canvas);
        g->addComponent<RectTransform>()->anchor({0, 0}, {0, 0}).size(size).at(centre);
        auto* img = g->addComponent<Image>();
        img->sprite = "button_green";
        img->sliced = true;
        return g;
    }
    Text* text(const char* name, const char* s, glm::vec2 centre, glm::vec2 size) {
        auto* g = GameObject::create(name, canvas);
        g->addComponent<RectTransform>()->anchor({0, 0}, {0, 0}).size(size).at(centre);
        auto* t = g->addComponent<Text>();
        t->text = s;
        t->fontSize = 60;
        t->color = {1, 0.9f, 0.2f, 1};
        return t;
    }
    // An image, over it a text, over that an image with the first one's texture; translucent
    // rounded boxes between and around; a row of the same sprite far from the rest.
    void buildStack() {
        sprite("Under", {300, 400}, {360, 160});
        text("Middle", "OVER AND UNDER", {420, 400}, {600, 100});
        sprite("Over", {560, 400}, {200, 140});
        for (int i = 0; i < 6; ++i) {
            auto* g = sprite("Row", {150.0f + 180.0f * static_cast<float>(i), 120}, {150, 80});
            (void)g;
            auto* r = GameObject::create("Glass", canvas);
            r->addComponent<RectTransform>()
                ->anchor({0, 0}, {0, 0})
                .size({120, 60})
                .at({150.0f + 180.0f * static_cast<float>(i), 600});
            auto* img = r->addComponent<Image>();
            img->color = {1, 1, 1, 0.4f};
            img->cornerRadius = 20;
        }
        text("Caption", "ONE TWO THREE", {1000, 400}, {400, 80});
    }
    Picture draw(const char* name) {
        EngineLoop::frame(0.02);
        return shoot(name);
    }
    static int maxDifference(const Picture& a, const Picture& b) {
        if (a.w != b.w || a.h != b.h) return 256;
        int m = 0;
        for (size_t i = 0; i < a.px.size(); ++i)
            if (i % 4 != 3) m = std::max(m, std::abs(a.px[i] - b.px[i]));
        return m;
    }
};

}  // namespace

TEST_F(UiBatchTest, BatchingKeepsTheDrawOrderAndThePicture) {
    buildStack();
    UiRenderer::setLayerKept(false);
    UiRenderer::setBatching(false);
    Picture plain = draw("ravelock_ui_plain.png");
    const UiRenderer::Counters one = UiRenderer::counters();
    UiRenderer::setBatching(true);
    Picture batched = draw("ravelock_ui_batched.png");
    const UiRenderer::Counters many = UiRenderer::counters();

    ASSERT_GT(plain.w, 0);
    EXPECT_EQ(maxDifference(plain, batched), 0);
    EXPECT_EQ(one.drawCalls, one.pieces);
    EXPECT_LT(many.drawCalls, one.drawCalls / 2) << "the row and the glass boxes go together";
    // Over the text the second image is on top: where both are, the picture is the one without
    // the text.
    Picture over = batched;
    canvas->findChild("Middle")->setActive(false);
    Picture noText = draw("ravelock_ui_notext.png");
    const int x = 560, y = 720 - 400;  // the middle of "Over"
    EXPECT_EQ(over.at(x, y), noText.at(x, y));
    // ...and under it the first image is covered by the text somewhere.
    int covered = 0;
    for (int py = y - 60; py < y + 60; ++py)
        for (int px = 200; px < 460; ++px)
            if (over.at(px, py) != noText.at(px, py)) ++covered;
    EXPECT_GT(covered, 500);
}

TEST_F(UiBatchTest, TheKeptLayerLooksLikeDrawingStraightAndFollowsChanges) {
    buildStack();
    UiRenderer::setLayerKept(false);
    Picture straight = draw("ravelock_ui_straight.png");
    UiRenderer::setLayerKept(true, true);
    Picture layered = draw("ravelock_ui_layered.png");
    EXPECT_TRUE(UiRenderer::counters().layerRedrawn);
    EXPECT_LE(maxDifference(straight, layered), 2) << "a rounding step where glass blends";

    // Nothing changed: the layer is laid over as it is.
    draw("ravelock_ui_again.png");
    EXPECT_FALSE(UiRenderer::counters().layerRedrawn);
    EXPECT_EQ(UiRenderer::counters().drawCalls, 1);

    // By default only a scene with an idle rate keeps the layer; a playing HUD is drawn straight.
    UiRenderer::setLayerKept(true);
    draw("ravelock_ui_default.png");
    EXPECT_EQ(UiRenderer::counters().drawCalls, UiRenderer::counters().batches);
    RenderSettings::setIdleRedrawRate(10);
    draw("ravelock_ui_idle_rate.png");
    draw("ravelock_ui_idle_rate2.png");
    EXPECT_FALSE(UiRenderer::counters().layerRedrawn);
    EXPECT_EQ(UiRenderer::counters().drawCalls, 1);
    RenderSettings::setIdleRedrawRate(0);
    UiRenderer::setLayerKept(true, true);

    // A new text shows, and only its part of the layer is drawn again.
    canvas->findChild("Caption")->getComponent<Text>()->text = "FOUR FIVE";
    Picture changed = draw("ravelock_ui_changed.png");
    EXPECT_TRUE(UiRenderer::counters().layerRedrawn);
    EXPECT_LT(UiRenderer::counters().layerArea, 0.1);
    UiRenderer::setLayerKept(false);
    Picture straightChanged = draw("ravelock_ui_straight2.png");
    EXPECT_LE(maxDifference(changed, straightChanged), 2);
    EXPECT_GT(maxDifference(changed, straight), 100) << "the caption changed";

    // A moved element and an element switched off show too.
    UiRenderer::setLayerKept(true, true);
    draw("ravelock_ui_warm.png");
    canvas->findChild("Over")->getComponent<RectTransform>()->at({700, 300});
    canvas->findChild("Row")->setActive(false);
    Picture moved = draw("ravelock_ui_moved.png");
    UiRenderer::setLayerKept(false);
    EXPECT_LE(maxDifference(moved, draw("ravelock_ui_moved_straight.png")), 2);
}
