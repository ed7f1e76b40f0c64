// The arena's car scripts in the real arena scene: opponents ramming one another, the health
// pickups, the names they carry, the safe-zone drain of both cars and the wrecks it and the
// rams cause, with contacts and zone crossings handed to the scripts as the physics reports them.
#include "ArenaFixture.h"
#include "modes/arena/OpponentNameTag.h"
#include "modes/common/FollowTarget.h"
#include "modes/derby/DerbyDamage.h"
#include "platform/vehicle/CarController.h"

using namespace arena_test;

namespace {

// What a car shows for its health: the smoke band and the fire band.
struct Look {
    bool smoke, fire;
};
Look lookOf(engine::GameObject* smoke, engine::GameObject* fire) {
    return {smoke->activeSelf(), fire->activeSelf()};
}

}  // namespace

TEST_F(ArenaFixture, OpponentsRamOneAnotherAboveSixMetresASecond) {
    spawned();
    struct Case {
        float speed;
        int health;
    } cases[] = {{6.0f, 100}, {6.01f, 90}, {12.0f, 80}, {0.5f, 80}};
    for (const Case& c : cases) {
        ram(opponent(0), opponents[1], c.speed);
        EXPECT_EQ(opponent(0)->Health, c.health) << "at " << c.speed;
    }
    // Both ways: the other car takes its own share of the same crash.
    ram(opponent(1), opponents[0], 9.0f);
    EXPECT_EQ(opponent(1)->Health, 90);
    EXPECT_FLOAT_EQ(opponent(0)->healthImage->fillAmount, 0.8f);
    // The player's rams still count as in the derby.
    ram(opponent(2), gm->Player.get(), 7.0f);
    EXPECT_EQ(opponent(2)->Health, 90);
}

TEST_F(ArenaFixture, AShoveBetweenTwoOpponentsThatFlickersIsOneRam) {
    spawned();
    // Pressed together, the two bodies part and touch again every step or two.
    for (int i = 0; i < 10; ++i) {
        opponent(0)->onCollisionEnter(contact(opponents[1], 8.0f));
        frames(2);
        opponent(0)->onCollisionExit(contact(opponents[1], 0));
        frames(2);
    }
    EXPECT_EQ(opponent(0)->Health, 90);
    // Apart for longer, the next touch is a new ram.
    seconds(0.5);
    opponent(0)->onCollisionEnter(contact(opponents[1], 8.0f));
    EXPECT_EQ(opponent(0)->Health, 80);
}

TEST_F(ArenaFixture, AnOpponentAtNoHealthTouchedByAnotherIsWreckedAndLiftsThePlayer) {
    spawned();
    AIDerbyOnlineScript* a = opponent(0);
    const std::string name = a->nameCar;
    a->Health = 0;
    a->onCollisionEnter(contact(opponents[1], 1.0f));  // any touch will do at no health
    EXPECT_TRUE(a->vehicleDestroyed);
    EXPECT_EQ(centre(), name + " Destroyed");
    EXPECT_EQ(gm->StartRaceText->fontSize, 34);
    EXPECT_EQ(gm->countCarDestroy(), 1);
    EXPECT_EQ(gm->rankPlayer(), 4);
    EXPECT_EQ(gm->CarsLeftText->text, "4");
    EXPECT_TRUE(card(a->IDAICar)->imageDestroy->activeSelf());
    seconds(2.1);
    EXPECT_EQ(centre(), "");
}

TEST_F(ArenaFixture, AWreckedOpponentBumpedAgainAddsNothingAndCountsOnce) {
    spawned();
    AIDerbyOnlineScript* a = opponent(0);
    a->Health = 0;
    ram(a, opponents[1], 1.0f);
    ASSERT_TRUE(a->vehicleDestroyed);
    std::vector<int> bodies, colliders;
    for (engine::GameObject* w : a->wheelModels) {
        ASSERT_NE(w, nullptr);
        bodies.push_back(countOn(w, true));
        colliders.push_back(countOn(w, false));
        EXPECT_EQ(bodies.back(), 1);
    }
    // Bumped by two more opponents, and by the same one again.
    for (int by : {2, 3, 1}) ram(a, opponents[static_cast<size_t>(by)], 9.0f);
    for (size_t i = 0; i < a->wheelModels.size(); ++i) {
        EXPECT_EQ(countOn(a->wheelModels[i], true), bodies[i]) << "wheel " << i;
        EXPECT_EQ(countOn(a->wheelModels[i], false), colliders[i]) << "wheel " << i;
    }
    EXPECT_EQ(gm->countCarDestroy(), 1);
    EXPECT_EQ(gm->rankPlayer(), 4);
    // The player touching the wreck does nothing either; a rocket neither.
    ram(a, gm->Player.get(), 9.0f);
    a->HitDameRocket();
    EXPECT_EQ(gm->countCarDestroy(), 1);
    EXPECT_EQ(gm->board().order(), (std::vector<int>{2, 3, 4, 0, 5, 1}));
}

