/*
 * Checks what the engine does over time, namely routines, scheduled calls, tweens and audio, by
 * counting frames, and then seeded random numbers and events. A default frame lasts 0.02 s, so a
 * span becomes an exact count: 0.1 s is 5 frames and 1 s is 50. The routine and call tests run one
 * frame before starting anything, which is why expected frame numbers read 1 + n. Setting the time
 * scale to 0 separates what follows game time from what follows real time.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Event.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scheduler.h"

using namespace engine;

namespace {
// Each routine notes its label and the frame in which it got past its wait, so tests can check
// both order and timing.
struct Waiter : Component {
    std::vector<std::pair<std::string, long>> done;  // label, frame it finished
    Routine game(double s) {
        co_await wait(s);
        done.emplace_back("game", Time::frameCount());
    }
    Routine real(double s) {
        co_await waitRealtime(s);
        done.emplace_back("real", Time::frameCount());
    }
    Routine outer() {
        co_await inner();
        done.emplace_back("outer", Time::frameCount());
    }
    Routine inner() {
        co_await wait(0.1);
        done.emplace_back("inner", Time::frameCount());
    }
};
}  // namespace

TEST_F(EngineTest, GameTimeRoutinesStandStillAtScaleZeroWhileRealTimeOnesGoOn) {
    auto* w = GameObject::create("W")->addComponent<Waiter>();
    frames(1);
    w->startRoutine("game", w->game(1.0));
    w->startRoutine("real", w->real(1.0));
    // Set after both routines have started but before any frame passes, so the game-time wait has
    // used up none of its second.
    Time::setTimeScale(0);
    frames(100);
    ASSERT_EQ(w->done.size(), 1u);
    EXPECT_EQ(w->done[0].first, "real");
    EXPECT_EQ(w->done[0].second, 1 + 50);  // exactly 1 s of frames later
    Time::setTimeScale(1);
    // The 100 frozen frames counted for nothing: 49 frames bring the wait to 0.98 s, and the next
    // one completes it.
    frames(49);
    EXPECT_EQ(w->done.size(), 1u);
    frames(1);
    ASSERT_EQ(w->done.size(), 2u);
    EXPECT_EQ(w->done[1].first, "game");
}

TEST_F(EngineTest, NestedRoutinesRunTheChildFirst) {
    auto* w = GameObject::create("W")->addComponent<Waiter>();
    frames(1);
    w->startRoutine("outer", w->outer());
    frames(5);
    ASSERT_EQ(w->done.size(), 2u);
    EXPECT_EQ(w->done[0].first, "inner");
    EXPECT_EQ(w->done[1].first, "outer");
    // The outer routine resumes in the very frame its child ends, so nesting costs no extra frame.
    EXPECT_EQ(w->done[0].second, w->done[1].second);
    EXPECT_FALSE(w->isRoutineRunning("outer"));
}

TEST_F(EngineTest, StoppingARoutineByNameEndsOnlyThatOne) {
    auto* w = GameObject::create("W")->addComponent<Waiter>();
    frames(1);
    // Both run the same method and would record the same label; only the name given here tells
    // them apart.
    w->startRoutine("a", w->game(0.5));
    w->startRoutine("b", w->game(0.5));
    w->stopRoutine("a");
    frames(30);
    EXPECT_EQ(w->done.size(), 1u);
}

TEST_F(EngineTest, DestroyedOwnerEndsItsRoutineSafely) {
    auto* w = GameObject::create("W")->addComponent<Waiter>();
    frames(1);
    w->startRoutine("game", w->game(0.2));
    GameObject::destroy(&w->gameObject());
    // The wait would have ended after 10 frames, so 20 go well past the moment of resuming.
    frames(20);  // must not resume into freed memory (the sanitizers watch this)
    EXPECT_EQ(Scheduler::routineCount(), 0u);
}

TEST_F(EngineTest, ScheduledCallsFireOnceOnTheirFrameAndCanBeCancelled) {
    auto* c = GameObject::create("C")->addComponent<Component>();
    frames(1);
    long firedAt = -1;
    int kept = 0;
    c->invoke("ping", 0.1f, [&] { firedAt = Time::frameCount(); });
    c->invoke("gone", 0.1f, [&] { ++kept; });
    c->cancelInvoke("gone");
    EXPECT_TRUE(c->isInvoking("ping"));
    frames(20);
    EXPECT_EQ(firedAt, 1 + 5);
    EXPECT_EQ(kept, 0);
    EXPECT_FALSE(c->isInvoking("ping"));
    int reps = 0;
    c->invokeRepeating("rep", 0.0f, 0.1f, [&] { ++reps; });
    frames(50);
    // The last call falls due on the 50th frame itself, so a rounding error in the summed time
    // would leave only 10.
    EXPECT_EQ(reps, 11);  // at 0, 0.1, ... 1.0
}

TEST_F(EngineTest, TweensEndOnTargetAndCompleteOnTheirClock) {
    auto* g = GameObject::create("T");
    auto* r = GameObject::create("R");
    frames(1);
    long doneGame = -1, doneReal = -1;
    // OutBack overshoots its target before settling, so the final check on 5 shows that the tween
    // ends on the exact value.
    tween::moveLocalX(g, 5, 1.0f).setEase(Ease::OutBack).onComplete([&] {
        doneGame = Time::frameCount();
    });
    tween::scale(r, {2, 2, 2}, 0.5f).setRealtime().onComplete([&] {
        doneReal = Time::frameCount();
    });
    Time::setTimeScale(0);
    frames(30);
    // The real-time tween ignores the zero scale and ends after 0.5 s, 25 frames, while the other
    // has not moved.
    EXPECT_EQ(doneReal, 1 + 25);
    EXPECT_EQ(r->transform().localScale(), glm::vec3(2));
    EXPECT_EQ(doneGame, -1);
    EXPECT_EQ(g->transform().localPosition().x, 0);
    Time::setTimeScale(1);
    frames(49);
    EXPECT_EQ(doneGame, -1);
    frames(1);
    // The frozen stretch ended at frame 31; the full second of game time is counted from there.
    EXPECT_EQ(doneGame, 31 + 50);
    EXPECT_FLOAT_EQ(g->transform().localPosition().x, 5);
}

TEST_F(EngineTest, TweenOnADestroyedObjectEndsSilently) {
    auto* g = GameObject::create("T");
    bool completed = false;
    tween::move(g, {1, 1, 1}, 0.2f).onComplete([&] { completed = true; });
    GameObject::destroy(g);
    frames(20);
    EXPECT_FALSE(completed);
    // The tween must also leave the active list, not merely skip its callback.
    EXPECT_EQ(tween::activeCount(), 0);
}

TEST_F(EngineTest, AudioIsPlayingEndsAtTheClipLength) {
    auto* src = GameObject::create("S")->addComponent<AudioSource>();
    src->clip = std::make_shared<AudioClip>("beep", 0.5f);
    frames(1);
    src->play();
    // 24 frames are 0.48 s of a 0.5 s clip; the 25th reaches its end.
    frames(24);
    EXPECT_TRUE(src->isPlaying());
    frames(1);
    EXPECT_FALSE(src->isPlaying());
    src->loop = true;
    src->play();
    // Two seconds, four times the clip's length, so only looping can keep it playing.
    frames(100);
    EXPECT_TRUE(src->isPlaying());
    src->stop();
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(EngineTest, AudioHoldsItsPlaceWhileTheListenerIsPaused) {
    auto* src = GameObject::create("S")->addComponent<AudioSource>();
    src->clip = std::make_shared<AudioClip>("music", 1.0f);
    frames(1);
    src->play();
    frames(25);
    AudioListener::setPaused(true);
    frames(100);
    AudioListener::setPaused(false);
    EXPECT_NEAR(src->time(), 0.5, 1e-3);
    // Resuming from 0.5 s, these frames reach 0.98 s and the two after them 1.02 s, on either side
    // of the clip's end.
    frames(24);
    EXPECT_TRUE(src->isPlaying());
    frames(2);
    EXPECT_FALSE(src->isPlaying());
}

TEST(RandomTest, SameSeedSameDraws) {
    auto draw = [] {
        std::vector<float> v;
        for (int i = 0; i < 100; ++i) v.push_back(Random::range(0, 1000) + Random::value());
        return v;
    };
    Random::seed(42);
    auto a = draw();
    Random::seed(42);
    auto b = draw();
    Random::seed(43);
    auto c = draw();
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

TEST(RandomTest, IntegerRangeCoversBothEndsAndNeverTheUpperBound) {
    Random::seed(7);
    bool sawLow = false, sawHigh = false;
    // Only 3, 4, 5 and 6 can come up, so 2000 draws all but surely meet both ends, and the fixed
    // seed repeats the same draws on every run.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::range(3, 7);
        ASSERT_GE(v, 3);
        ASSERT_LT(v, 7);
        sawLow |= v == 3;
        sawHigh |= v == 6;
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // An empty range gives its lower bound.
    EXPECT_EQ(Random::range(5, 5), 5);
}

TEST(EventTest, RaisingWithNoListenerDoesNothingAndRemoveWorks) {
    Event<int> e;
    e.raise(1);
    int sum = 0;
    int id = e.add([&](int v) { sum += v; });
    e.add([&](int v) { sum += 10 * v; });
    e.raise(2);
    e.remove(id);
    e.raise(1);
    // raise(2) reaches both listeners, 2 + 20; after the removal raise(1) reaches only the second
    // and adds 10.
    EXPECT_EQ(sum, 2 + 20 + 10);
}
