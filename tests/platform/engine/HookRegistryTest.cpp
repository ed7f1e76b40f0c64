// The per-hook lists, the cached active flag and the pending starts and destroys: the cases where
// keeping lists instead of walking the tree could go wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "EngineFixture.h"
#include "platform/engine/HookRegistry.h"
#include "platform/engine/Ref.h"

using namespace engine;

namespace {

// Runs a callback from its update (once per frame), to act on the world mid-frame.
class Actor : public Component {
  public:
    std::function<void(Actor&)> onUpdate;
    void update() override {
        if (onUpdate) onUpdate(*this);
    }
};

}  // namespace

TEST_F(EngineTest, EnableDisableAndReEnableWithinOneFrame) {
    auto& j = journal;
    auto* a = GameObject::create("A");
    auto* actor = a->addComponent<Actor>();
    auto* b = GameObject::create("B")->addComponent<Recorder>(&j);
    frames(1);
    j.clear();
    // Off and on again before B's turn: B still updates this frame, and gets both hooks.
    actor->onUpdate = [b](Actor& self) {
        b->setEnabled(false);
        b->setEnabled(true);
        self.onUpdate = nullptr;
    };
    frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"B:fixedUpdate", "B:onDisable", "B:onEnable", "B:update",
                                           "B:lateUpdate"}));
    // Disabled during the frame: skipped from that moment; enabled again: back next frame.
    j.clear();
    actor->onUpdate = [b](Actor& self) {
        b->setEnabled(false);
        self.onUpdate = nullptr;
    };
    frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"B:fixedUpdate", "B:onDisable"}));
    j.clear();
    b->setEnabled(true);
    frames(1);
    EXPECT_EQ(
        j, (std::vector<std::string>{"B:onEnable", "B:fixedUpdate", "B:update", "B:lateUpdate"}));
}

TEST_F(EngineTest, AnObjectDeactivatedByItsOwnUpdateGetsNoLateUpdate) {
    auto& j = journal;
    auto* g = GameObject::create("A");
    auto* r = g->addComponent<Recorder>(&j);
    auto* actor = g->addComponent<Actor>();
    frames(1);
    j.clear();
    actor->onUpdate = [](Actor& self) { self.gameObject().setActive(false); };
    frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"A:fixedUpdate", "A:update", "A:onDisable"}));
    EXPECT_FALSE(g->activeInHierarchy());
    actor->onUpdate = nullptr;
    j.clear();
    frames(3);
    EXPECT_TRUE(j.empty());
    g->setActive(true);
    frames(1);
    EXPECT_EQ(r->count("onEnable"), 1);
    EXPECT_EQ(r->count("update"), 1);
    EXPECT_EQ(r->count("start"), 0);  // it had started before
}

