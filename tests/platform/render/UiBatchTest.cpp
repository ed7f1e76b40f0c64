// The UI goes out as one vertex buffer in as few draw calls as its order allows, and a frame
// whose UI did not change lays the kept UI layer over the 3D view. Neither may change the
// picture: batched equals one call per piece in plain order, pixel for pixel.
#include <random>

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

namespace {

// Texts from the shared atlas pages against texts in textures of their own, drawn one call a
// piece: the old way, and the picture every atlas layout must give.
class UiTextAtlasTest : public UiBatchTest {
  protected:
    void TearDown() override {
        UiRenderer::setTextPages(1024, 4);
        UiBatchTest::TearDown();
    }
    Picture reference(const char* name) {
        UiRenderer::setTextPages(1024, 0);
        UiRenderer::setBatching(false);
        Picture p = draw(name);
        UiRenderer::setBatching(true);
        return p;
    }
    Text* label(const char* s, glm::vec2 centre, glm::vec2 size, int px, TextAlign align, bool bold,
                bool outline) {
        Text* t = text("Label", s, centre, size);
        t->fontSize = px;
        t->alignment = align;
        t->bold = bold;
        t->outline = outline;
        return t;
    }
    // Short and long, wrapped on several lines in each alignment, UTF-8, bold and regular, with
    // and without the dark edge, under and over sprites.
    void buildScreen() {
        sprite("Button", {640, 360}, {400, 120});
        const char* words[] = {"PLAY",  "GARAGE", "LEVEL 12", "00:07.45", "x3",
                               "COINS", "1,250",  "BEST",     "NEXT",     "Å Ü É ñ ½"};
        for (int i = 0; i < 30; ++i) {
            glm::vec2 c(90.0f + 160.0f * static_cast<float>(i % 8),
                        60.0f + 90.0f * static_cast<float>(i / 8));
            label(words[i % 10], c, {150, 60}, 18 + 3 * (i % 7), static_cast<TextAlign>(i % 3),
                  i % 2 == 0, i % 4 != 1);
        }
        const char* para =
            "Drive through every gate before the time runs out. Crashes cost you a life, "
            "and the level starts over from the last checkpoint.";
        label(para, {250, 560}, {420, 200}, 26, TextAlign::Left, false, true);
        label(para, {700, 560}, {380, 200}, 24, TextAlign::Center, true, false);
        label(para, {1090, 560}, {330, 200}, 22, TextAlign::Right, false, true);
        label("ÜBERSCHLAG — ¡VUELTA! ÇA ROULE 🏁", {640, 690}, {1200, 50}, 30, TextAlign::Center,
              true, true);
        label("SCORE", {640, 360}, {400, 120}, 48, TextAlign::Center, true, true);
        sprite("Cover", {700, 380}, {120, 60});
    }
};

}  // namespace

