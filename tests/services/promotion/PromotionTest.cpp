// Cross-promotion picks and links with and without the more-apps list, icon downloads checked
// before use, and the rating popups.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "common/GameFixture.h"
#include "platform/device/WebDownload.h"
#include "platform/engine/Random.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "services/promotion/MoreGame.h"
#include "services/promotion/MoreGameIcon.h"
#include "services/promotion/PopMoreGame.h"
#include "services/promotion/PromotionBuilder.h"
#include "services/promotion/RateGame.h"
#include "services/promotion/RateGameCallColtrol.h"
#include "services/promotion/itemMoreGame.h"
#include "services/promotion/starControl.h"
#include "services/sdk/BuildSettings.h"
#include "services/sdk/ConstantSdk.h"

using namespace engine;

namespace {

std::vector<MoreAppObject> games(int n) {
    std::vector<MoreAppObject> out;
    for (int i = 0; i < n; ++i) {
        MoreAppObject g;
        g.name = "Game" + std::to_string(i);
        g.url = "market://details?id=com.example.g" + std::to_string(i);
        g.icon = "https://example.com/icon" + std::to_string(i) + ".png";
        out.push_back(g);
    }
    return out;
}

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class PromotionTest : public GameFixture {
  protected:
    ScriptedWebDownload* web = nullptr;
    GameObject* canvas = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        auto w = std::make_unique<ScriptedWebDownload>();
        web = w.get();
        WebDownload::setCurrent(std::move(w));
        ConstantSdk::listMoreApp.reset();
        SceneManager::registerScene(0, "Menu", [this](Scene& s) {
            canvas = s.createObject("Canvas");
            canvas->addComponent<Canvas>();
            canvas->addComponent<RectTransform>()->stretch();
        });
        SceneManager::loadScene(0);
        frames(1);
    }
    void TearDown() override {
        clearWorld();
        ConstantSdk::listMoreApp.reset();
        ConstantSdk::sdkControl.reset();
        WebDownload::setCurrent(nullptr);
        Texture::clearCache();
        GameFixture::TearDown();
    }
    PopMoreGame* pop() {
        auto* p = promotion::buildPopMoreGame(canvas);
        frames(2);
        return p;
    }
    static std::string sprite(const Ref<GameObject>& g) { return g->getComponent<Image>()->sprite; }
    std::vector<std::string> opened() const { return device->openedUrls(); }
};

TEST_F(PromotionTest, PopMoreGamePicksTwoDifferentGamesOrFallsBackToTheFixedLinks) {
    const std::string fb1 = PopMoreGame::FallbackLink1(), fb2 = PopMoreGame::FallbackLink2();
    EXPECT_EQ(fb1.rfind("market://details?id=", 0), 0u);
    struct Case {
        const char* what;
        int count;  // -1: no list
    } cases[] = {
        {"no list", -1}, {"empty list", 0}, {"one game", 1}, {"two games", 2}, {"five games", 5}};
    for (const Case& c : cases) {
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            Random::seed(seed);
            if (c.count < 0)
                ConstantSdk::listMoreApp.reset();
            else
                ConstantSdk::listMoreApp = games(c.count);
            PopMoreGame* p = pop();
            if (c.count >= 1) {
                ASSERT_GE(p->ran, 0) << c.what;
                EXPECT_EQ(p->link1(), (*ConstantSdk::listMoreApp)[p->ran].url) << c.what;
            } else {
                EXPECT_EQ(p->ran, -1) << c.what;
                EXPECT_EQ(p->link1(), fb1) << c.what;
            }
            if (c.count >= 2) {
                ASSERT_GE(p->num, 0) << c.what;
                EXPECT_NE(p->num, p->ran) << c.what << " seed " << seed;
                EXPECT_EQ(p->link2(), (*ConstantSdk::listMoreApp)[p->num].url) << c.what;
            } else {
                EXPECT_EQ(p->num, -2) << c.what;
                EXPECT_EQ(p->link2(), fb2) << c.what;
            }
            // The state after start: panels 1 and 3.
            EXPECT_TRUE(p->moreGame1->activeSelf());
            EXPECT_FALSE(p->moreGame2->activeSelf());
            EXPECT_TRUE(p->moreGame3->activeSelf());
            EXPECT_FALSE(p->moreGame4->activeSelf());
            GameObject::destroy(&p->gameObject());
            frames(1);
        }
    }
}

