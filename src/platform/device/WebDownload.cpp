/*
 * Holds the process-wide downloader and carries out the offline and scripted kinds. Neither calls
 * `done` from inside fetch(): each posts it to MainThread, which EngineLoop::frame() drains first
 * thing, so a refused address answers as late as a served one.
 */
#include "platform/device/WebDownload.h"

#include "platform/device/Address.h"

#include "platform/engine/Log.h"
#include "platform/engine/MainThread.h"

namespace engine {
namespace {
std::unique_ptr<WebDownload>& slot() {
    static std::unique_ptr<WebDownload> d;
    return d;
}

std::string printable(const std::string& s) {
    return Address::printable(std::string_view(s).substr(0, 200));
}
}  // namespace

WebDownload::~WebDownload() = default;

WebDownload& WebDownload::current() {
    // Also rebuilds the default after setCurrent(nullptr) empties the slot. Replacing a downloader
    // destroys it, so don't keep this reference across setCurrent().
    if (!slot()) slot() = std::make_unique<OfflineWebDownload>();
    return *slot();
}

void WebDownload::setCurrent(std::unique_ptr<WebDownload> d) {
    slot() = std::move(d);
}

bool WebDownload::fetchable(const std::string& url) {
    if (!Address::hasScheme(url, "https://") && !Address::hasScheme(url, "http://")) return false;
    return Address::unsafeCharacter(url).empty();
}

void OfflineWebDownload::fetch(const std::string& url, Done done) {
    if (fetchable(url))
        logInfo("device", "no web downloads in this build; {} not fetched", printable(url));
    else
        logWarn("device", "refused to fetch '{}': only http:// and https:// addresses",
                printable(url));
    MainThread::post([done = std::move(done)] { done(false, {}); });
}

void ScriptedWebDownload::fetch(const std::string& url, Done done) {
    ++fetches_;
    // A file served under an address that fetchable() refuses still fails, though the call is
    // counted.
    auto it = fetchable(url) ? files_.find(url) : files_.end();
    if (it == files_.end()) {
        MainThread::post([done = std::move(done)] { done(false, {}); });
        return;
    }
    std::string bytes = it->second;
    // Exactly kMaxBytes still succeeds; one byte more gives false and an empty string.
    bool ok = bytes.size() <= kMaxBytes;
    if (!ok) bytes.clear();
    MainThread::post([done = std::move(done), ok, bytes = std::move(bytes)] { done(ok, bytes); });
}

}  // namespace engine