TEST_F(EngineTest, AChildWaitingForItsStartStartsWhenItsParentComesBack) {
    auto& j = journal;
    auto* parent = GameObject::create("P");
    auto* child = GameObject::create("C", parent);
    child->addComponent<Recorder>(&j);  // awake and onEnable now, start at the next frame
    parent->setActive(false);
    frames(3);
    EXPECT_EQ(j, (std::vector<std::string>{"C:awake", "C:onEnable", "C:onDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    parent->setActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    frames(1);
    EXPECT_EQ(j,
              (std::vector<std::string>{"C:awake", "C:onEnable", "C:onDisable", "C:onEnable",
                                        "C:start", "C:fixedUpdate", "C:update", "C:lateUpdate"}));
}

TEST_F(EngineTest, AnObjectAndItsSiblingDestroyedInTheSameFrame) {
    auto& j = journal;
    auto* parent = GameObject::create("P");
    auto* a = GameObject::create("A", parent);
    auto* b = GameObject::create("B", parent);
    auto* c = GameObject::create("C", parent);
    a->addComponent<Recorder>(&j);
    b->addComponent<Recorder>(&j);
    c->addComponent<Recorder>(&j);
    auto* killer = GameObject::create("K")->addComponent<Actor>();
    frames(1);
    j.clear();
    Ref<GameObject> ra(a), rb(b), rc(c);
    killer->onUpdate = [a, b](Actor& self) {
        GameObject::destroy(a);
        GameObject::destroy(b);
        self.onUpdate = nullptr;
    };
    frames(1);
    for (const char* hook : {"A:onDisable", "A:onDestroy", "B:onDisable", "B:onDestroy"})
        EXPECT_EQ(std::count(j.begin(), j.end(), hook), 1) << hook;
    EXPECT_EQ(std::count(j.begin(), j.end(), "A:lateUpdate"), 0);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    ASSERT_TRUE(rc);
    EXPECT_EQ(parent->childCount(), 1);
    EXPECT_EQ(parent->child(0), c);
    // The survivor goes on updating; the destroyed pair got onDisable and onDestroy, once each.
    j.clear();
    frames(2);
    EXPECT_EQ(j, (std::vector<std::string>{"C:fixedUpdate", "C:update", "C:lateUpdate",
                                           "C:fixedUpdate", "C:update", "C:lateUpdate"}));
}

TEST_F(EngineTest, ReParentingUnderAnInactiveParentStopsHooksAndBackRestartsThem) {
    auto& j = journal;
    auto* hidden = GameObject::create("Hidden");
    hidden->setActive(false);
    auto* shown = GameObject::create("Shown");
    auto* g = GameObject::create("G", shown);
    auto* grandChild = GameObject::create("GC", g);
    auto* r = grandChild->addComponent<Recorder>(&j);
    frames(1);
    EXPECT_EQ(r->count("update"), 1);

    g->setParent(hidden);
    EXPECT_TRUE(g->activeSelf());
    EXPECT_FALSE(g->activeInHierarchy());
    EXPECT_FALSE(grandChild->activeInHierarchy());
    EXPECT_EQ(r->count("onDisable"), 1);
    frames(2);
    EXPECT_EQ(r->count("update"), 1);

    g->setParent(shown);
    EXPECT_TRUE(grandChild->activeInHierarchy());
    EXPECT_EQ(r->count("onEnable"), 2);
    frames(1);
    EXPECT_EQ(r->count("update"), 2);

    // Moved to the root of the scene: active again through no parent at all.
    hidden->setActive(true);
    g->setParent(hidden);
    hidden->setActive(false);
    g->setParent(nullptr);
    EXPECT_TRUE(grandChild->activeInHierarchy());
    frames(1);
    EXPECT_EQ(r->count("update"), 3);
}

TEST_F(EngineTest, AComponentAddedDuringAnotherUpdateRunsFromTheNextFrame) {
    auto& j = journal;
    auto* host = GameObject::create("H");
    auto* adder = GameObject::create("A")->addComponent<Actor>();
    frames(1);
    Recorder* added = nullptr;
    adder->onUpdate = [&](Actor& self) {
        // Added to an object earlier in scene order, whose update pass has already passed.
        added = host->addComponent<Recorder>(&j);
        self.onUpdate = nullptr;
    };
    frames(1);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(j, (std::vector<std::string>{"H:awake", "H:onEnable"}));
    frames(1);
    EXPECT_EQ(j, (std::vector<std::string>{"H:awake", "H:onEnable", "H:start", "H:fixedUpdate",
                                           "H:update", "H:lateUpdate"}));
}

TEST_F(EngineTest, HooksRunInSceneOrderWhateverTheOrderTheyJoinedIn) {
    std::vector<std::string> order;
    struct Named : Component {
        std::vector<std::string>* order;
        void update() override { order->push_back(gameObject().name()); }
    };
    auto* a = GameObject::create("A");
    auto* b = GameObject::create("B");
    auto* a1 = GameObject::create("A1", a);
    auto add = [&](GameObject* g) { g->addComponent<Named>()->order = &order; };
    add(b);
    add(a1);
    add(a);
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "A1", "B"}));
    // Re-parenting changes the scene order, and the lists follow.
    order.clear();
    a1->setParent(b);
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "A1"}));
    // Moved among its siblings: the same.
    order.clear();
    auto* b1 = GameObject::create("B1", b);
    add(b1);
    frames(1);
    order.clear();
    b1->setSiblingIndex(0);
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "B1", "A1"}));
    b1->setActive(false);
    // Disabled and enabled again: back in its place, not at the end.
    order.clear();
    a->getComponent<Named>()->setEnabled(false);
    frames(1);
    a->getComponent<Named>()->setEnabled(true);
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A1", "A", "B", "A1"}));
}

