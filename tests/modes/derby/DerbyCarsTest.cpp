// Damage, bands, pickups and wrecks of the derby cars, with contacts handed to the scripts as
// the physics reports them. The cars stay frozen at their starts (no countdown), so no real
// contact comes in between.
#include "DerbyFixture.h"
#include "modes/derby/DerbyDamage.h"

using namespace derby_test;

TEST_F(DerbyFixture, OpponentTakesDamageOnlyAboveSixMetresASecond) {
    play(1);
    // Fills the opponents list from the controller; until then opponent(i) returns null.
    refresh();
    struct Case {
        float speed;
        int health;
    } cases[] = {{6.0f, 100}, {6.01f, 90}, {12.0f, 80}, {0.5f, 80}};
    for (const Case& c : cases) {
        opponent(0)->onCollisionEnter(contact(gm->Player.get(), c.speed));
        opponent(0)->onCollisionExit(contact(gm->Player.get(), 0));
        seconds(0.5);  // apart long enough to be a new contact
        EXPECT_EQ(opponent(0)->Health, c.health) << "at " << c.speed;
    }
    EXPECT_FLOAT_EQ(opponent(0)->fillamount, 0.8f);
    EXPECT_FLOAT_EQ(opponent(0)->healthImage->fillAmount, 0.8f);
}

// Ten hits of 10 bring the health to exactly 0 and the car still runs; only the next contact
// wrecks it. A contact at exactly 2.0 costs nothing and shows no crack.
TEST_F(DerbyFixture, PlayerTakesTenAboveTwoWithTheCrackAndTheEleventhHitWrecks) {
    play(1);
    refresh();
    PlayerDerbyScript* p = player();
    p->onCollisionEnter(contact(opponents[0], 2.0f));
    EXPECT_EQ(p->Health, 100);
    EXPECT_FALSE(gm->CrackPanel->activeSelf());
    for (int hit = 1; hit <= 10; ++hit) {
        p->onCollisionEnter(contact(opponents[0], 2.5f));
        p->onCollisionExit(contact(opponents[0], 0));
        EXPECT_TRUE(gm->CrackPanel->activeSelf());
        seconds(0.5);
        EXPECT_EQ(p->Health, 100 - 10 * hit);
    }
    // With the 0.5 s at the end of the loop this makes 1.1 s since the last hit, just past the
    // time the crack stays up.
    seconds(0.6);
    EXPECT_FALSE(gm->CrackPanel->activeSelf());  // 1 s after the last flash
    EXPECT_FALSE(p->vehicleDestroyed);
    EXPECT_FLOAT_EQ(gm->HealthImage->fillAmount, 0.0f);
    p->onCollisionEnter(contact(opponents[0], 2.5f));
    EXPECT_TRUE(p->vehicleDestroyed);
    EXPECT_TRUE(gm->GameFinished);
    EXPECT_TRUE(gm->Player->compareTag("Untagged"));
    EXPECT_FALSE(gm->Player->getComponent<engine::CarController>()->enabled());
    // Once wrecked, every wheel model carries a rigid body of its own.
    for (engine::GameObject* w : p->wheelModels)
        EXPECT_NE(w->getComponent<engine::Rigidbody>(), nullptr);
}

// The barrel has no Body child like the cars, so contactWith hands over its own collider. At 3.0,
// above the player's limit of 2, it costs the same 10 as a car.
TEST_F(DerbyFixture, ABarrelHurtsThePlayerLikeARam) {
    play(1);
    engine::GameObject* barrel = engine::GameObject::create("Barrel");
    barrel->setTag("destructor");
    barrel->addComponent<engine::BoxCollider>(glm::vec3(1));
    frames(1);
    player()->onCollisionEnter(contactWith(barrel, 3.0f));
    EXPECT_EQ(player()->Health, 90);
    EXPECT_TRUE(gm->CrackPanel->activeSelf());
}

