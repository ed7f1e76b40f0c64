/*
 * Holds the one service the game talks to, and the scripted one that replays a chosen outcome. The
 * slot is filled on first use unless setCurrent came earlier.
 */
#include "platform/ads/VideoAdService.h"

#include "platform/ads/DesktopVideoAdService.h"
#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"

namespace engine {
namespace {
std::unique_ptr<VideoAdService>& slot() {
    static std::unique_ptr<VideoAdService> s;
    return s;
}
}  // namespace

VideoAdService& VideoAdService::current() {
    // Also runs after setCurrent was given null, so callers always get a service.
    if (!slot()) slot() = std::make_unique<DesktopVideoAdService>();
    return *slot();
}

void VideoAdService::setCurrent(std::unique_ptr<VideoAdService> s) {
    // Destroys the previous service, so references taken from current() before this must not be
    // kept.
    slot() = std::move(s);
}

void ScriptedVideoAdService::initialize(const std::string& id, bool test) {
    gameId = id;
    testMode = test;
    initialized = true;
}

bool ScriptedVideoAdService::isReady(const std::string&) const {
    // Depends on the outcome alone; initialize is not required.
    return outcome != ScriptedOutcome::Unavailable;
}

void ScriptedVideoAdService::show(const std::string& placement, ResultHandler onResult) {
    shown.push_back(placement);
    // Unavailable ends as Failed too.
    ShowResult r = outcome == ScriptedOutcome::Finished  ? ShowResult::Finished
                   : outcome == ScriptedOutcome::Skipped ? ShowResult::Skipped
                                                         : ShowResult::Failed;
    logInfo("ads", "video {} ends {}", placement, static_cast<int>(r));
    // Like a real service, the result comes back later, on the main thread.
    MainThread::post([onResult, r] {
        if (onResult) onResult(r);
    });
}

}  // namespace engine