TEST_F(EngineTest, AQuietFrameWalksOnlyTheLists) {
    struct Ticker : Component {
        int n = 0;
        void update() override { ++n; }
    };
    auto* t = GameObject::create("T")->addComponent<Ticker>();
    for (int i = 0; i < 50; ++i) {
        auto* g = GameObject::create("Idle");
        g->setActive(i % 2 == 0);
        GameObject::create("Leaf", g);
    }
    frames(2);
    int64_t before = HookRegistry::rebuilds();
    frames(20);
    EXPECT_EQ(t->n, 22);
    EXPECT_EQ(HookRegistry::rebuilds(), before);
    // A change rebuilds once, then quiet again.
    GameObject::create("Late")->addComponent<Ticker>();
    frames(5);
    EXPECT_EQ(HookRegistry::rebuilds(), before + 1);
}

TEST_F(EngineTest, ActiveInHierarchyFollowsEveryChangeAbove) {
    auto* a = GameObject::create("A");
    auto* b = GameObject::create("B", a);
    auto* c = GameObject::create("C", b);
    auto* d = GameObject::create("D", c);
    c->setActive(false);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_FALSE(d->activeInHierarchy());
    a->setActive(false);
    c->setActive(true);  // still under an inactive root
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_FALSE(d->activeInHierarchy());
    a->setActive(true);
    EXPECT_TRUE(d->activeInHierarchy());
    // An object created under an inactive parent starts inactive in the hierarchy.
    b->setActive(false);
    auto* e = GameObject::create("E", c);
    EXPECT_TRUE(e->activeSelf());
    EXPECT_FALSE(e->activeInHierarchy());
    // Moving to another scene's root (kept over loads) keeps the flag right.
    b->setActive(true);
    d->setActive(false);
    SceneManager::dontDestroyOnLoad(d);
    EXPECT_EQ(d->parent(), c);  // only roots move
    SceneManager::dontDestroyOnLoad(a);
    EXPECT_TRUE(e->activeInHierarchy());
    EXPECT_FALSE(d->activeInHierarchy());
}

// Components that join in one frame start in scene order (objects depth-first, an object's own
// components in the order they were added), whatever order they were added in: outside a frame,
// during an update, and from a start hook, which the same frame's second start pass takes up.
TEST_F(EngineTest, ComponentsAddedInOneFrameStartInSceneOrder) {
    std::vector<std::string> starts;
    struct Starter : Component {
        std::vector<std::string>* starts = nullptr;
        std::string label;
        std::function<void()> onStart;
        void start() override {
            starts->push_back(label);
            if (onStart) onStart();
        }
    };
    auto add = [&](GameObject* g, const std::string& label) {
        auto* s = g->addComponent<Starter>();
        s->starts = &starts;
        s->label = label;
        return s;
    };
    using Order = std::vector<std::string>;
    // A, its children A1 (with A1a below it) and A2, then B.
    auto* a = GameObject::create("A");
    auto* a1 = GameObject::create("A1", a);
    auto* a1a = GameObject::create("A1a", a1);
    auto* a2 = GameObject::create("A2", a);
    auto* b = GameObject::create("B");
    add(b, "B");
    add(a2, "A2");
    add(a1a, "A1a");
    add(a, "A");
    add(a1, "A1");
    add(a, "A'");  // a second one on A: after its first
    frames(1);
    EXPECT_EQ(starts, (Order{"A", "A'", "A1", "A1a", "A2", "B"}));

    // Added from an update, last in scene order first; one moved before its start.
    starts.clear();
    auto* c = GameObject::create("C");
    auto* adder = GameObject::create("Adder")->addComponent<Actor>();
    frames(1);
    adder->onUpdate = [&](Actor& self) {
        add(c, "C");
        add(a2, "A2+");
        add(b, "B+");
        add(a1a, "A1a+");
        a1a->setParent(b);  // now below B
        self.onUpdate = nullptr;
    };
    frames(1);
    EXPECT_TRUE(starts.empty()) << "they start in the next frame";
    frames(1);
    EXPECT_EQ(starts, (Order{"A2+", "B+", "A1a+", "C"}));

    // Added from start hooks, in reverse: the same frame's second pass starts them in order.
    starts.clear();
    auto* d = GameObject::create("D");
    auto* e = GameObject::create("E");
    Starter* first = add(d, "D");
    first->onStart = [&] {
        add(e, "E+");
        add(d, "D+");
        add(a, "A+");
    };
    frames(1);
    EXPECT_EQ(starts, (Order{"D", "A+", "D+", "E+"}));
}
