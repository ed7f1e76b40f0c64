#include "platform/engine/Log.h"

#include <cstdio>
#include <deque>
#include <map>

namespace engine {
namespace {

constexpr size_t kHistoryMax = 4000;

struct LogState {
    LogLevel level = LogLevel::Info;
    bool toStderr = true;
    std::FILE* file = nullptr;
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
    std::vector<LogLine> history;
};

LogState& state() {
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

}  // namespace

void Log::write(LogLevel level, std::string_view category, std::string message) {
    auto& s = state();
    if (level < s.level) return;
    LogLine line{level, std::string(category), std::move(message)};
    if (s.toStderr) {
        std::fprintf(stderr, "[%s] %s: %s\n", levelName(level), line.category.c_str(),
                     line.message.c_str());
    }
    if (s.file) {
        std::fprintf(s.file, "[%s] %s: %s\n", levelName(level), line.category.c_str(),
                     line.message.c_str());
        std::fflush(s.file);
    }
    // Copy: a sink may remove itself while we iterate.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(line);
    if (s.history.size() >= kHistoryMax)
        s.history.erase(s.history.begin(), s.history.begin() + 500);
    s.history.push_back(std::move(line));
}

bool Log::openFile(const std::string& path) {
    closeFile();
    state().file = std::fopen(path.c_str(), "a");
    return state().file != nullptr;
}

void Log::closeFile() {
    if (state().file) std::fclose(state().file);
    state().file = nullptr;
}

void Log::setLevel(LogLevel level) {
    state().level = level;
}
void Log::setStderr(bool on) {
    state().toStderr = on;
}

int Log::addSink(Sink sink) {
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
    id_ = Log::addSink([this](const LogLine& l) { lines_.push_back(l); });
}
LogCapture::~LogCapture() {
    Log::removeSink(id_);
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (auto& l : lines_)
        if (l.message.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace engine
