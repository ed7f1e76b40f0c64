// Coins, rocket ammo, rockets, the warning box and the particle pool.
#include "DerbyFixture.h"
#include "core/SoundManager.h"
#include "modes/derby/BoxWarning.h"
#include "modes/derby/BulletDerby.h"
#include "modes/derby/CoinDerby.h"
#include "modes/derby/CoinDerbyParent.h"
#include "modes/derby/DerbyArenaBuilder.h"
#include "modes/derby/LevelDataDerbyModeScript.h"
#include "modes/derby/Rocket.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"

using namespace derby_test;

namespace {
// A spawner with `markers` markers and `coins` coins, in a bare scene.
CoinDerbyParent* spawner(int markers, int coins) {
    engine::GameObject* root = engine::GameObject::create("Spawner");
    for (int i = 0; i < markers; ++i)
        engine::GameObject::create("M" + std::to_string(i), root)
            ->transform()
            .setPosition({3.0f * i, 0, 0});
    auto* p = root->addComponent<CoinDerbyParent>();
    for (int i = 0; i < coins; ++i) {
        // The coins are created without the root as parent, so the root's only children are the
        // markers. Coin and spawner are then linked by hand in both directions, through parentCoin
        // and the coin list.
        engine::GameObject* c = engine::GameObject::create("Coin" + std::to_string(i));
        c->addComponent<CoinDerby>()->parentCoin = root;
        p->coin.push_back(c);
    }
    return p;
}
}  // namespace

TEST_F(DerbyFixture, ACoinOnAFullSpawnerComesBackOnItsOwnMarkerTenSecondsLater) {
    CoinDerbyParent* p = spawner(3, 3);
    // The spawner needs a couple of frames to put its coins on markers before occupied() means
    // anything.
    frames(2);
    EXPECT_EQ(p->occupied(), 3);
    engine::GameObject* c = p->coin[1];
    // With three coins on three markers, the only free marker is the one this coin leaves. That
    // makes its return predictable, so the number and position can be compared exactly.
    int before = c->getComponent<CoinDerby>()->number;
    glm::vec3 at = c->transform().position();
    // Reset() hides the coin and gives up its marker at once, which is why the count falls to 2
    // before the wait begins.
    c->getComponent<CoinDerby>()->Reset();
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(p->occupied(), 2);
    seconds(9.9);
    EXPECT_FALSE(c->activeSelf());
    seconds(0.2);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(c->getComponent<CoinDerby>()->number, before);
    EXPECT_EQ(c->transform().position(), at);
}

TEST_F(DerbyFixture, CoinsTakenAgainAndAgainNeverShareAMarker) {
    CoinDerbyParent* p = spawner(10, 3);
    frames(2);
    for (int round = 0; round < 12; ++round) {
        // The coins are taken in turn: 0, 1, 2, 0 and so on.
        p->coin[static_cast<size_t>(round % 3)]->getComponent<CoinDerby>()->Reset();
        // Waiting 3.0 s after even rounds leaves one coin hidden while the next is taken, so two
        // returns are pending together. Counted from the start of such a pair, they come back at
        // about 10 s and 13 s, both before the next pair begins at 13.1 s.
        seconds(round % 2 ? 10.1 : 3.0);
        EXPECT_LE(p->occupied(), 3);
        std::vector<int> seen;
        for (auto* c : p->coin)
            if (c->activeSelf()) seen.push_back(c->getComponent<CoinDerby>()->number);
        // Sorting brings equal marker numbers side by side, so adjacent_find() reaching the end
        // means that no two visible coins share one.
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
    }
}

