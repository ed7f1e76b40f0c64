// An exception thrown by game code stops at the engine: logged once with the object, the
// component and the hook, that component switched off, everything else running on.
#include <gtest/gtest.h>

#include <stdexcept>

#include "EngineFixture.h"
#include "platform/engine/Log.h"

using namespace engine;

namespace {

// Throws from the hook named in `where`, every time it runs.
class Thrower : public Component {
    RAVELOCK_COMPONENT(Thrower)
  public:
    // Empty by default, which matches no hook, so a Thrower is harmless until a test names one.
    std::string where;
    int updates = 0, disables = 0;
    void awake() override { maybe("awake"); }
    void onEnable() override { maybe("onEnable"); }
    void start() override { maybe("start"); }
    void fixedUpdate() override { maybe("fixedUpdate"); }
    void update() override {
        // Counted before the throw, so a run that fails is included.
        ++updates;
        maybe("update");
    }
    void lateUpdate() override { maybe("lateUpdate"); }
    void onDisable() override {
        ++disables;
        maybe("onDisable");
    }
    void onDestroy() override { maybe("onDestroy"); }

    // Fails one level down: the exception leaves failing() through the co_await here, and the log
    // names the outer routine, the one that was started.
    Routine failLater() {
        co_await nextFrame();
        co_await failing();
    }
    Routine failing() {
        co_await nextFrame();
        throw std::runtime_error("routine broke");
    }

  private:
    void maybe(const char* hook) {
        if (where == hook) throw std::runtime_error(std::string("bad ") + hook);
    }
};

// The bystander: its count shows that the frames went on in full while another component failed.
class Counter : public Component {
  public:
    int updates = 0;
    void update() override { ++updates; }
};

}  // namespace

// Covers the hooks that run inside a frame. Outside a BuildScope, awake and onEnable run during
// addComponent, before `where` can be set, so they have a test of their own.
TEST_F(EngineTest, AThrowingHookIsLoggedOnceAndItsComponentDisabled) {
    for (const char* hook : {"start", "fixedUpdate", "update", "lateUpdate"}) {
        // All rounds share one fixture, so the world is emptied by hand; otherwise the last
        // round's Crate and Other would still be there.
        reset();
        LogCapture log;
        auto* g = GameObject::create("Crate");
        auto* t = g->addComponent<Thrower>();
        t->where = hook;
        auto* other = GameObject::create("Other")->addComponent<Counter>();
        frames(5);
        EXPECT_FALSE(t->enabled()) << hook;
        EXPECT_TRUE(t->failed()) << hook;
        EXPECT_EQ(other->updates, 5) << hook;
        std::string want =
            std::string("Thrower.") + hook + " on object \"Crate\" threw: bad " + hook;
        // Five frames but one line: a component left on would throw from its update in each of
        // them.
        EXPECT_EQ(log.count(want), 1) << hook;
        // Switched off for good: enabling it again does nothing.
        t->setEnabled(true);
        EXPECT_FALSE(t->enabled()) << hook;
    }
}

TEST_F(EngineTest, AThrowingAwakeOrOnEnableDisablesOnlyThatComponent) {
    for (const char* hook : {"awake", "onEnable"}) {
        reset();
        LogCapture log;
        auto* h = GameObject::create("Crate");
        Thrower* thrower = nullptr;
        {
            BuildScope scope;  // awake and onEnable wait for the scope's end
            thrower = h->addComponent<Thrower>();
            thrower->where = hook;
        }
        // Added to the same object after the failure, to show that only the component is switched
        // off and not its object.
        auto* other = h->addComponent<Counter>();
        frames(3);
        EXPECT_FALSE(thrower->enabled()) << hook;
        // A component that failed while being set up must not reach its first update.
        EXPECT_EQ(thrower->updates, 0) << hook;
        EXPECT_EQ(other->updates, 3) << hook;
        EXPECT_EQ(log.count(std::string("Thrower.") + hook + " on object \"Crate\" threw"), 1)
            << hook;
    }
}

TEST_F(EngineTest, AThrowingOnDisableOrOnDestroyDoesNotStopTheTeardown) {
    for (const char* hook : {"onDisable", "onDestroy"}) {
        reset();
        LogCapture log;
        auto* g = GameObject::create("Crate");
        auto* t = g->addComponent<Thrower>();
        t->where = hook;
        auto* other = GameObject::create("Other")->addComponent<Counter>();
        frames(1);
        // The Ref turns false once the object is gone, so it can be tested after the destroy, when
        // the plain pointer g must no longer be used.
        Ref<GameObject> ref(g);
        GameObject::destroy(g);
        frames(2);
        EXPECT_FALSE(ref) << hook;
        // One frame before the destroy and two after it make three.
        EXPECT_EQ(other->updates, 3) << hook;
        EXPECT_EQ(log.count(std::string("Thrower.") + hook + " on object \"Crate\" threw"), 1)
            << hook;
    }
}

TEST_F(EngineTest, AThrowingRoutineOrScheduledCallStopsAndItsComponentIsDisabled) {
    LogCapture log;
    // The two failures sit on separate components, because the first would switch off its
    // component and so hide the second.
    auto* a = GameObject::create("Routined")->addComponent<Thrower>();
    a->startRoutine("failLater", a->failLater());
    auto* b = GameObject::create("Scheduled")->addComponent<Thrower>();
    int calls = 0;
    b->invokeRepeating("tick", 0.05f, 0.05f, [&] {
        ++calls;
        throw std::logic_error("tick broke");
    });
    auto* other = GameObject::create("Other")->addComponent<Counter>();
    // Ten frames of 0.02 s make 0.2 s. The call first falls due at 0.05 s, in the third frame, and
    // would repeat at 0.10 and 0.15 s if the throw did not end it.
    frames(10);
    EXPECT_EQ(log.count("Thrower.routine failLater on object \"Routined\" threw: routine broke"),
              1);
    EXPECT_FALSE(a->enabled());
    EXPECT_FALSE(a->isRoutineRunning("failLater"));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(log.count("Thrower.scheduled call tick on object \"Scheduled\" threw: tick broke"),
              1);
    EXPECT_FALSE(b->enabled());
    EXPECT_FALSE(b->isInvoking("tick"));
    EXPECT_EQ(other->updates, 10);
}

TEST_F(EngineTest, SomethingThatIsNotAStdExceptionIsCaughtToo) {
    LogCapture log;
    struct Odd : Component {
        // An int has no what() to quote, so the log line carries a fixed text instead.
        void update() override { throw 42; }
    };
    auto* odd = GameObject::create("Odd")->addComponent<Odd>();
    frames(2);
    EXPECT_FALSE(odd->enabled());
    EXPECT_EQ(log.count("not a std::exception"), 1);
}