TEST_F(ArenaFixture, HealthPickupsHealOpponentsAndClearTheirSmokeAndFire) {
    spawned();
    AIDerbyOnlineScript* a = opponent(3);
    struct Case {
        int before, after;
    } cases[] = {{15, 55}, {35, 75}, {90, 100}, {0, 40}};
    for (const Case& c : cases) {
        a->Health = c.before;
        a->Smoke->setActive(c.before <= 40 && c.before > 20);
        a->fireSmoke->setActive(c.before <= 20);
        engine::GameObject* pickup =
            gm->healthobject.instantiate(opponents[3]->transform().position());
        frames(1);
        a->onTriggerEnter(*pickup->getComponent<engine::Collider>());
        EXPECT_EQ(a->Health, c.after) << c.before;
        EXPECT_FLOAT_EQ(a->healthImage->fillAmount, static_cast<float>(c.after) / 100.0f);
        EXPECT_FALSE(a->Smoke->activeSelf()) << c.before;
        EXPECT_FALSE(a->fireSmoke->activeSelf()) << c.before;
        EXPECT_FALSE(pickup->activeSelf());
        // Reported again while it is gone: nothing more.
        a->onTriggerEnter(*pickup->getComponent<engine::Collider>());
        EXPECT_EQ(a->Health, c.after) << c.before;
    }
}

TEST_F(ArenaFixture, ThePlayersPickupLeavesTheBarColourAlone) {
    spawned();
    PlayerDerbyOnlineScript* p = player();
    const glm::vec4 colour{0.2f, 0.85f, 0.25f, 1};
    struct Case {
        int before, after;
        Look look;
    } cases[] = {{15, 55, {false, false}}, {0, 40, {true, false}}, {90, 100, {false, false}}};
    for (const Case& c : cases) {
        p->Health = c.before;
        gm->HealthImage->color = colour;
        engine::GameObject* pickup =
            gm->healthobject.instantiate(gm->Player->transform().position());
        frames(1);
        p->onTriggerEnter(*pickup->getComponent<engine::Collider>());
        EXPECT_EQ(p->Health, c.after);
        EXPECT_EQ(gm->HealthImage->color, colour) << c.before;
        EXPECT_FLOAT_EQ(gm->HealthImage->fillAmount, static_cast<float>(c.after) / 100.0f);
        Look l = lookOf(p->Smoke, p->fireSmoke);
        EXPECT_EQ(l.smoke, c.look.smoke) << c.before;
        EXPECT_EQ(l.fire, c.look.fire) << c.before;
    }
    // Nor does a ram change it: only the fill follows the health.
    p->Health = 100;
    p->onCollisionEnter(contact(opponents[0], 5.0f));
    EXPECT_EQ(p->Health, 90);
    EXPECT_EQ(gm->HealthImage->color, colour);
}

TEST_F(ArenaFixture, EachOpponentCarriesItsNameOnItsCardItsPanelAndItsTag) {
    spawned();
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) {
        AIDerbyOnlineScript* a = opponent(i);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->IDAICar, i + 1);
        EXPECT_NE(a->nameCar, "Vantor") << "the default was replaced at spawn";
        EXPECT_FALSE(a->nameCar.empty());
        EXPECT_EQ(card(i + 1)->nameCar, a->nameCar);
        EXPECT_EQ(card(i + 1)->textName->text, a->nameCar);
        EXPECT_EQ(card(i + 1)->spriteCar.rfind("Flags/", 0), 0u) << card(i + 1)->spriteCar;
        EXPECT_FALSE(card(i + 1)->imageDestroy->activeSelf());
        engine::GameObject* panel = gm->positionpanel[static_cast<size_t>(i)].get();
        ASSERT_NE(panel, nullptr);
        auto* ft = panel->getComponent<FollowTarget>();
        ASSERT_NE(ft->nameCar, nullptr);
        EXPECT_EQ(ft->nameCar->text, a->nameCar);
        for (const std::string& n : names) EXPECT_NE(n, a->nameCar) << "drawn twice";
        names.push_back(a->nameCar);
    }
    EXPECT_EQ(card(0)->nameCar, "You");
    EXPECT_EQ(card(0)->spriteCar, manager->GetYouSprite());
}