// Built by the real scene, the derby has its own coin-sound player: a coin the car takes rings it
// and goes back to its spawner.
TEST_F(DerbyFixture, ACoinTheCarTakesRingsTheScenesCoinSound) {
    play(1);
    startMatch();
    SoundManager* sound = SoundManager::instance();
    ASSERT_NE(sound, nullptr);
    ASSERT_TRUE(sound->sourceCoin);
    engine::GameObject* coin = engine::SceneManager::findWithTag("Coin");
    ASSERT_NE(coin, nullptr);
    // Checked as silent first, so that the sound playing afterwards can be put down to the coin.
    EXPECT_FALSE(sound->sourceCoin->isPlaying());
    // The trigger handler is called directly with the coin's collider, so the test needs no
    // driving and no physics contact.
    player()->onTriggerEnter(*coin->getComponent<engine::Collider>());
    EXPECT_TRUE(sound->sourceCoin->isPlaying());
    EXPECT_FALSE(coin->activeSelf());
}

TEST_F(DerbyFixture, RocketAmmoHidesFifteenSeconds) {
    play(1);
    startMatch();
    auto* ammo = engine::SceneManager::findObjectOfType<BulletDerby>();
    ASSERT_NE(ammo, nullptr);
    player()->onTriggerEnter(*ammo->box);
    // The starting rocket plus one from the ammo.
    EXPECT_EQ(gm->numberRocket, 2);
    EXPECT_FALSE(ammo->available());
    EXPECT_FALSE(ammo->box->enabled());
    ammo->Hint();  // taken again while hidden: nothing
    seconds(14.9);
    EXPECT_FALSE(ammo->available());
    seconds(0.2);
    EXPECT_TRUE(ammo->available());
    EXPECT_TRUE(ammo->box->enabled());
    // Still 2 after the box is back: neither the repeated Hint() nor the return itself hands out a
    // rocket.
    EXPECT_EQ(gm->numberRocket, 2);
}

TEST_F(DerbyFixture, RocketLaunchesSidewaysThenHomesAndHitsItsTarget) {
    play(1);
    startMatch();
    refresh();
    engine::GameObject* r = gm->rocketTemplate.instantiate({0, 1, 0});
    auto* rocket = r->getComponent<Rocket>();
    rocket->SetUp(opponents[0], true);
    frames(1);
    // checkMove stays false while the rocket makes its sideways launch and is true a little over
    // 0.2 s later, when it starts to home.
    EXPECT_FALSE(rocket->checkMove);
    seconds(0.22);
    EXPECT_TRUE(rocket->checkMove);
    int before = opponent(0)->Health;
    // Flight time depends on where the opponent is, so the loop runs until the blast, for at most
    // 200 frames.
    for (int i = 0; i < 200 && !rocket->exploded(); ++i) frames(1);
    EXPECT_TRUE(rocket->exploded());
    EXPECT_EQ(opponent(0)->Health, before - 20);
    // Taken while the rocket object still exists. The Ref turns empty when the object is
    // destroyed, whereas the raw pointer r could not be tested after that.
    engine::Ref<engine::GameObject> ref(r);
    seconds(1.1);
    EXPECT_FALSE(ref);  // gone 1 s after the blast
}

