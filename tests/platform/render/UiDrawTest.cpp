// What the UI drawing puts on screen: rounded corners, fills, 9-sliced sprites, toasts.
#include "RenderFixture.h"
#include "platform/device/Device.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

using namespace engine;

namespace {

class UiDrawTest : public WindowTest {
  protected:
    UiDrawTest() {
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
        back->addComponent<Image>()->color = {0, 0, 0, 1};
    }
    Image* image(glm::vec2 centre, glm::vec2 size, glm::vec4 color) {
        auto* g = GameObject::create("Image", canvas);
        g->addComponent<RectTransform>()->anchor({0, 0}, {0, 0}).size(size).at(centre);
        auto* img = g->addComponent<Image>();
        img->color = color;
        return img;
    }
    // Reference pixel (y up) → picture pixel (y down); the window is the reference size.
    static glm::ivec3 px(const Picture& p, glm::vec2 ref) {
        return p.at(static_cast<int>(ref.x), p.h - 1 - static_cast<int>(ref.y));
    }
};

}  // namespace

TEST_F(UiDrawTest, RoundedCornersFillsAndSlicedSpritesLandWhereExpected) {
    image({200, 200}, {200, 200}, {1, 0, 0, 1})->cornerRadius = 40;
    Image* h = image({600, 200}, {200, 100}, {0, 1, 0, 1});
    h->fillMethod = FillMethod::Horizontal;
    h->setFill(0.5f);
    Image* v = image({600, 500}, {100, 200}, {0, 1, 0, 1});
    v->fillMethod = FillMethod::Vertical;
    v->setFill(0.25f);
    Image* r = image({1000, 200}, {200, 200}, {0, 0, 1, 1});
    r->fillMethod = FillMethod::Radial360;
    r->setFill(0.25f);  // a quarter, clockwise from the top
    Image* s = image({1000, 500}, {300, 100}, {1, 1, 1, 1});
    s->sprite = "button_green";
    s->sliced = true;

    EngineLoop::frame(0.02);
    Picture p = shoot("ravelock_ui.png");
    ASSERT_EQ(p.w, 1280);
    // Rounded: the very corner stays black, the middle and the edge middles are red.
    EXPECT_EQ(px(p, {102, 102}), glm::ivec3(0, 0, 0));
    EXPECT_GT(px(p, {200, 200}).r, 240);
    EXPECT_GT(px(p, {102, 200}).r, 240);
    // Horizontal half: the left half only.
    EXPECT_GT(px(p, {550, 200}).g, 240);
    EXPECT_LT(px(p, {650, 200}).g, 10);
    // Vertical quarter: the bottom quarter only.
    EXPECT_GT(px(p, {600, 420}).g, 240);
    EXPECT_LT(px(p, {600, 500}).g, 10);
    // Radial quarter: the top-right quadrant only.
    EXPECT_GT(px(p, {1050, 250}).b, 240);
    EXPECT_LT(px(p, {950, 250}).b, 10);
    EXPECT_LT(px(p, {1050, 150}).b, 10);
    // The sliced green button keeps its colour across the stretched middle.
    auto mid = px(p, {1000, 500});
    EXPECT_GT(mid.g, mid.r + 40);
    EXPECT_GT(mid.g, mid.b + 40);
}

TEST_F(UiDrawTest, ToastsShowAboveEverythingAndTextsFollowTheirColour) {
    auto* g = GameObject::create("Label", canvas);
    g->addComponent<RectTransform>()->anchor({0, 0}, {0, 0}).size({400, 100}).at({300, 600});
    auto* t = g->addComponent<Text>();
    t->text = "12500";
    t->fontSize = 60;
    t->color = {1, 0.9f, 0, 1};  // counting-up yellow
    t->outline = false;
    Device::current().showToast("Not enough coins");
    EngineLoop::frame(0.02);
    Picture p = shoot("ravelock_toast.png");
    int yellow = 0;
    for (int y = 70; y < 130; ++y)
        for (int x = 150; x < 450; ++x) {
            auto c = p.at(x, y);
            if (c.r > 200 && c.g > 180 && c.b < 60) ++yellow;
        }
    EXPECT_GT(yellow, 300);
    // The toast: a grey pill with white letters, bottom-centre.
    int light = 0, grey = 0;
    for (int y = 720 - 150; y < 720 - 90; ++y)
        for (int x = 440; x < 840; ++x) {
            auto c = p.at(x, y);
            if (c.r > 220 && c.g > 220 && c.b > 220) ++light;
            if (c.r > 15 && c.r < 60 && std::abs(c.r - c.b) < 10) ++grey;
        }
    EXPECT_GT(light, 100);
    EXPECT_GT(grey, 1000);
    Device::current().update(10);  // gone after its time
}
