#pragma once
// The video-ad service behind rewarded videos: initialise with the game id, ask whether a
// placement is ready, show it with a result handler. Results: failed 0, skipped 1, finished 2.
// Handlers always run on the main thread, never inside show().
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class VideoAdService {
  public:
    using ResultHandler = std::function<void(ShowResult)>;
    virtual ~VideoAdService() = default;

    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isInitialized() const = 0;
    virtual bool isReady(const std::string& placement) const = 0;
    virtual void show(const std::string& placement, ResultHandler onResult) = 0;

    // The process-wide service; the desktop one until the app or a test sets another.
    static VideoAdService& current();
    static void setCurrent(std::unique_ptr<VideoAdService> service);
};

// What a scripted service does with the next videos.
enum class ScriptedOutcome { Finished, Skipped, Failed, Unavailable };

// For tests and the automation runner: readiness and results are decided by the script.
class ScriptedVideoAdService : public VideoAdService {
  public:
    ScriptedOutcome outcome = ScriptedOutcome::Finished;
    std::string gameId;
    bool testMode = false;
    bool initialized = false;
    std::vector<std::string> shown;  // placements shown, in order

    void initialize(const std::string& id, bool test) override;
    bool isInitialized() const override { return initialized; }
    bool isReady(const std::string& placement) const override;
    void show(const std::string& placement, ResultHandler onResult) override;
};

}  // namespace engine