// Between the rocket and its target: a wall, a ramp, a barrel (the arena builder's own pieces,
// on a floor of their own beside the match), or another opponent. The rocket flies through the
// arena's pieces and explodes on its target; an opponent in the way is the first car it meets,
// and takes the hit instead.
TEST_F(DerbyFixture, ARocketFliesThroughTheArenaToTheFirstOpponentItMeets) {
    play(1);
    startMatch();
    refresh();
    ASSERT_GE(opponents.size(), 2u);
    const float x0 = 200;  // the obstacle course, well clear of the match
    DerbyArena course = square(3, 0, false);
    course.floors = {{{x0 + 15, -0.5f, 0}, {60, 1, 40}, {0, 0, 0}}};
    course.walls = {{{x0, 0.8f, 0}, {8, 1.6f, 1}, {0, 0, 0}}};
    course.ramps = {{{x0 + 10, 0.4f, 0}, {8, 0.8f, 4}, {12, 0, 0}}};
    course.hazards = {{{x0 + 20.5f, 0, 0}, 0.6f, 1.2f}};
    DerbyArenaBuilder::build(course, *engine::SceneManager::activeScene(), 0, nullptr)
        ->gameObject()
        .setActive(true);
    // Puts a car at an exact spot and keeps it there: its driver is switched off, and rotation and
    // velocity are cleared so that nothing is carried over from the previous case.
    auto park = [](engine::GameObject* car, glm::vec3 at) {
        if (auto* ai = car->getComponent<engine::AIDriver>()) ai->setEnabled(false);
        car->transform().setPosition(at);
        car->transform().setEulerAngles({0, 0, 0});
        if (auto* rb = car->getComponent<engine::Rigidbody>()) rb->setVelocity({0, 0, 0});
    };
    struct Case {
        const char* between;
        float x;
        bool carInTheWay;
    } cases[] = {{"wall", x0, false},
                 {"ramp", x0 + 10, false},
                 {"barrel", x0 + 20, false},
                 {"opponent", x0 + 30, true}};
    engine::GameObject* target = opponents[0];
    engine::GameObject* other = opponents[1];
    for (const Case& c : cases) {
        // The rocket starts at z = 8 and the target stands at z = -8 with the same x, so the
        // straight path crosses z = 0, where the obstacle is.
        park(target, {c.x, 0.6f, -8});
        // In the last case the other opponent stands at z = 0, half a unit off the centre line. In
        // the rest it is parked far from the course, where it cannot be hit.
        park(other, c.carInTheWay ? glm::vec3(c.x + 0.5f, 0.6f, 0) : glm::vec3(-10, 0.6f, 15));
        frames(2);
        // Both cars start each case at 100, so a single hit of 20 shows as 80 on the car that took
        // it.
        opponent(0)->Health = 100;
        opponent(1)->Health = 100;
        engine::GameObject* r = gm->rocketTemplate.instantiate({c.x, 1, 8});
        auto* rocket = r->getComponent<Rocket>();
        rocket->SetUp(target, false);
        for (int i = 0; i < 100 && !rocket->exploded(); ++i) frames(1);
        ASSERT_TRUE(rocket->exploded()) << c.between;
        // The rocket can still be read here because its object stays for about a second after the
        // blast. -4 lies midway between the obstacle at 0 and the target at -8, so it tells which
        // of them the rocket reached.
        float at = r->transform().position().z;
        if (c.carInTheWay) {
            EXPECT_GT(at, -4.0f) << c.between << ": it flew through the car in the way";
            EXPECT_EQ(opponent(1)->Health, 80) << c.between;
            EXPECT_EQ(opponent(0)->Health, 100) << c.between;
        } else {
            EXPECT_LT(at, -4.0f) << c.between << ": it blew up short of its target";
            EXPECT_EQ(opponent(0)->Health, 80) << c.between;
            EXPECT_EQ(opponent(1)->Health, 100) << c.between;
        }
    }
}

TEST_F(DerbyFixture, ARocketWhoseTargetIsGoneFliesStraightAndStillEnds) {
    // No match is played here, so the rocket comes straight from the template. At a height of 50
    // in a bare scene there is nothing for it to hit.
    engine::GameObject* r = DerbyTemplates::rocket().instantiate({0, 50, 0});
    engine::GameObject* t = engine::GameObject::create("Target");
    t->transform().setPosition({0, 50, -200});
    auto* rocket = r->getComponent<Rocket>();
    rocket->SetUp(t, false);
    seconds(0.3);
    // Destroyed 0.3 s into the flight, with the target still far away. The frame after it lets the
    // destruction take effect before positions are sampled.
    engine::GameObject::destroy(t);
    frames(1);
    glm::vec3 a = r->transform().position();
    seconds(1);
    glm::vec3 b = r->transform().position();
    seconds(1);
    glm::vec3 c = r->transform().position();
    // The samples are one second apart, so equal steps mean constant velocity. A turn or a change
    // of speed would make b - a and c - b differ.
    EXPECT_LT(glm::length((c - b) - (b - a)), 0.05f);  // a straight, even line
    engine::Ref<engine::GameObject> ref(r);
    // Covers the full lifetime, the second an exploded rocket stays in the scene, and half a
    // second to spare.
    seconds(Rocket::kLifetime + 1.5);
    EXPECT_FALSE(ref);
}

