// What the arena's overlay looks like during a match, on the reference screen and a smaller
// one: the timer, the health and counters box, the six cards of the board, the coins, the pause
// and rocket buttons and the driving controls each keep a place of their own, inside the screen,
// whichever controls the player chose; and the names on the board stay readable.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "ArenaFixture.h"
#include "modes/arena/OpponentNameTag.h"
#include "modes/common/FollowTarget.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

using namespace arena_test;

namespace {

using engine::GameObject;

const engine::UiElement* laidOut(const engine::UiLayoutResult& l, const GameObject* g) {
    for (const auto& e : l.elements)
        if (e.object == g) return &e;
    return nullptr;
}

bool overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

std::string describe(const engine::Rect& r) {
    return "[" + std::to_string(static_cast<int>(r.min.x)) + "," +
           std::to_string(static_cast<int>(r.min.y)) + " - " +
           std::to_string(static_cast<int>(r.max.x)) + "," +
           std::to_string(static_cast<int>(r.max.y)) + "]";
}

engine::Rect unionOfChildren(const engine::UiLayoutResult& l, const GameObject& g) {
    engine::Rect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    for (const char* part : {"Heart", "text_Lives", "CoinIcon", "textPointsGamePlay"}) {
        const auto* e = laidOut(l, g.findChild(part));
        if (!e) continue;
        r.min = glm::min(r.min, e->rect.min);
        r.max = glm::max(r.max, e->rect.max);
    }
    return r;
}

const glm::vec2 kScreens[] = {{1280, 720}, {960, 540}};

}  // namespace

TEST_F(ArenaFixture, TheMatchOverlayPartsKeepClearOfOneAnother) {
    spawned();
    startMatch();
    std::vector<std::string> parts = {"TimeBox",
                                      "DerbyStatus",
                                      "PauseButton",
                                      "btnRocket",
                                      "HudBar",
                                      "OptionalItems/BtnLeft",
                                      "OptionalItems/BtnRight",
                                      "OptionalItems/SteeringWheel",
                                      "OptionalItems/BtnBrake",
                                      "OptionalItems/BtnGas"};
    for (int id = 0; id < 6; ++id) parts.push_back("ProfileCar" + std::to_string(id));
    // The player outside the zone: the warning line shows too.
    gm->SetUpEffectWarning(true);
    parts.push_back("effectWarning/WarningText");
    // Buttons, steering wheel, tilt: each shows its own controls.
    const char* schemes[] = {"SetButtonControls", "SetSteeringControls", "SettiltControls"};
    for (const char* scheme : schemes) {
        gm->callOperation(scheme, {});
        frames(2);
        for (glm::vec2 screen : kScreens) {
            SCOPED_TRACE(std::string(scheme) + " at " + std::to_string(int(screen.x)) + "x" +
                         std::to_string(int(screen.y)));
            auto layout = engine::UiLayout::compute(screen, 0);
            std::vector<std::pair<std::string, engine::Rect>> shown;
            for (const std::string& path : parts) {
                GameObject* g = engine::SceneManager::findPath(path);
                ASSERT_NE(g, nullptr) << path;
                const auto* e = laidOut(layout, g);
                if (!e) continue;  // not shown under this scheme
                engine::Rect r = e->rect;
                // The lives and coins read as one block: each icon with its number.
                if (path == "HudBar") r = unionOfChildren(layout, *g);
                EXPECT_GE(r.min.x, 0) << path << " " << describe(r);
                EXPECT_GE(r.min.y, 0) << path << " " << describe(r);
                EXPECT_LE(r.max.x, layout.canvasSize.x) << path << " " << describe(r);
                EXPECT_LE(r.max.y, layout.canvasSize.y) << path << " " << describe(r);
                shown.emplace_back(path, r);
            }
            EXPECT_GE(shown.size(), parts.size() - 2) << "most parts are on screen";
            for (size_t i = 0; i < shown.size(); ++i)
                for (size_t j = i + 1; j < shown.size(); ++j)
                    EXPECT_FALSE(overlap(shown[i].second, shown[j].second))
                        << shown[i].first << " " << describe(shown[i].second) << " over "
                        << shown[j].first << " " << describe(shown[j].second);
        }
    }
}

