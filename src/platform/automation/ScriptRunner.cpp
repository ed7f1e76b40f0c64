/*
 * Loads, checks and plays automation scripts. load() reads the file and hands its text to parse(),
 * which tokenizes each line and refuses the whole script at the first bad one; run() then carries
 * out the lines in order until one returns a reason. Plug-in commands and the frame driver are
 * held in function-local statics shared by the whole process, so plug-ins must be registered
 * before parse() or their lines are refused as unknown. Commands and checks use the helpers here
 * to find objects and read values.
 */
#include "platform/automation/ScriptRunner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "platform/automation/BuiltinCommands.h"
#include "platform/automation/ScriptNumber.h"
#include "platform/automation/ScriptSyntax.h"
#include "platform/device/Device.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/input/ScriptedInput.h"

namespace engine {
namespace {

constexpr double kFrame = 1.0 / 50.0;

// `check` may be empty, so refusal() tests it before the call.
struct PlugIn {
    ScriptRunner::Command run;
    ScriptRunner::Check check;
};

// Built on first use, so a command can be registered even while other static objects are still
// being set up.
std::map<std::string, PlugIn>& plugIns() {
    static std::map<std::string, PlugIn> c;
    return c;
}

// The pointer leads into the map and holds until clearCommands() empties it; registering other
// commands does not move it.
const PlugIn* plugIn(const std::string& command) {
    auto it = plugIns().find(command);
    return it == plugIns().end() ? nullptr : &it->second;
}

// A script's frame is a player's frame: the engine's, then the device's clock (toasts come and
// go), so what a script sees and checks is what a player would.
void playerFrame() {
    EngineLoop::frame(kFrame);
    Device::current().update(kFrame);
}

// Empty until setFrameDriver() gives one; runFrames() then falls back to playerFrame().
std::function<void()>& driver() {
    static std::function<void()> d;
    return d;
}

// Why a tokenized line cannot run ("" when it can): its command, its number of arguments, its
// numbers and, for a plug-in, the plug-in's own check.
std::string refusal(const ScriptLine& line) {
    const PlugIn* p = plugIn(line.command);
    if (!BuiltinCommands::find(line.command) && !p)
        return "unknown command '" + ScriptNumber::shown(line.command) + "'";
    // The count comes before the steps below because they read arguments by index. A bare `wait`
    // ends here with "takes 1 argument(s), got 0" and never reaches checkNumbers, which would read
    // args[0].
    auto [lo, hi] = ScriptSyntax::arity(line);
    if (line.args.size() < lo || line.args.size() > hi)
        return "'" + line.command + "' takes " +
               (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
               " argument(s), got " + std::to_string(line.args.size());
    if (std::string why = ScriptSyntax::checkNumbers(line); !why.empty()) return why;
    if (line.command == "expect" && !ScriptSyntax::isCheck(line.args[0]))
        return "unknown check '" + line.args[0] + "'";
    if (line.command == "stats" && line.args[0] != "reset")
        return "stats takes: reset, got '" + ScriptNumber::shown(line.args[0]) + "'";
    // Runs last, so a plug-in's check can rely on the argument count and number rules already
    // holding.
    if (p && p->check) return p->check(line);
    return "";
}

// Plug-ins are looked up first, so one registered under a built-in's name runs in its place. The
// count and number rules of ScriptSyntax go by name and still apply to it.
std::string runLine(const ScriptLine& l) {
    if (const PlugIn* p = plugIn(l.command)) return p->run(l);
    if (BuiltinCommands::Handler h = BuiltinCommands::find(l.command)) return h(l);
    return "unknown command '" + l.command + "'";
}

}  // namespace

std::optional<Script> ScriptRunner::parse(const std::string& file, const std::string& text,
                                          std::string& error) {
    Script script{file, {}};
    // Editors on some systems begin a UTF-8 file with a byte-order mark: it is not a command.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::istringstream in(text.rfind(kByteOrderMark, 0) == 0 ? text.substr(kByteOrderMark.size())
                                                             : text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counts blank and comment lines too, so that the number in a message is the one an editor
        // shows.
        ++number;
        // getline splits at '\n' only, so a file with CRLF line ends leaves a '\r' on each line.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        ScriptLine line;
        line.number = number;
        std::string why;
        if (ScriptSyntax::tokenize(raw, line, why)) {
            if (line.command.empty()) continue;
            why = refusal(line);
        }
        if (!why.empty()) {
            error = file + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        script.lines.push_back(std::move(line));
    }
    return script;
}

std::optional<Script> ScriptRunner::load(const std::string& path, std::string& error) {
    // Only a regular file of a sane size: a folder, a device or a pipe could be endless.
    constexpr std::uintmax_t kMaxBytes = 4u << 20;
    // With an error code these filesystem calls report trouble through it and do not throw.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = path + ": cannot read the script (no such file)";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = path + ": cannot read the script (not a regular file)";
        return std::nullopt;
    }
    // The limit is 4194304 bytes. A failed file_size gives the largest uintmax_t, so that case is
    // turned away here as well.
    if (std::filesystem::file_size(path, ec) > kMaxBytes) {
        error = path + ": the script is larger than " + std::to_string(kMaxBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream f(path);
    if (!f) {
        error = path + ": cannot read the script";
        return std::nullopt;
    }
    std::stringstream ss;
    ss << f.rdbuf();
    return parse(path, ss.str(), error);
}

void ScriptRunner::registerCommand(const std::string& name, Command cmd, Check check) {
    // A second registration under the same name replaces the first, its check included.
    plugIns()[name] = PlugIn{std::move(cmd), std::move(check)};
}
void ScriptRunner::clearCommands() {
    plugIns().clear();
}

void ScriptRunner::setFrameDriver(std::function<void()> d) {
    driver() = std::move(d);
}

void ScriptRunner::runFrames(int n) {
    // The driver is looked up anew each frame, so one set during a frame takes over from the next.
    // With n at 0 or below nothing advances.
    for (int i = 0; i < n; ++i) driver() ? driver()() : playerFrame();
}

// pathAt is the index of the slash. "Front Gate"/Lamp arrives as Front Gate/Lamp with 10: the
// first 10 characters go to find(), and the text from 11 on, Lamp, to findChild().
GameObject* ScriptRunner::resolveObject(const ScriptLine& line, size_t arg) {
    const std::string& name = line.args[arg];
    const size_t pathAt = arg < line.pathAt.size() ? line.pathAt[arg] : std::string::npos;
    if (pathAt == std::string::npos) return resolveObject(name, line.quoted[arg]);
    // A quoted first name is found whole (spaces, slashes and all); the children follow it.
    GameObject* g = SceneManager::find(std::string_view(name).substr(0, pathAt));
    return g ? g->findChild(std::string_view(name).substr(pathAt + 1)) : nullptr;
}

// Quotes switch off both special readings: #Player looks for the tag Player, while "#Player" is a
// name, and a slash in a quoted name is part of it.
GameObject* ScriptRunner::resolveObject(const std::string& name, bool quoted) {
    if (!quoted && !name.empty() && name[0] == '#')
        return SceneManager::findWithTag(name.substr(1));
    if (quoted) return SceneManager::find(name);
    return SceneManager::findPath(name);
}

std::optional<Value> ScriptRunner::parseValue(const std::string& token, bool quoted) {
    if (quoted) return Value(token);
    if (token == "true") return Value(true);
    if (token == "false") return Value(false);
    if (token == "none" || token == "null") return Value(std::monostate{});
    if (std::optional<double> d = ScriptNumber::finite(token)) {
        // The range is tested before the cast to int. So 5 and 1e3 become ints, 5.0 a float
        // because of its point, and 3000000000 a float because it is beyond int.
        if (std::floor(*d) == *d && *d >= std::numeric_limits<int>::min() &&
            *d <= std::numeric_limits<int>::max() && token.find('.') == std::string::npos)
            return Value(static_cast<int>(*d));
        if (auto f = ScriptNumber::toFloat(token)) return Value(*f);
    }
    return std::nullopt;
}

int ScriptRunner::run(const Script& script) {
    // Keys a script presses reach the game through the Input step, window or not.
    ScriptedInput::install();
    for (const auto& line : script.lines) {
        // The first reason returned ends the run, so later lines are not carried out; a script
        // with no lines returns 0.
        std::string why = runLine(line);
        if (!why.empty()) {
            // A huge argument is quoted only in part.
            constexpr size_t kMaxMessage = 300;
            if (why.size() > kMaxMessage) why = why.substr(0, kMaxMessage) + "...";
            std::fprintf(stderr, "%s:%d: %s\n", script.file.c_str(), line.number, why.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace engine
