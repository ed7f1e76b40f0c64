// A looped sound whose pitch follows something (an engine's revs) keeps its place in the clip
// when the pitch changes: the mixer follows the source's position, so a jump there is a click.
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"

using namespace engine;

TEST(AudioSourcePitch, ChangingThePitchOfAPlayingLoopKeepsItsPositionAndThenRunsAtTheNewRate) {
    EngineLoop::reset();
    auto* src = GameObject::create("Engine")->addComponent<AudioSource>();
    src->clip = std::make_shared<AudioClip>("tone", 100.0f);
    src->loop = true;
    src->play();
    for (int i = 0; i < 50; ++i) EngineLoop::frame(0.02);  // one second at rate 1
    struct Case {
        float pitch;
    };
    for (Case c : {Case{2.5f}, Case{0.6f}, Case{3.3f}}) {
        SCOPED_TRACE(c.pitch);
        float before = src->time();
        src->setPitch(c.pitch);
        EXPECT_NEAR(src->time(), before, 1e-4);
        EXPECT_FLOAT_EQ(src->pitch, c.pitch);
        for (int i = 0; i < 25; ++i) EngineLoop::frame(0.02);  // half a second
        EXPECT_NEAR(src->time() - before, 0.5f * c.pitch, 0.03f);
    }
    // A stopped source just takes the pitch for its next play.
    src->stop();
    src->setPitch(1.5f);
    EXPECT_FLOAT_EQ(src->pitch, 1.5f);
    EXPECT_FALSE(src->isPlaying());
    EngineLoop::reset();
}
