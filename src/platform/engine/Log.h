#pragma once
// Game-wide log. Lines carry a category ("store", "scene", "ads"...) and go to stderr, to the
// log file once one is opened, to every attached sink (tests capture lines this way) and to a
// bounded in-memory history that the automation runner's `expect log` reads.
//
// Contract: callable from the main thread only; formatting uses fmt syntax ("{}").
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Info, Warn, Error };

struct LogLine {
    LogLevel level;
    std::string category;
    std::string message;
};

class Log {
  public:
    using Sink = std::function<void(const LogLine&)>;

    static void write(LogLevel level, std::string_view category, std::string message);

    // A log file past this size is renamed to "<path>.1" (replacing the older one) and a new one
    // begins, so the log never grows without bound.
    static constexpr long kRotateBytes = 1 << 20;

    // Opens (appends to) a log file in addition to stderr, creating its folder. Returns false if
    // it cannot be opened, or the path is not a regular file (a device, a folder).
    static bool openFile(const std::string& path, long rotateBytes = kRotateBytes);
    static void closeFile();
    // The file the log is open on; empty when none is.
    static const std::string& filePath();
    // Where the game's log goes: $XDG_STATE_HOME/ravelock/ravelock.log, or
    // ~/.local/state/ravelock/ravelock.log when XDG_STATE_HOME is unset, empty or relative.
    // Empty when no home directory can be found.
    static std::string defaultPath();
    // Lines below this level are dropped everywhere (default Info; Debug with --verbose).
    static void setLevel(LogLevel level);
    // Silences stderr (tests use it to keep output short); sinks and history still get lines.
    static void setStderr(bool on);

    static int addSink(Sink sink);
    static void removeSink(int id);

    // Last lines written (at most a few thousand), oldest first.
    static const std::vector<LogLine>& history();
    static bool historyContains(std::string_view text);
    static void clearHistory();
};

// Collects every line written while it lives. Used by tests.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<LogLine>& lines() const { return lines_; }
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;

  private:
    int id_;
    std::vector<LogLine> lines_;
};

template <class... Args>
void logInfo(std::string_view category, fmt::format_string<Args...> f, Args&&... args) {
    Log::write(LogLevel::Info, category, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void logWarn(std::string_view category, fmt::format_string<Args...> f, Args&&... args) {
    Log::write(LogLevel::Warn, category, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void logError(std::string_view category, fmt::format_string<Args...> f, Args&&... args) {
    Log::write(LogLevel::Error, category, fmt::format(f, std::forward<Args>(args)...));
}
template <class... Args>
void logDebug(std::string_view category, fmt::format_string<Args...> f, Args&&... args) {
    Log::write(LogLevel::Debug, category, fmt::format(f, std::forward<Args>(args)...));
}

}  // namespace engine
