#pragma once
// Fetches a small file from the web (a promotion icon) without holding up the game: the answer
// arrives later, on the main thread, from inside a frame.
//
//   WebDownload::current().fetch(url, [](bool ok, const std::string& bytes) { ... });
//
// The desktop build has no web client: its fetches fail (with a log line). Tests and scripts
// install a ScriptedWebDownload that serves fixed bytes per address. What is fetched is data
// only: callers check it before use, and nothing fetched is ever run.
//
// Contract: main thread.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

class WebDownload {
  public:
    using Done = std::function<void(bool ok, const std::string& bytes)>;
    // Larger answers are cut off and count as failed.
    static constexpr size_t kMaxBytes = 4u << 20;

    virtual ~WebDownload();
    // Only http:// and https:// addresses are fetched; any other fails at once.
    virtual void fetch(const std::string& url, Done done) = 0;

    static WebDownload& current();
    // null goes back to the platform's own.
    static void setCurrent(std::unique_ptr<WebDownload> d);
    // Whether `url` is an address a download may go to: http:// or https:// in any case, with
    // nothing Address::unsafeCharacter names.
    static bool fetchable(const std::string& url);
};

// The desktop's: every fetch fails on the next frame.
class OfflineWebDownload : public WebDownload {
  public:
    void fetch(const std::string& url, Done done) override;
};

// Serves the bytes set per address on the next frame; an unknown address fails.
class ScriptedWebDownload : public WebDownload {
  public:
    void serve(std::string url, std::string bytes) { files_[std::move(url)] = std::move(bytes); }
    void fetch(const std::string& url, Done done) override;
    int fetches() const { return fetches_; }

  private:
    std::map<std::string, std::string> files_;
    int fetches_ = 0;
};

}  // namespace engine