TEST_F(PromotionTest, ATapOpensThePickedAddressThroughTheDeviceAndThePanelsFollowThePage) {
    ConstantSdk::listMoreApp = games(2);
    PopMoreGame* p = pop();
    ASSERT_TRUE(p->btn_mg1->getComponent<Button>()->click());
    ASSERT_TRUE(p->btn_mg3->getComponent<Button>()->click());
    EXPECT_EQ(opened(), (std::vector<std::string>{p->link1(), p->link2()}));
    p->NextSceneMainMenu();
    EXPECT_FALSE(p->moreGame1->activeSelf());
    EXPECT_TRUE(p->moreGame4->activeSelf());
    ASSERT_TRUE(p->btn_mg4->getComponent<Button>()->click());
    EXPECT_EQ(opened().back(), p->link2());
    p->NextSceneSelectMode();
    EXPECT_TRUE(p->moreGame1->activeSelf());
    EXPECT_TRUE(p->moreGame2->activeSelf());
    EXPECT_FALSE(p->moreGame3->activeSelf());
    EXPECT_FALSE(p->moreGame4->activeSelf());
    EXPECT_EQ(PopMoreGame::instance(), p);
}

TEST_F(PromotionTest, IconsFromTheListAreShownOnlyWhenTheDownloadIsAPicture) {
    const std::string png = fileBytes(std::string(RAVELOCK_DATA_DIR) + "/sprites/coin.png");
    ASSERT_FALSE(png.empty());
    struct Case {
        const char* what;
        std::string icon;
        std::optional<std::string> served;
        bool shown;
    } cases[] = {
        {"a PNG picture", "https://example.com/a.png", png, true},
        {"a failed download", "https://example.com/missing.png", std::nullopt, false},
        {"a script, not a picture", "https://example.com/x.png", std::string("#!/bin/sh\nrm -rf /"),
         false},
        {"a damaged PNG", "https://example.com/d.png", png.substr(0, 40), false},
        {"not a web address", "file:///etc/passwd", std::string("root:x:0:0"), false},
        {"an empty address", "", std::nullopt, false},
    };
    for (const Case& c : cases) {
        if (c.served) web->serve(c.icon, *c.served);
        MoreAppObject g;
        g.icon = c.icon;
        g.url = "market://details?id=com.example.one";
        ConstantSdk::listMoreApp = std::vector<MoreAppObject>{g};
        PopMoreGame* p = pop();
        frames(2);
        if (c.shown) {
            EXPECT_EQ(sprite(p->btn_mg1), MoreGameIcon::SpriteName(c.icon)) << c.what;
            EXPECT_NE(Texture::load(sprite(p->btn_mg1)), nullptr) << c.what;
        } else {
            EXPECT_EQ(sprite(p->btn_mg1), "sprites/more_games") << c.what;
        }
        // Buttons 2 to 4 keep their own picture with a single game.
        EXPECT_EQ(sprite(p->btn_mg2), "sprites/more_games") << c.what;
        GameObject::destroy(&p->gameObject());
        frames(1);
    }
    EXPECT_EQ(web->fetches(), 4) << "refused addresses are never fetched";
}

TEST_F(PromotionTest, MoreGamePromotesOneGameOrItsFallback) {
    auto* mg = promotion::buildMoreGameButton(canvas, "MoreGame", {0, 0});
    frames(2);
    EXPECT_EQ(mg->ran, -1);
    EXPECT_EQ(mg->link(), MoreGame::FallbackLink());
    ASSERT_TRUE(mg->btn_mg->getComponent<Button>()->click());
    EXPECT_EQ(opened().back(), MoreGame::FallbackLink());

    ConstantSdk::listMoreApp = games(3);
    auto* mg2 = promotion::buildMoreGameButton(canvas, "MoreGame2", {0, 0});
    frames(2);
    ASSERT_GE(mg2->ran, 0);
    EXPECT_EQ(mg2->link(), (*ConstantSdk::listMoreApp)[mg2->ran].url);
}

TEST_F(PromotionTest, TheIconShakesAtRandomIntervals) {
    GameObject* g = GameObject::create("Icon", canvas);
    auto* ani = g->addComponent<Animator>();
    g->addComponent<itemMoreGame>();
    frames(1);
    EXPECT_EQ(ani->currentState(), "idle");
    seconds(0.75);
    EXPECT_EQ(ani->currentState(), "idle");
    seconds(1.3);
    // Somewhere in 0.8 to 2 s the shake started; 0.5 s later it is idle again.
    bool rung = false;
    for (int i = 0; i < 300 && !rung; ++i) {
        rung = ani->currentState() == "rung";
        frames(1);
    }
    EXPECT_TRUE(rung);
}

class RatingTest : public PromotionTest {};