TEST_F(UiTextAtlasTest, TextsFromTheAtlasDrawAsTextsOfTheirOwn) {
    buildScreen();
    UiRenderer::setLayerKept(false);
    Picture own = reference("ravelock_atlas_own.png");
    ASSERT_GT(own.w, 0);
    const int ownCalls = UiRenderer::counters().drawCalls;
    // One page for all; small pages the texts spread over; a page too small for the paragraphs,
    // which get textures of their own.
    struct Case {
        int size, pages;
        int maxCalls;
    } cases[] = {{1024, 4, 4}, {256, 8, 12}, {128, 8, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        UiRenderer::setTextPages(c.size, c.pages);
        Picture atlas = draw("ravelock_atlas.png");
        EXPECT_EQ(maxDifference(own, atlas), 0);
        EXPECT_LE(UiRenderer::counters().drawCalls, c.maxCalls);
        EXPECT_LE(UiRenderer::textPages(), c.pages);
        if (c.size == 1024) {
            EXPECT_EQ(UiRenderer::textPages(), 1);
            EXPECT_EQ(UiRenderer::ownTextTextures(), 0);
        }
        if (c.size == 128) {
            EXPECT_GE(UiRenderer::ownTextTextures(), 3);
        }
    }
    EXPECT_GT(ownCalls, 60) << "one call a piece, as it was";
}

// Pages too small for a frame's texts fill up at once: each new text makes room by packing the
// pages again with only the texts still drawn; a text bigger than a page gets a texture of its
// own. Whatever is on screen keeps its picture through all of it.
TEST_F(UiTextAtlasTest, FullPagesArePackedAgainAndKeepEveryTextRight) {
    UiRenderer::setLayerKept(false);
    Text* keep = label("", {200, 600}, {300, 80}, 28, TextAlign::Center, true, true);
    Text* big = label("", {640, 450}, {1200, 100}, 60, TextAlign::Center, true, true);
    std::vector<Text*> churn;
    for (int i = 0; i < 12; ++i)
        churn.push_back(label("", {100.0f + 100.0f * static_cast<float>(i), 300}, {90, 60},
                              20 + i % 5, TextAlign::Center, true, i % 2 == 0));
    auto show = [&](int frame) {
        for (size_t i = 0; i < churn.size(); ++i)
            churn[i]->text = std::to_string(frame * 100 + static_cast<int>(i) * 7);
        keep->text = "KEEP " + std::to_string(frame - frame % 9);  // stays a while
        big->text = frame % 4 == 0 ? "A TEXT WIDER THAN A PAGE" : "";
    };
    const int checks[] = {0, 1, 2, 7, 12, 20, 33, 40};
    std::vector<Picture> own;
    for (int f : checks) {
        show(f);
        own.push_back(reference("ravelock_atlas_full_own.png"));
    }
    UiRenderer::setTextPages(160, 2);
    const long repacksBefore = UiRenderer::textRepacks();
    size_t next = 0;
    for (int f = 0; f <= 40; ++f) {
        show(f);
        Picture atlas = draw("ravelock_atlas_full.png");
        EXPECT_LE(UiRenderer::textPages(), 2);
        EXPECT_LE(UiRenderer::ownTextTextures(), 1) << "the wide text alone";
        if (next < std::size(checks) && checks[next] == f) {
            SCOPED_TRACE(f);
            EXPECT_EQ(maxDifference(own[next], atlas), 0);
            ++next;
        }
    }
    EXPECT_GT(UiRenderer::textRepacks(), repacksBefore + 10);
}

// A timer that changes every frame for minutes: the atlas takes the new texts on the shelves the
// old ones leave, its pages and kept texts stay bounded, and the kept UI layer follows every
// change (the new text is as big as the old and in the same place).
TEST_F(UiTextAtlasTest, ATimerChangingEveryFrameStaysBoundedAndRight) {
    Text* timer = label("", {640, 650}, {300, 60}, 36, TextAlign::Center, true, true);
    label("TIME", {640, 600}, {300, 40}, 24, TextAlign::Center, true, true);
    auto clock = [](int f) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%02d:%02d.%02d", f / 3000, f / 50 % 60, f * 2 % 100);
        return std::string(buf);
    };
    UiRenderer::setLayerKept(true, true);
    // A scene's first picture is drawn straight; the layer is kept from the next one on.
    timer->text = "--:--.--";
    EngineLoop::frame(0.02);
    int most = 0, mostPages = 0;
    for (int f = 0; f < 2000; ++f) {
        timer->text = clock(f);
        EngineLoop::frame(0.02);
        most = std::max(most, UiRenderer::cachedTexts());
        mostPages = std::max(mostPages, UiRenderer::textPages());
        // A scene's first picture draws its UI straight; the layer follows from the next.
        if (f > 0) {
            ASSERT_TRUE(UiRenderer::counters().layerRedrawn) << f;
        }
    }
    EXPECT_LE(most, 300);
    EXPECT_EQ(mostPages, 1);
    EXPECT_EQ(UiRenderer::ownTextTextures(), 0);
    timer->text = clock(2000);
    Picture layered = draw("ravelock_atlas_timer.png");
    UiRenderer::setLayerKept(false);
    Picture own = reference("ravelock_atlas_timer_own.png");
    EXPECT_LE(maxDifference(own, layered), 2);
}

// Sprites of three textures, translucent boxes and texts heaped at random over one another:
// however the batches regroup them, the picture is the one drawn piece by piece in order.
TEST_F(UiTextAtlasTest, HeapsOfOverlappingPiecesKeepTheirOrder) {
    UiRenderer::setLayerKept(false);
    const char* sprites[] = {"button_green", "button_blue", "coin"};
    const char* words[] = {"GO", "LEVEL 3", "1:07", "BEST 12,400", "Ü"};
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        GameObject* heap = GameObject::create("Heap", canvas);
        heap->addComponent<RectTransform>()->stretch();
        std::mt19937 rng(seed);
        auto any = [&](int lo, int hi) { return lo + static_cast<int>(rng() % (hi - lo + 1)); };
        for (int i = 0; i < 60; ++i) {
            auto* g = GameObject::create("Piece", heap);
            glm::vec2 c(any(60, 1220), any(60, 660));
            glm::vec2 size(any(40, 300), any(30, 160));
            g->addComponent<RectTransform>()->anchor({0, 0}, {0, 0}).size(size).at(c);
            switch (rng() % 4) {
                case 0:
                case 1: {
                    auto* img = g->addComponent<Image>();
                    img->sprite = sprites[rng() % 3];
                    img->sliced = img->sprite != std::string("coin");
                    break;
                }
                case 2: {
                    auto* img = g->addComponent<Image>();
                    img->color = {any(0, 255) / 255.0f, 0.5f, 0.8f, 0.5f};
                    img->cornerRadius = 12;
                    break;
                }
                default: {
                    auto* t = g->addComponent<Text>();
                    t->text = words[rng() % 5];
                    t->fontSize = any(18, 60);
                    t->outline = rng() % 2 == 0;
                }
            }
        }
        Picture plain = reference("ravelock_heap_plain.png");
        UiRenderer::setTextPages(1024, 4);
        Picture batched = draw("ravelock_heap_batched.png");
        EXPECT_EQ(maxDifference(plain, batched), 0);
        EXPECT_LT(UiRenderer::counters().drawCalls, UiRenderer::counters().pieces);
        GameObject::destroy(heap);
        EngineLoop::frame(0.02);
    }
}