// Smoke and fire are never on together: smoke shows at 40 and 30, and fire replaces it at 20 and
// 10, while the bar is red through all four.
TEST_F(DerbyFixture, PlayerBarColourAndEffectsFollowTheBandsDownwards) {
    play(1);
    refresh();
    PlayerDerbyScript* p = player();
    struct Band {
        int health;
        glm::vec4 colour;
        bool smoke, fire;
    } bands[] = {{90, DerbyDamage::kGreen, false, false},  {70, DerbyDamage::kGreen, false, false},
                 {60, DerbyDamage::kYellow, false, false}, {50, DerbyDamage::kYellow, false, false},
                 {40, DerbyDamage::kRed, true, false},     {30, DerbyDamage::kRed, true, false},
                 {20, DerbyDamage::kRed, false, true},     {10, DerbyDamage::kRed, false, true}};
    gm->HealthImage->color = DerbyDamage::kGreen;
    for (const Band& b : bands) {
        // Hits of 10 land exactly on each row's health: one hit from 100 to 90, then two from 90
        // to 70.
        while (p->Health > b.health) {
            p->onCollisionEnter(contact(opponents[0], 5));
            p->onCollisionExit(contact(opponents[0], 0));
            seconds(0.4);
        }
        EXPECT_EQ(gm->HealthImage->color, b.colour) << b.health;
        EXPECT_EQ(p->Smoke->activeSelf(), b.smoke) << b.health;
        EXPECT_EQ(p->fireSmoke->activeSelf(), b.fire) << b.health;
    }
}

// The effects follow the new health and are not simply switched off: from 0 to 40 the fire goes
// out but smoke shows. 90 plus 40 is capped at 100.
TEST_F(DerbyFixture, HealthPickupAddsFortyUpToAHundredAndResetsTheEffects) {
    play(1);
    PlayerDerbyScript* p = player();
    struct Case {
        int before, after;
        glm::vec4 colour;
        bool smoke, fire;
    } cases[] = {{0, 40, DerbyDamage::kRed, true, false},
                 {55, 95, DerbyDamage::kGreen, false, false},
                 {90, 100, DerbyDamage::kGreen, false, false},
                 {15, 55, DerbyDamage::kYellow, false, false}};
    for (const Case& c : cases) {
        // Health is set directly and the fire lit by hand, so each row stands alone and the pickup
        // has a fire to put out.
        p->Health = c.before;
        p->fireSmoke->setActive(true);
        engine::GameObject* pickup =
            gm->healthobject.instantiate(gm->Player->transform().position());
        frames(1);
        p->onTriggerEnter(*pickup->getComponent<engine::Collider>());
        EXPECT_EQ(p->Health, c.after);
        EXPECT_EQ(gm->HealthImage->color, c.colour) << c.before;
        EXPECT_EQ(p->Smoke->activeSelf(), c.smoke) << c.before;
        EXPECT_EQ(p->fireSmoke->activeSelf(), c.fire) << c.before;
        EXPECT_FALSE(pickup->activeSelf());
    }
}

// At 0.5 the push is too slow to cost health as a ram, so the loss comes from the stay calls
// alone. Each call counts as one 0.02 s step, and 2.9 / 0.02 gives 145.
TEST_F(DerbyFixture, PushingTicksCostTenEveryTwoPointNineSecondsOfContact) {
    play(1);
    refresh();
    aiDerbyScript* ai = opponent(0);
    engine::Collision push = contact(gm->Player.get(), 0.5f);
    ai->onCollisionEnter(push);
    int steps = 0;
    // The cap of 400 steps ends the loop if no damage ever comes.
    while (ai->Health == 100 && steps < 400) {
        ai->onCollisionStay(push);
        ++steps;
    }
    EXPECT_TRUE(ai->PlayerHitting);
    EXPECT_EQ(ai->Health, 90);
    EXPECT_NEAR(steps, 145, 1);  // (3 - 0.1) s of 0.02 s steps
    // After the contact ends the next contact's first tick waits longer.
    ai->onCollisionExit(push);
    EXPECT_FLOAT_EQ(ai->time, 5.0f);
    // The mark of the player's push outlasts the contact: still set after 2.9 s, gone after 3.1 s.
    seconds(2.9);
    EXPECT_TRUE(ai->PlayerHitting);
    seconds(0.2);
    EXPECT_FALSE(ai->PlayerHitting);
}

