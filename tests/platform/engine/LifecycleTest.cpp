/*
 * Runs the engine frame by frame and checks when objects wake, update, switch off, die and change
 * scene, then how transforms and angles combine. Many tests attach a Recorder, which writes
 * "name:hook" entries into the shared journal, and compare that journal or the Recorder's counts
 * after calling frames(). Destroying an object and loading a scene only take effect while a frame
 * runs, so a test makes the request, runs a frame and then looks. Whatever may vanish in between
 * is watched through a Ref, which turns false once its target is gone.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/engine/Instance.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Template.h"

using namespace engine;

TEST_F(EngineTest, HooksRunInOrderBeforeTheFirstUpdate) {
    auto& j = journal;
    auto* g = GameObject::create("A");
    g->addComponent<Recorder>(&j);
    frames(1);
    // A default frame lasts 0.02 s, exactly one fixed step, so fixedUpdate appears once and ahead
    // of update.
    std::vector<std::string> want{"A:awake",       "A:onEnable", "A:start",
                                  "A:fixedUpdate", "A:update",   "A:lateUpdate"};
    EXPECT_EQ(j, want);
}

TEST_F(EngineTest, FixedStepsFollowGameTimeAtAnyFrameLengthAndScale) {
    struct Case {
        double frame;
        float scale;
        int framesRun;
        int wantSteps;
    };
    // 1 s of real time: 50 steps at scale 1 whatever the frame length; scale 0.5 halves them;
    // scale 0 runs none.
    const Case cases[] = {{0.02, 1, 50, 50},     {0.01, 1, 100, 50},   {0.05, 1, 20, 50},
                          {1.0 / 60, 1, 60, 50}, {0.02, 0.5f, 50, 25}, {0.02, 0, 50, 0},
                          {0.033, 2, 30, 99}};
    // Steps follow accumulated game time, and the remainder carries over between frames. At 0.05 s
    // a frame is worth 2.5 steps, so 20 frames give 50; in the last row 30 * 0.033 * 2 = 1.98 s,
    // which is 99 steps of 0.02 s.
    for (const auto& c : cases) {
        // Each row starts from a fresh engine, so no time left over from the row before can add a
        // step.
        reset();
        auto& j = journal;
        j.clear();
        auto* g = GameObject::create("A");
        auto* r = g->addComponent<Recorder>(&j);
        Time::setTimeScale(c.scale);
        frames(c.framesRun, c.frame);
        EXPECT_EQ(r->count("fixedUpdate"), c.wantSteps)
            << "frame " << c.frame << " scale " << c.scale;
        // The frame hooks ignore the time scale: even at scale 0 they run once per frame.
        EXPECT_EQ(r->count("update"), c.framesRun);
        EXPECT_EQ(r->count("lateUpdate"), c.framesRun);
    }
}

TEST_F(EngineTest, ObjectsCreatedDuringUpdateStartNextFrame) {
    auto& j = journal;
    struct Spawner : Component {
        std::vector<std::string>* j;
        bool done = false;
        void update() override {
            // Without this flag each update would create another B, and the journal would no
            // longer describe a single object.
            if (done) return;
            done = true;
            GameObject::create("B")->addComponent<Recorder>(j);
        }
    };
    auto* s = GameObject::create("S")->addComponent<Spawner>();
    // Must be set before the first frame, because update() hands this pointer to the new Recorder.
    s->j = &j;
    frames(1);
    // Waking and enabling happen in the frame that creates the object; start and the update hooks
    // wait for the next one.
    EXPECT_EQ(j, (std::vector<std::string>{"B:awake", "B:onEnable"}));
    frames(1);
    EXPECT_EQ(j[2], "B:start");
}

TEST_F(EngineTest, DeactivatingStopsHooksAndRoutines) {
    auto& j = journal;
    auto* parent = GameObject::create("P");
    auto* child = GameObject::create("C", parent);
    auto* r = child->addComponent<Recorder>(&j);
    int ticks = 0;
    struct Ticker : Component {
        int* ticks;
        // Never returns by itself, so only the engine can end it; every resume adds one tick.
        Routine run() {
            while (true) {
                ++*ticks;
                co_await nextFrame();
            }
        }
    };
    auto* t = child->addComponent<Ticker>();
    t->ticks = &ticks;
    t->startRoutine("run", t->run());
    frames(3);
    int before = r->count("update");
    int ticksBefore = ticks;
    // The hooks sit on the child, so this also shows that switching off a parent reaches its
    // descendants. onDisable has run and the routine has ended by the time the call returns, with
    // no frame in between.
    parent->setActive(false);
    EXPECT_EQ(r->count("onDisable"), 1);
    EXPECT_FALSE(t->isRoutineRunning("run"));
    frames(5);
    EXPECT_EQ(r->count("update"), before);
    EXPECT_EQ(ticks, ticksBefore);
    parent->setActive(true);
    frames(1);
    EXPECT_EQ(r->count("onEnable"), 2);
    EXPECT_EQ(r->count("start"), 1);  // start runs once in a lifetime
    EXPECT_EQ(r->count("update"), before + 1);
    EXPECT_EQ(ticks, ticksBefore);  // the routine does not come back by itself
}

TEST_F(EngineTest, InactiveObjectsWakeWhenFirstActivated) {
    auto& j = journal;
    GameObject* g;
    {
        // The scope holds back waking until it closes, and by then the object is inactive, so
        // awake does not run at all. Outside a scope the Recorder would already have written to
        // the journal.
        BuildScope scope;
        g = GameObject::create("Hidden");
        g->addComponent<Recorder>(&j);
        g->setActive(false);
    }
    frames(2);
    EXPECT_TRUE(j.empty());
    g->setActive(true);
    // The late wake-up happens inside setActive itself; no frame is needed.
    EXPECT_EQ(j, (std::vector<std::string>{"Hidden:awake", "Hidden:onEnable"}));
}

TEST_F(EngineTest, DestroyIsDeferredAndRefsEmptyAfterward) {
    auto& j = journal;
    auto* g = GameObject::create("Doomed");
    auto* child = GameObject::create("Kid", g);
    auto* r = child->addComponent<Recorder>(&j);
    Ref<GameObject> ref(g), kidRef(child);
    Ref<Recorder> compRef(r);
    frames(1);
    // Only the parent is named, but the child and its component go with it.
    GameObject::destroy(g);
    EXPECT_TRUE(ref);  // still there until the end of the frame
    EXPECT_EQ(ref->name(), "Doomed");
    frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(kidRef);
    EXPECT_FALSE(compRef);
    // Counted in the journal, since the Recorder itself no longer exists. Exactly one entry means
    // the child was not torn down a second time on its own account.
    EXPECT_EQ(std::count(j.begin(), j.end(), "Kid:onDestroy"), 1);
    EXPECT_EQ(SceneManager::find("Doomed"), nullptr);
}

TEST_F(EngineTest, SurvivorsKeepWorkingAcrossASceneLoadWhileTheRestGo) {
    auto& j = journal;
    // The builder runs when the scene is loaded, not here, so what it captures by reference must
    // live until then.
    SceneManager::registerScene(0, "First", [&](Scene& s) {
        auto* keep = s.createObject("Keeper");
        keep->addComponent<Recorder>(&j);
        SceneManager::dontDestroyOnLoad(keep);
        s.createObject("Local")->addComponent<Recorder>(&j);
    });
    SceneManager::registerScene(1, "Second", [&](Scene& s) { s.createObject("Other"); });
    ASSERT_TRUE(SceneManager::loadScene("First"));
    frames(1);
    // Local goes with its scene, so it is held through a Ref. The keeper's component outlives the
    // load, so a plain pointer to it stays usable below.
    Ref<GameObject> local(SceneManager::find("Local"));
    auto* keeper = SceneManager::find("Keeper")->getComponent<Recorder>();
    ASSERT_TRUE(SceneManager::loadScene(1));
    frames(1);
    EXPECT_EQ(SceneManager::activeScene()->name(), "Second");
    EXPECT_FALSE(local);
    ASSERT_NE(SceneManager::find("Keeper"), nullptr);
    // Taken after the load, so the next three frames must add exactly three updates.
    int before = keeper->count("update");
    frames(3);
    EXPECT_EQ(keeper->count("update"), before + 3);
    EXPECT_EQ(keeper->count("onDestroy"), 0);
}

TEST_F(EngineTest, LoadingAnUnregisteredSceneKeepsTheCurrentOne) {
    SceneManager::registerScene(1, "Menu", [](Scene& s) { s.createObject("MenuThing"); });
    SceneManager::loadScene(1);
    frames(1);
    LogCapture log;
    EXPECT_FALSE(SceneManager::loadScene("DerbyMode"));
    // A frame is run in case the refused load had been queued all the same.
    frames(1);
    EXPECT_EQ(SceneManager::activeScene()->name(), "Menu");
    EXPECT_TRUE(log.contains("DerbyMode"));
}

TEST_F(EngineTest, ReloadByBuildIndexRebuildsTheScene) {
    int builds = 0;
    SceneManager::registerScene(2, "Game", [&](Scene& s) {
        ++builds;
        s.createObject("Thing");
    });
    SceneManager::loadScene("Game");
    frames(1);
    Ref<GameObject> first(SceneManager::find("Thing"));
    // The active scene's index, 2, leads back to the same registration. Loading it again runs the
    // builder anew: the old Thing's Ref empties while a new object answers to the same name.
    SceneManager::loadScene(SceneManager::activeScene()->buildIndex());
    frames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(first);
    EXPECT_NE(SceneManager::find("Thing"), nullptr);
}

TEST_F(EngineTest, AsyncLoadReportsDoneAfterTheLoad) {
    SceneManager::registerScene(3, "Later", [](Scene& s) { s.createObject("X"); });
    auto op = SceneManager::loadSceneAsync("Later");
    EXPECT_FALSE(op->isDone);
    frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::activeScene()->name(), "Later");
    // An unknown name still yields a usable handle, already done, so code waiting on it does not
    // hang.
    auto missing = SceneManager::loadSceneAsync("Nowhere");
    EXPECT_TRUE(missing->isDone);  // nothing to wait for
}

// Offers itself as the instance when it wakes and keeps the answer in live. One that is turned
// down asks for its own object's destruction, which is carried out in the next frame.
struct Manager : Component {
    RAVELOCK_COMPONENT(Manager)
    bool live = false;
    void awake() override {
        live = Instance<Manager>::offer(this);
        if (!live) GameObject::destroy(&gameObject());
    }
};

TEST_F(EngineTest, InstanceIsTheFirstLiveOneAndGoesWithItsScene) {
    // The instance is static state, so it is emptied first to keep this test independent of what
    // ran before.
    Instance<Manager>::clear();
    SceneManager::registerScene(0, "A",
                                [](Scene& s) { s.createObject("M")->addComponent<Manager>(); });
    SceneManager::registerScene(1, "B",
                                [](Scene& s) { s.createObject("M")->addComponent<Manager>(); });
    SceneManager::loadScene(0);
    frames(1);
    Manager* first = Instance<Manager>::get();
    ASSERT_NE(first, nullptr);
    // A second one in the same scene is not the instance and removes itself.
    auto* dup = GameObject::create("M2")->addComponent<Manager>();
    EXPECT_FALSE(dup->live);
    EXPECT_EQ(Instance<Manager>::get(), first);
    frames(1);
    EXPECT_EQ(SceneManager::find("M2"), nullptr);
    // Unloading the scene makes the instance absent; the next scene's object takes over.
    SceneManager::loadScene(1);
    frames(1);
    // The old instance's memory may hold the new one now: what counts is that the live instance
    // is the one scene "B" built.
    Manager* second = Instance<Manager>::get();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->gameObject().scene().name(), "B");
    // The offer was accepted, so the old instance had given up its place before the new scene's
    // object woke.
    EXPECT_TRUE(second->live);
}

TEST_F(EngineTest, TemplatesBuildAtAPoseAndWakeAfterTheBuild) {
    auto& j = journal;
    Template car("Car", [&](GameObject& root) {
        auto* body = GameObject::create("Body", &root);
        body->addComponent<Recorder>(&j);
        j.push_back("built");
    });
    auto* g = car.instantiate({1, 2, 3}, Transform::fromEuler({0, 90, 0}));
    ASSERT_NE(g, nullptr);
    // The Recorder is added before "built" is written, yet wakes after it: instantiate holds back
    // waking until the builder returns.
    EXPECT_EQ(j, (std::vector<std::string>{"built", "Body:awake", "Body:onEnable"}));
    // Body has no offset of its own, so it stands where the root was placed.
    EXPECT_NEAR(g->findChild("Body")->transform().position().x, 1, 1e-5);
    EXPECT_NEAR(g->transform().eulerAngles().y, 90, 1e-3);
}

TEST_F(EngineTest, TransformsComposeThroughParents) {
    auto* p = GameObject::create("P");
    p->transform().setPosition({10, 0, 0});
    p->transform().setEulerAngles({0, 90, 0});
    auto* c = GameObject::create("C", p);
    c->transform().setLocalPosition({0, 0, -2});  // two units forward of the parent
    glm::vec3 w = c->transform().position();
    // A 90° yaw turns forward (-Z) to -X.
    EXPECT_NEAR(w.x, 8, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-4);
    // Detaching rewrites the local pose: from (0, 0, -2) with no turn to (8, 0, 0) with a 90° yaw.
    c->setParent(nullptr);  // world pose stays
    EXPECT_NEAR(c->transform().position().x, 8, 1e-4);
    EXPECT_NEAR(c->transform().eulerAngles().y, 90, 1e-3);
    // Children keep depth-first order in finds.
    auto* a = GameObject::create("Root");
    GameObject::create("X", GameObject::create("A", a));
    GameObject::create("X", a);
    EXPECT_EQ(SceneManager::findPath("Root/A/X")->parent()->name(), "A");
    // The X under A was created first and a depth-first search would meet it first. Getting the
    // other one shows that findChild prefers a direct child, while the path above names each
    // level.
    EXPECT_EQ(a->findChild("X")->parent(), a);
}

TEST_F(EngineTest, EulerAnglesRoundTrip) {
    // Angles are in degrees and come back between 0 and 360: 270 and 350 must not return as -90
    // and -10, though those are the same turns.
    for (glm::vec3 e : {glm::vec3(10, 20, 30), glm::vec3(0, 270, 0), glm::vec3(45, 0, 350),
                        glm::vec3(80, 120, 5)}) {
        glm::vec3 back = Transform::toEuler(Transform::fromEuler(e));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(back[i], e[i], 1e-2) << e.x << "," << e.y << "," << e.z;
    }
}