TEST_F(ArenaFixture, ThePlayerOutsideTheZoneLosesTenAtOnceAndEveryThreeSeconds) {
    spawned();
    PlayerDerbyOnlineScript* p = player();
    p->Health = 35;
    p->onTriggerExit(zone());
    EXPECT_TRUE(gm->effectWarning->activeSelf());
    EXPECT_FALSE(gm->CrackPanel->activeSelf()) << "a drain is no hit";
    struct Step {
        double at;
        int health;
        Look look;
        bool wrecked;
    } steps[] = {{0.0, 25, {true, false}, false}, {2.9, 25, {true, false}, false},
                 {3.1, 15, {false, true}, false}, {6.1, 5, {false, true}, false},
                 {8.9, 5, {false, true}, false},  {9.1, -5, {false, true}, true}};
    double now = 0;
    for (const Step& s : steps) {
        seconds(s.at - now);
        now = s.at;
        EXPECT_EQ(p->Health, s.health) << "at " << s.at;
        EXPECT_FLOAT_EQ(gm->HealthImage->fillAmount, std::max(0.0f, s.health / 100.0f));
        if (!s.wrecked) {
            Look l = lookOf(p->Smoke, p->fireSmoke);
            EXPECT_EQ(l.smoke, s.look.smoke) << "at " << s.at;
            EXPECT_EQ(l.fire, s.look.fire) << "at " << s.at;
        }
        EXPECT_EQ(p->vehicleDestroyed, s.wrecked) << "at " << s.at;
    }
    // Wrecked at once at nothing left, without a push: the match is lost.
    EXPECT_EQ(centre(), "You Destroyed");
    EXPECT_TRUE(gm->GameFinished);
    EXPECT_EQ(gm->rankPlayer(), 6);
    EXPECT_TRUE(gm->Player->compareTag("Untagged"));
    EXPECT_FALSE(gm->Player->getComponent<engine::CarController>()->enabled());
    for (engine::GameObject* w : p->wheelModels) EXPECT_EQ(countOn(w, true), 1);
    EXPECT_FALSE(gm->MissionFailPanel->activeSelf()) << "this mode has no fail panel";
    seconds(3.0);
    EXPECT_TRUE(gm->MissionCompletePanel->activeSelf());
    EXPECT_FALSE(gm->effectWarning->activeSelf()) << "the result panel hides the warning";
    EXPECT_EQ(gm->textRankPlayerComplete->text, "6");
}

TEST_F(ArenaFixture, ComingBackIntoTheZoneStopsTheDrainAndTheWarning) {
    spawned();
    PlayerDerbyOnlineScript* p = player();
    // Out and back three times within a second: 30.
    for (int i = 0; i < 3; ++i) {
        p->onTriggerExit(zone());
        frames(5);
        p->onTriggerEnter(zone());
        frames(5);
    }
    EXPECT_EQ(p->Health, 70);
    EXPECT_FALSE(p->drain.drainRunning);
    EXPECT_FALSE(gm->effectWarning->activeSelf());
    seconds(10);
    EXPECT_EQ(p->Health, 70);
    // Leaving another volume does nothing; leaving twice starts one drain.
    p->onTriggerExit(
        *gm->healthobject.instantiate(glm::vec3(40, 0, 40))->getComponent<engine::Collider>());
    EXPECT_EQ(p->Health, 70);
    p->onTriggerExit(zone());
    p->onTriggerExit(zone());
    EXPECT_EQ(p->Health, 60);
    seconds(3.05);
    EXPECT_EQ(p->Health, 50);

    // An opponent drains the same way, without the warning on screen.
    gm->effectWarning->setActive(false);
    AIDerbyOnlineScript* a = opponent(2);
    a->onTriggerExit(zone());
    EXPECT_EQ(a->Health, 90);
    EXPECT_FALSE(gm->effectWarning->activeSelf());
    seconds(3.05);
    EXPECT_EQ(a->Health, 80);
    a->onTriggerEnter(zone());
    EXPECT_FALSE(a->drain.drainRunning);
    seconds(6);
    EXPECT_EQ(a->Health, 80);
}

