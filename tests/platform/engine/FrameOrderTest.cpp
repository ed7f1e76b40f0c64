/*
 * Fills one journal from systems, component hooks, a routine, a scheduled call and a posted task,
 * then compares it with the full expected order of a frame. A first frame uses up the component's
 * start hook and the journal is cleared, so only the second frame is judged. Work queued between
 * the two frames has to come out in its own phase of that second one.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/engine/MainThread.h"

using namespace engine;

// The order written in docs/frame_order.md, checked on one frame that has a fixed step.
TEST_F(EngineTest, OneFrameRunsEveryPhaseInTheDocumentedOrder) {
    auto& j = journal;
    std::vector<int> ids;
    ids.push_back(EngineLoop::addSystem(EngineLoop::Phase::Input, [&] { j.push_back("input"); }));
    ids.push_back(
        EngineLoop::addSystem(EngineLoop::Phase::PhysicsStep, [&] { j.push_back("physics"); }));
    ids.push_back(
        EngineLoop::addSystem(EngineLoop::Phase::Late, [&] { j.push_back("late systems"); }));
    ids.push_back(EngineLoop::addSystem(EngineLoop::Phase::Render, [&] { j.push_back("render"); }));
    ids.push_back(EngineLoop::addSystem(EngineLoop::Phase::EndOfFrame, [&] {
        j.push_back(SceneManager::find("Doomed") ? "end: doomed alive" : "end: doomed gone");
    }));

    struct Probe : Component {
        std::vector<std::string>* j;
        void start() override { j->push_back("start"); }
        void fixedUpdate() override { j->push_back("fixedUpdate"); }
        void update() override { j->push_back("update"); }
        void lateUpdate() override { j->push_back("lateUpdate"); }
        Routine r() {
            co_await nextFrame();
            j->push_back("routine");
        }
    };
    // The journal pointer must be set before the first frame, since every hook writes through it.
    auto* p = GameObject::create("Probe")->addComponent<Probe>();
    p->j = &j;
    frames(1);
    j.clear();
    MainThread::post([&] { j.push_back("posted"); });
    p->startRoutine("r", p->r());
    // With no delay the call is due in the very next frame, after the routine has resumed.
    p->invoke("call", 0.0f, [&] { j.push_back("scheduled call"); });
    GameObject::destroy(GameObject::create("Doomed"));
    frames(1);
    std::vector<std::string> want{"posted",       "input",   "fixedUpdate",     "physics",
                                  "update",       "routine", "scheduled call",  "lateUpdate",
                                  "late systems", "render",  "end: doomed gone"};
    EXPECT_EQ(j, want);
    // The systems capture this test's locals by reference, so they must not outlive it.
    for (int id : ids) EngineLoop::removeSystem(id);
}