TEST_F(ArenaFixture, TheBoardCardsReadOnTheSmallScreen) {
    spawned();
    for (int i = 0; i < 2; ++i) {
        opponent(i)->Health = 0;
        opponent(i)->CheckExplodeCarAI();
    }
    for (glm::vec2 screen : kScreens) {
        auto layout = engine::UiLayout::compute(screen, 0);
        for (int id = 0; id < 6; ++id) {
            ProfileCar* c = card(id);
            SCOPED_TRACE(c->nameCar + " at " + std::to_string(int(screen.y)));
            const auto* name = laidOut(layout, &c->textName->gameObject());
            const auto* flag = laidOut(layout, &c->imageFlag->gameObject());
            ASSERT_NE(name, nullptr);
            ASSERT_NE(flag, nullptr);
            // At least 18 screen pixels of letter, the flag beside the name, not under it.
            EXPECT_GE(c->textName->fontSize * name->scale * layout.canvasScale, 18.0f);
            EXPECT_FALSE(overlap(name->rect, flag->rect));
            EXPECT_GE(flag->rect.size().y * layout.canvasScale, 24.0f);
            // The destroyed mark's sign stays off the name.
            if (c->imageDestroy->activeSelf()) {
                GameObject* x = c->imageDestroy->findChild("textDestroy");
                ASSERT_NE(x, nullptr);
                const auto* mark = laidOut(layout, x);
                ASSERT_NE(mark, nullptr);
                EXPECT_FALSE(overlap(mark->rect, name->rect));
            }
        }
    }
}

TEST_F(ArenaFixture, TheRankOnTheResultPanelKeepsClearOfThePanelsOtherParts) {
    spawned();
    startMatch();
    gm->MissionFail();
    seconds(3.1);
    ASSERT_TRUE(gm->MissionCompletePanel->activeSelf());
    GameObject* card = gm->textRankPlayerComplete->gameObject().parent();
    GameObject* title = card->findChild("RankTitle");
    ASSERT_NE(title, nullptr);
    for (glm::vec2 screen : kScreens) {
        SCOPED_TRACE(std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)));
        auto layout = engine::UiLayout::compute(screen, 0);
        const auto* number = laidOut(layout, &gm->textRankPlayerComplete->gameObject());
        const auto* caption = laidOut(layout, title);
        ASSERT_NE(number, nullptr);
        ASSERT_NE(caption, nullptr);
        EXPECT_FALSE(overlap(number->rect, caption->rect));
        // Every other picture or text shown on the panel: none under the rank.
        for (const auto& e : layout.elements) {
            GameObject* g = e.object;
            if (g == title || g == &gm->textRankPlayerComplete->gameObject() || g == card) continue;
            bool onPanel = false;
            for (GameObject* up = g->parent(); up; up = up->parent())
                onPanel = onPanel || up == gm->MissionCompletePanel;
            if (!onPanel) continue;
            if (!g->getComponent<engine::Text>() && !g->getComponent<engine::Image>()) continue;
            // The card's own backdrop spans the whole card.
            if (e.rect.size().x >= 880) continue;
            for (const auto* rank : {number, caption})
                EXPECT_FALSE(overlap(rank->rect, e.rect))
                    << g->name() << " " << describe(e.rect) << " under the rank "
                    << describe(rank->rect);
        }
    }
}

TEST_F(ArenaFixture, AnOpponentsNameHidesUnderTheOverlaysBoxes) {
    spawned();
    std::vector<OpponentNameTag*> tags;
    for (auto* t : engine::SceneManager::findObjectsOfType<OpponentNameTag>()) {
        t->keepClearOf.clear();
        tags.push_back(t);
    }
    ASSERT_EQ(tags.size(), 5u);
    frames(1);
    OpponentNameTag* shown = nullptr;
    for (auto* t : tags)
        if (t->onScreen()) shown = t;
    ASSERT_NE(shown, nullptr) << "some opponent is in view at the start";
    EXPECT_TRUE(shown->text->gameObject().activeSelf());
    // The name shows just over the car's position panel (its health bar), not on top of it.
    engine::GameObject* panel = nullptr;
    for (auto& p : gm->positionpanel)
        if (p && p->getComponent<FollowTarget>()->nameCar == shown->text) panel = p.get();
    ASSERT_NE(panel, nullptr);
    auto* rt = shown->gameObject().getComponent<engine::RectTransform>();
    const engine::Rect tagRect = rt->worldRect();
    const glm::vec2 canvas = rt->parentRect().size();
    const glm::vec3 v = engine::Camera::main()->worldToViewportPoint(panel->transform().position(),
                                                                     canvas.x / canvas.y);
    const glm::vec2 panelAt{v.x * canvas.x, v.y * canvas.y};
    EXPECT_NEAR(tagRect.center().x, panelAt.x, 20.0f);
    EXPECT_GT(tagRect.center().y, panelAt.y + 4.0f);
    EXPECT_LT(tagRect.center().y, panelAt.y + 80.0f);
    // A box over the whole screen: the name goes; the box gone, it comes back.
    GameObject* box = engine::GameObject::create("Box", gm->nameTagCanvas->parent());
    box->addComponent<engine::RectTransform>()->stretch();
    shown->keepClearOf.emplace_back(box);
    frames(1);
    EXPECT_FALSE(shown->onScreen());
    EXPECT_FALSE(shown->text->gameObject().activeSelf());
    box->setActive(false);
    frames(1);
    EXPECT_TRUE(shown->text->gameObject().activeSelf());
    // The arena's own tags keep clear of the board, the status box, the timer and the
    // "OUTSIDE THE SAFE ZONE" line.
    EXPECT_EQ(gm->nameTagsKeepClearOf.size(), 4u);
    for (GameObject* g : gm->nameTagsKeepClearOf) EXPECT_NE(g, nullptr);
    GameObject* warning = gm->effectWarning->findChild("WarningText");
    EXPECT_NE(std::find(gm->nameTagsKeepClearOf.begin(), gm->nameTagsKeepClearOf.end(), warning),
              gm->nameTagsKeepClearOf.end());
}