TEST_F(DerbyFixture, AnOpponentAtZeroStaysUntilThePlayersNextContactWrecksIt) {
    play(1);
    refresh();
    aiDerbyScript* ai = opponent(1);
    ai->Health = 10;
    ai->onCollisionEnter(contact(gm->Player.get(), 8));
    EXPECT_EQ(ai->Health, 0);
    EXPECT_TRUE(ai->fireSmoke->activeSelf());
    EXPECT_FALSE(ai->vehicleDestroyed);
    ai->HitDameRocket();  // a rocket does nothing at 0
    EXPECT_FALSE(ai->vehicleDestroyed);
    ai->onCollisionExit(contact(gm->Player.get(), 0));
    seconds(0.5);
    // Far below the ramming limit of six, yet at 0 health any speed will do.
    ai->onCollisionEnter(contact(gm->Player.get(), 0.1f));
    EXPECT_TRUE(ai->vehicleDestroyed);
    EXPECT_TRUE(opponents[1]->compareTag("Untagged"));
    EXPECT_EQ(gm->CarsLeftText->text, "2");
    EXPECT_EQ(centre(), "Opponent Destroyed");
    EXPECT_TRUE(ai->SmokeBlast->activeSelf());
    // A Ref turns false once its object is destroyed, where the raw pointer in opponents would
    // dangle.
    engine::Ref<engine::GameObject> car(opponents[1]);
    seconds(4.9);
    EXPECT_TRUE(car);
    seconds(0.2);
    EXPECT_FALSE(car);  // removed 5 s after the wreck; its panel goes with it
    frames(2);
    EXPECT_FALSE(gm->positionpanel[1]);
}

// Unlike a ram, a rocket that uses up the health wrecks the car with no further contact. Health
// itself may go below zero, 10 - 20 = -10, but the bar's fill stops at 0.
TEST_F(DerbyFixture, RocketsCostTwentyAndWreckAtOnceAtZero) {
    play(1);
    refresh();
    aiDerbyScript* ai = opponent(2);
    ai->Health = 30;
    ai->HitDameRocket();
    EXPECT_EQ(ai->Health, 10);
    EXPECT_TRUE(ai->fireSmoke->activeSelf());
    EXPECT_FALSE(ai->Smoke->activeSelf());
    ai->HitDameRocket();
    EXPECT_EQ(ai->Health, -10);
    EXPECT_TRUE(ai->vehicleDestroyed);
    EXPECT_FLOAT_EQ(ai->healthImage->fillAmount, 0.0f);  // never a negative bar
}

// Each gap uses its own opponent, so the wreck in the first round cannot affect the second. The
// slow push costs no health; it only marks the car as pushed by the player, and that mark decides
// between a kill and a return to the route.
TEST_F(DerbyFixture, PushedOutWithinThreeSecondsIsAKillLaterItIsPutBack) {
    play(1);
    refresh();
    engine::GameObject* fall = gm->record()->gameObject().findChild("FallOut");
    ASSERT_NE(fall, nullptr);
    for (double gap : {2.9, 3.1}) {
        int i = gap < 3 ? 0 : 1;
        aiDerbyScript* ai = opponent(i);
        engine::Collision push = contact(gm->Player.get(), 0.5f);
        ai->onCollisionEnter(push);
        ai->onCollisionStay(push);
        ai->onCollisionExit(push);
        seconds(gap);
        // Below the test arena's fall-out height of -6.
        opponents[static_cast<size_t>(i)]->transform().setPosition({0, -8, 0});
        ai->onTriggerEnter(*fall->getComponent<engine::Collider>());
        EXPECT_EQ(ai->vehicleDestroyed, gap < 3) << gap;
        if (gap > 3) {
            auto* route =
                opponents[static_cast<size_t>(i)]->getComponent<engine::AIDriver>()->route();
            // A car put back must be within 1.5 m of the waypoint its driver is heading for.
            glm::vec3 wp = route->position(opponents[static_cast<size_t>(i)]
                                               ->getComponent<engine::AIDriver>()
                                               ->currentWaypoint());
            EXPECT_LT(glm::length(opponents[static_cast<size_t>(i)]->transform().position() - wp),
                      1.5f);
        }
    }
    // Three opponents less one kill; the car that was put back still counts.
    EXPECT_EQ(gm->CarsLeftText->text, "2");
}

// A coin's trigger is enough to end the chase. The speed expected afterwards is 20, not the 30 the
// test arena gives as Aispeed.
TEST_F(DerbyFixture, LeavingATriggerSendsAChaserBackToItsRouteAtTwenty) {
    play(1);
    refresh();
    auto* d = opponents[0]->getComponent<engine::AIDriver>();
    d->setMode(engine::AIDriver::Mode::ChaseTarget);
    engine::GameObject* coin = gm->record()->gameObject().findChild("Coins/Coin0");
    opponent(0)->onTriggerExit(*coin->getComponent<engine::Collider>());
    EXPECT_EQ(d->mode(), engine::AIDriver::Mode::FollowRoute);
    EXPECT_FLOAT_EQ(d->maxSpeed(), 20.0f);
}