// The zone comes up smaller than the floor: a car in the strip along the walls as it appears was
// never inside it, and drains all the same (the player with the warning); the cars inside do
// not. Real physics, the shipped arena.
TEST_F(ArenaFixture, ACarInTheStripAlongTheWallsAsTheZoneAppearsDrains) {
    spawned();
    gm->startGame = true;  // the clock runs; the cars wait at their starts
    seconds(129.5);
    ASSERT_FALSE(gm->checkPlayWarning());
    const glm::vec3 zoneSize = gm->boxWarning->transform().localScale();
    const float strip = (zoneSize.x * 0.5f + 75.0f) * 0.5f;  // halfway from the zone to the wall
    auto place = [](engine::GameObject* car, float x, float z) {
        glm::vec3 p = car->transform().position();
        car->transform().setPosition({x, p.y, z});
    };
    PlayerDerbyOnlineScript* p = player();
    AIDerbyOnlineScript* outside = opponent(0);
    place(gm->Player.get(), strip, 0);
    place(opponents[0], -strip, 10);
    frames(2);
    EXPECT_EQ(p->Health, 100);
    EXPECT_FALSE(gm->effectWarning->activeSelf());
    seconds(0.6);
    ASSERT_TRUE(gm->checkPlayWarning());
    EXPECT_TRUE(p->drain.drainRunning);
    EXPECT_EQ(p->Health, 90);
    EXPECT_TRUE(gm->effectWarning->activeSelf());
    EXPECT_TRUE(outside->drain.drainRunning);
    EXPECT_EQ(outside->Health, 90);
    for (int i = 1; i < 5; ++i) {
        EXPECT_FALSE(opponent(i)->drain.drainRunning) << "opponent " << i << " is inside";
        EXPECT_EQ(opponent(i)->Health, 100) << i;
    }
    seconds(3.0);
    EXPECT_EQ(p->Health, 80);
    // Into the zone: the drain and the warning stop.
    place(gm->Player.get(), 30, 0);
    frames(3);
    EXPECT_FALSE(p->drain.drainRunning);
    EXPECT_FALSE(gm->effectWarning->activeSelf());
    seconds(3.1);
    EXPECT_EQ(p->Health, 80);
}

TEST_F(ArenaFixture, AnOpponentDrainedToNothingIsWreckedAndCounted) {
    spawned();
    AIDerbyOnlineScript* a = opponent(1);
    const std::string name = a->nameCar;
    a->Health = 20;
    a->onTriggerExit(zone());
    EXPECT_EQ(a->Health, 10);
    EXPECT_TRUE(a->fireSmoke->activeSelf());
    seconds(3.05);
    EXPECT_EQ(a->Health, 0);
    EXPECT_TRUE(a->vehicleDestroyed) << "a drain wrecks at once at nothing left";
    for (engine::GameObject* w : a->wheelModels) EXPECT_EQ(countOn(w, true), 1);
    EXPECT_EQ(centre(), name + " Destroyed");
    EXPECT_EQ(gm->countCarDestroy(), 1);
    EXPECT_EQ(gm->rankPlayer(), 4);
    seconds(4);
    EXPECT_EQ(gm->countCarDestroy(), 1) << "the drain ends with the wreck";
}

TEST_F(ArenaFixture, OnceFiveCarsAreDestroyedNoCarLosesHealthOutsideTheZone) {
    spawned();
    PlayerDerbyOnlineScript* p = player();
    AIDerbyOnlineScript* last = opponent(4);
    // One opponent and the player already draining when the match is decided.
    last->onTriggerExit(zone());
    p->onTriggerExit(zone());
    EXPECT_EQ(last->Health, 90);
    EXPECT_EQ(p->Health, 90);
    // Four opponents wrecked, then the player: five cars.
    for (int i = 0; i < 4; ++i) {
        opponent(i)->Health = 0;
        opponent(i)->CheckExplodeCarAI();
    }
    EXPECT_FALSE(gm->theMatchIsOver());
    gm->MissionFail();
    EXPECT_TRUE(gm->theMatchIsOver());
    seconds(9.1);
    EXPECT_EQ(last->Health, 90);
    EXPECT_EQ(p->Health, 90);
    // Out and in again: a new drain changes nothing either.
    last->onTriggerEnter(zone());
    last->onTriggerExit(zone());
    seconds(3.1);
    EXPECT_EQ(last->Health, 90);
    EXPECT_FALSE(last->vehicleDestroyed);
}