TEST_F(ArenaFixture, NamesOfCarsInLineStackRatherThanPrintOverOneAnother) {
    spawned();
    for (auto* t : engine::SceneManager::findObjectsOfType<OpponentNameTag>())
        t->keepClearOf.clear();
    // Three opponents one behind another straight ahead of the camera, a car length apart.
    const engine::Transform& cam = engine::Camera::main()->transform();
    glm::vec3 ahead = cam.forward();
    ahead.y = 0;
    ahead = glm::normalize(ahead);
    for (int i = 0; i < 3; ++i) {
        glm::vec3 at = cam.position() + ahead * (18.0f + 5.0f * i);
        at.y = opponents[static_cast<size_t>(i)]->transform().position().y;
        opponents[static_cast<size_t>(i)]->transform().setPosition(at);
    }
    frames(2);
    std::vector<engine::Rect> shown;
    for (auto* t : engine::SceneManager::findObjectsOfType<OpponentNameTag>())
        if (t->onScreen())
            shown.push_back(t->gameObject().getComponent<engine::RectTransform>()->worldRect());
    ASSERT_GE(shown.size(), 3u) << "the three in line are in view";
    for (size_t a = 0; a < shown.size(); ++a)
        for (size_t b = a + 1; b < shown.size(); ++b)
            EXPECT_FALSE(overlap(shown[a], shown[b]))
                << describe(shown[a]) << " and " << describe(shown[b]);
}

TEST_F(ArenaFixture, TheFindingOpponentsCoverHidesTheArenaAndTheCardCountsSixCars) {
    open();
    ASSERT_TRUE(gm->loading1->activeSelf());
    EXPECT_FLOAT_EQ(gm->loading1->getComponent<engine::Image>()->color.a, 1.0f)
        << "the arena and the cars arriving show through the cover";
    seconds(8.6);
    refresh();
    // The player and five opponents: six cars, as the card tells.
    ASSERT_EQ(opponents.size() + 1, 6u);
    auto* text = gm->startingPopup->findChild("Content/Text")->getComponent<engine::Text>();
    EXPECT_NE(text->text.find("five opponents"), std::string::npos) << text->text;
    EXPECT_EQ(text->text.find("Five players"), std::string::npos) << text->text;
}

TEST_F(ArenaFixture, TheCrackReadsAsCrackedGlassAndTheFireAsFire) {
    spawned();
    // Cracks run every way out from a point of impact; a grid of level and upright strokes reads
    // as a maze. Nothing washes the screen behind them.
    GameObject* crack = gm->CrackPanel;
    ASSERT_NE(crack, nullptr);
    if (auto* wash = crack->getComponent<engine::Image>()) {
        EXPECT_LE(wash->color.a, 0.05f);
    }
    std::vector<float> angles;
    int slanted = 0;
    for (auto& c : crack->children()) {
        if (c->name().rfind("Line", 0) != 0) continue;
        float a = std::fmod(c->transform().localEulerAngles().z + 360.0f, 180.0f);
        const float offAxis = std::min(std::fmod(a, 90.0f), 90.0f - std::fmod(a, 90.0f));
        slanted += offAxis > 10.0f ? 1 : 0;
        angles.push_back(a);
    }
    ASSERT_GE(angles.size(), 12u);
    EXPECT_GE(slanted * 2, static_cast<int>(angles.size())) << "most cracks run on a slant";
    // Of twelve 15-degree sectors of direction, most hold a crack.
    std::set<int> sectors;
    for (float a : angles) sectors.insert(static_cast<int>(a / 15.0f) % 12);
    EXPECT_GE(sectors.size(), 8u);
    // Fire: orange to red, laid over (not added, where it piles up to a white flare).
    for (size_t i = 0; i < opponents.size(); ++i) {
        GameObject* fire = opponents[i]->findChild("fireSmoke");
        ASSERT_NE(fire, nullptr);
        auto* flame = fire->getComponent<engine::ParticleEmitter>();
        ASSERT_NE(flame, nullptr);
        const auto& s = flame->settings;
        EXPECT_EQ(s.blend, engine::ParticleEmitter::Blend::Alpha);
        EXPECT_LT(s.colorStart.b, 0.3f);
        EXPECT_LT(s.colorStart.g, 0.8f * s.colorStart.r);
    }
}