TEST_F(DerbyFixture, WarningBoxNarrowsToNothingOverTheWarningTimeThenHides) {
    engine::GameObject* g = engine::GameObject::create("BoxWarning");
    g->transform().setLocalScale({40, 10, 40});
    engine::MeshRenderer::addPrimitive(g, engine::Primitive::Box,
                                       engine::Material::create("Transparent/Unlit"));
    auto* box = g->addComponent<BoxWarning>();
    frames(1);
    box->CallStart();
    // Half of the 170 s warning time, so the width has gone from 40 to 40 * (1 - 85 / 170) = 20.
    // The height must stay at 10.
    seconds(85);
    EXPECT_NEAR(g->transform().localScale().x, 20.0f, 1.0f);
    EXPECT_FLOAT_EQ(g->transform().localScale().y, 10.0f);
    // The offset has been running for 85 s and must still lie in the range from 0 up to but not
    // including 1.
    EXPECT_GE(box->currentOffset, 0.0f);
    EXPECT_LT(box->currentOffset, 1.0f);
    // Brings the total to 170.1 s, just past the end, where the width must be exactly 0 and the
    // box hidden.
    seconds(85.1);
    EXPECT_FALSE(g->activeSelf());
    EXPECT_FLOAT_EQ(g->transform().localScale().x, 0.0f);
}

TEST_F(DerbyFixture, ParticlePoolsNeverGrowPastTheirSize) {
    engine::GameObject* g = engine::GameObject::create("Fx");
    engine::ParticleEmitter::Settings s;
    s.maxParticles = 16;
    s.rate = 500;
    auto* e = g->addComponent<engine::ParticleEmitter>(s);
    frames(1);
    // Asks for 100 particles from a pool of 16: the pool fills up and the rest are dropped.
    e->burst(100);
    EXPECT_EQ(e->aliveCount(), 16);
    // The address is kept because growing the pool would normally move it to new storage, which
    // the comparison after 3 s of emission would reveal.
    const auto* pool = e->particles();
    seconds(3);
    EXPECT_EQ(e->particles(), pool);  // the same storage: nothing allocated while emitting
    EXPECT_LE(e->aliveCount(), 16);
    g->setActive(false);
    seconds(0.2);
    EXPECT_LE(engine::ParticleEmitter::totalAlive(), 16);
}

TEST_F(DerbyFixture, EachRocketPickupMovesAmongItsOwnPlacesOnly) {
    play(1);
    DerbyArena a = square(3, 3, true);
    a.rocketPlaces = {{-15, 0, 15}, {15, 0, 15}, {-15, 0, -15}, {15, 0, -15}, {0, 0, 15}};
    a.rocketPickups = 2;
    LevelDataDerbyModeScript* rec =
        DerbyArenaBuilder::build(a, *engine::SceneManager::activeScene(), 0, nullptr);
    rec->gameObject().setActive(true);
    seconds(0.1);
    // Collected under the new arena's own object, because the arena from play(1) may hold rocket
    // pickups of its own.
    std::vector<BulletDerby*> ammo;
    for (BulletDerby* b : rec->gameObject().getComponentsInChildren<BulletDerby>())
        ammo.push_back(b);
    ASSERT_EQ(ammo.size(), 2u);
    // Places 0, 2, 4 for the first, 1 and 3 for the second: never two on one spot.
    EXPECT_EQ(ammo[0]->listPos.size(), 3u);
    EXPECT_EQ(ammo[1]->listPos.size(), 2u);
    for (engine::Transform* p : ammo[0]->listPos)
        for (engine::Transform* q : ammo[1]->listPos)
            EXPECT_GT(glm::length(p->position() - q->position()), 1.0f);
    for (int round = 0; round < 6; ++round) {
        // Both pickups are taken at the same moment and so return together within 15.1 s. Six
        // rounds move them about repeatedly, and they must stand apart after each one.
        for (BulletDerby* b : ammo) b->Hint();
        seconds(15.1);
        EXPECT_GT(glm::length(ammo[0]->transform().position() - ammo[1]->transform().position()),
                  1.0f);
    }
}
