/*
 * Sends each log line that passes the level filter to stderr, the open file, the attached sinks
 * and then the history, in that order. One shared state object holds the settings, the file
 * handle, the sinks and the history, and the other methods read or change it. The file's size is
 * counted as lines are written, and passing the limit moves the file aside and starts a new one. A
 * capture object is a sink that registers itself for its own lifetime.
 */
#include "platform/engine/Log.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>

namespace engine {
namespace {

constexpr size_t kHistoryMax = 4000;

struct LogState {
    LogLevel level = LogLevel::Info;
    bool toStderr = true;
    std::FILE* file = nullptr;
    std::string filePath;
    long fileBytes = 0;
    long rotateBytes = Log::kRotateBytes;
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
    std::vector<LogLine> history;
};

LogState& state() {
    // Built on first use, so a line logged during another file's static initialisation still finds
    // a ready state.
    static LogState s;
    return s;
}

const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warn:
            return "warn";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

// Starts a new file once the current one is full; the full one becomes "<path>.1".
void rotateIfFull(LogState& s) {
    // The limit is tested after a line is written, so a file can pass it by part of one line, and
    // a line is never split across two files.
    if (!s.file || s.fileBytes < s.rotateBytes) return;
    std::fclose(s.file);
    std::error_code ec;
    // With the error code, a failed rename does not throw; the append mode below then continues
    // the same file.
    std::filesystem::rename(s.filePath, s.filePath + ".1", ec);
    s.file = std::fopen(s.filePath.c_str(), "ae");
    s.fileBytes = 0;
    // With no file and no path, later lines still reach stderr, sinks and history.
    if (!s.file) s.filePath.clear();
}

}  // namespace

void Log::write(LogLevel level, std::string_view category, std::string message) {
    // Start-up work on other threads (the sound device, the renderer's program builder) logs
    // too. Recursive: a sink may log.
    static std::recursive_mutex m;
    std::lock_guard<std::recursive_mutex> lock(m);
    auto& s = state();
    if (level < s.level) return;
    LogLine line{level, std::string(category), std::move(message)};
    if (s.toStderr) {
        std::fprintf(stderr, "[%s] %s: %s\n", levelName(level), line.category.c_str(),
                     line.message.c_str());
    }
    if (s.file) {
        const int n = std::fprintf(s.file, "[%s] %s: %s\n", levelName(level), line.category.c_str(),
                                   line.message.c_str());
        std::fflush(s.file);
        // fprintf returns a negative number on failure, which must not lower the count.
        if (n > 0) s.fileBytes += n;
        rotateIfFull(s);
    }
    // Copy: a sink may remove itself while we iterate.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(line);
    // Drops the oldest 500 at once, so the costly shift of the vector is rare: at 4000 lines it
    // falls to 3500, and the new line makes 3501.
    if (s.history.size() >= kHistoryMax)
        s.history.erase(s.history.begin(), s.history.begin() + 500);
    // Moved only now because the sinks read the line by reference. A line logged by a sink
    // therefore enters the history before the one that caused it.
    s.history.push_back(std::move(line));
}

bool Log::openFile(const std::string& path, long rotateBytes) {
    namespace fs = std::filesystem;
    closeFile();
    if (path.empty()) return false;
    std::error_code ec;
    const fs::path parent = fs::path(path).parent_path();
    if (!parent.empty()) fs::create_directories(parent, ec);
    const auto status = fs::status(path, ec);
    // Checked before opening, since opening a pipe could block; a path that does not exist yet
    // passes.
    if (fs::exists(status) && !fs::is_regular_file(status)) return false;
    auto& s = state();
    // Close-on-exec ("e"): a program the game starts never holds the log.
    s.file = std::fopen(path.c_str(), "ae");
    if (!s.file) return false;
    s.filePath = path;
    s.rotateBytes = rotateBytes > 0 ? rotateBytes : kRotateBytes;
    const auto size = fs::file_size(path, ec);
    // Appending keeps the old contents, so they count too, and a file already at the limit is
    // rotated before its first new line.
    s.fileBytes = ec ? 0 : static_cast<long>(size);
    rotateIfFull(s);
    return s.file != nullptr;
}

void Log::closeFile() {
    auto& s = state();
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.filePath.clear();
    s.fileBytes = 0;
}

const std::string& Log::filePath() {
    return state().filePath;
}

std::string Log::defaultPath() {
    std::string base;
    const char* xdg = std::getenv("XDG_STATE_HOME");
    // Relative values are invalid for XDG variables and are ignored.
    if (xdg && xdg[0] == '/') {
        base = xdg;
    } else {
        std::string home;
        const char* h = std::getenv("HOME");
        if (h && h[0] == '/') {
            home = h;
        } else if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && pw->pw_dir[0]) {
            home = pw->pw_dir;
        }
        if (home.empty()) return "";
        base = home + "/.local/state";
    }
    return (std::filesystem::path(base) / "ravelock" / "ravelock.log").string();
}

void Log::setLevel(LogLevel level) {
    state().level = level;
}
void Log::setStderr(bool on) {
    state().toStderr = on;
}

int Log::addSink(Sink sink) {
    // Ids start at 1 and are not reused; the map is ordered by id, so sinks run in the order they
    // were added.
    int id = state().nextSink++;
    state().sinks[id] = std::move(sink);
    return id;
}

void Log::removeSink(int id) {
    state().sinks.erase(id);
}

const std::vector<LogLine>& Log::history() {
    return state().history;
}

bool Log::historyContains(std::string_view text) {
    for (auto& l : state().history)
        if (l.message.find(text) != std::string::npos) return true;
    return false;
}

void Log::clearHistory() {
    state().history.clear();
}

LogCapture::LogCapture() {
    // The sink holds this object's address, which is why the destructor must remove it.
    id_ = Log::addSink([this](const LogLine& l) { lines_.push_back(l); });
}
LogCapture::~LogCapture() {
    Log::removeSink(id_);
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

// Counts matching lines, not occurrences: a line with the text twice adds one.
int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.message.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