TEST_F(RatingTest, StarControlFeedsBackBelowFourStarsAndRatesFromFour) {
    ConstantSdk::sdkControl = std::make_unique<SDK::Api::SDKControl>();
    auto* spawner = promotion::buildRatePopupSpawner(*SceneManager::activeScene());
    frames(1);
    GameObject* par = spawner->CallRate(2);
    ASSERT_NE(par, nullptr);
    frames(1);
    auto* sc = par->getComponent<starControl>();
    ASSERT_EQ(sc->starObj.size(), 5u);
    for (auto& s : sc->starObj) EXPECT_FALSE(s->activeSelf());
    sc->clickStar(2);
    EXPECT_TRUE(sc->FeedBack->activeSelf());
    EXPECT_FALSE(sc->khung->activeSelf());
    for (int i = 0; i < 5; ++i) EXPECT_EQ(sc->starObj[i]->activeSelf(), i <= 2);
    EXPECT_TRUE(opened().empty());

    GameObject* par2 = spawner->CallRate(0);
    frames(1);
    Ref<GameObject> gone(par2);
    par2->getComponent<starControl>()->clickStar(3);
    frames(1);
    EXPECT_FALSE(gone);
    EXPECT_EQ(opened(), (std::vector<std::string>{"market://details?id=" +
                                                  ConstantSdk::sdkControl->GetPackageName()}));
}

TEST_F(RatingTest, RateGameStoresRatedAndOnlyFiveStarsOpenTheStore) {
    auto* spawner = promotion::buildRatePopupSpawner(*SceneManager::activeScene());
    frames(1);
    for (int stars : {4, 5, 1}) {
        GameObject* root = spawner->CallRate(1);
        frames(1);
        auto* rate = root->getComponent<RateGame>();
        EXPECT_EQ(rate->star[0]->sprite, rate->starFail);
        size_t before = opened().size();
        Time::setTimeScale(0);  // the close counts real time
        click(root, "main/Content/ButtonStar" + std::to_string(stars));
        EXPECT_EQ(store().getInt(RateGame::kRatedKey, 0), 1);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(rate->star[i]->sprite, i < stars ? rate->starGold : rate->starFail);
        seconds(0.9);
        EXPECT_TRUE(rate->main->activeSelf());
        seconds(0.2);
        EXPECT_FALSE(rate->main->activeSelf()) << stars;
        EXPECT_EQ(opened().size(), before + (stars == 5 ? 1 : 0)) << stars;
        Time::setTimeScale(1);
    }
    EXPECT_EQ(opened().back(), RateGame::StoreLink());
}

TEST_F(RatingTest, TheFirstRateGameSurvivesLoadsAndALaterCopyDoesNotReplaceIt) {
    auto* spawner = promotion::buildRatePopupSpawner(*SceneManager::activeScene());
    frames(1);
    GameObject* first = spawner->CallRate(1);
    frames(1);
    RateGame* kept = first->getComponent<RateGame>();
    EXPECT_EQ(RateGame::instance(), kept);
    EXPECT_EQ(RateGameCallColtrol::Instance(), spawner);
    SceneManager::loadScene(0);
    frames(2);
    EXPECT_EQ(RateGame::instance(), kept);
    EXPECT_EQ(RateGameCallColtrol::Instance(), spawner);
    spawner->CallRate(1);
    frames(1);
    EXPECT_EQ(RateGame::instance(), kept);
    kept->OpenPopUp(false);
    EXPECT_FALSE(kept->main->activeSelf());
    kept->OpenPopUp(true);
    EXPECT_TRUE(kept->main->activeSelf());
}

}  // namespace

TEST_F(RatingTest, TheStarCardsCloseButtonKeepsOffItsTitle) {
    // A close button over the title's box hides the end of the question it asks.
    ConstantSdk::sdkControl = std::make_unique<SDK::Api::SDKControl>();
    auto* spawner = promotion::buildRatePopupSpawner(*SceneManager::activeScene());
    frames(1);
    GameObject* par = spawner->CallRate(2);
    ASSERT_NE(par, nullptr);
    frames(1);
    GameObject* title = par->findChild("khung/Title");
    GameObject* close = par->findChild("khung/ClosePopUp");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(close, nullptr);
    const engine::Rect t = title->getComponent<engine::RectTransform>()->worldRect();
    const engine::Rect c = close->getComponent<engine::RectTransform>()->worldRect();
    const engine::Rect card =
        par->findChild("khung")->getComponent<engine::RectTransform>()->worldRect();
    EXPECT_FALSE(t.min.x < c.max.x && c.min.x < t.max.x && t.min.y < c.max.y && c.min.y < t.max.y)
        << "title [" << t.min.x << "," << t.max.x << "] close [" << c.min.x << "," << c.max.x
        << "]";
    // And the button stays on the card, where a finger looks for it.
    EXPECT_LE(c.max.x, card.max.x + 1);
    EXPECT_LE(c.max.y, card.max.y + 1);
}
