/*
 * Turns script text into checked lines and plays them one after another against the loaded scenes.
 * parse() settles the command name, argument count and numbers of a line, and runLine() relies on
 * that when it indexes arguments, so run() should get scripts that came through parse() or load().
 * Time passes only through runFrames(), which calls the shared frame driver. Commands registered
 * by other code sit in a shared table that both parsing and running consult, so they must be
 * registered before the script is parsed and stay there until it has run. An empty string means
 * success throughout, and the first other result ends the run.
 */
#include "platform/automation/ScriptRunner.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "platform/ads/VideoAdService.h"
#include "platform/automation/PlayerActions.h"
#include "platform/automation/ScriptNumber.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/input/ScriptedInput.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"

namespace engine {
namespace {

// The wait and until commands turn seconds into frames with a literal 50, so a change of this step
// must be made there as well.
constexpr double kFrame = 1.0 / 50.0;
// Slack for numbers that went through a float: 0.1 held as a float is not equal to 0.1 held as a
// double.
constexpr double kTolerance = 0.001;

// The table is built on first use, so code that registers a command during static initialization
// finds it ready.
std::map<std::string, ScriptRunner::Command>& commands() {
    static std::map<std::string, ScriptRunner::Command> c;
    return c;
}

// Returned by reference so that setFrameDriver() can replace the function in place; until then a
// frame is one EngineLoop step of kFrame seconds.
std::function<void()>& driver() {
    static std::function<void()> d = [] { EngineLoop::frame(kFrame); };
    return d;
}

// Commands the runner knows; those marked later come from other parts of the engine layer.
const std::set<std::string>& knownCommands() {
    // A name listed here passes parse() even with no handler behind it. "drive", "teleport" and
    // "screenshot" then fail only when their line is run.
    static const std::set<std::string> k{"load",   "wait", "frames",     "click", "call",
                                         "set",    "ad",   "drive",      "key",   "teleport",
                                         "expect", "dump", "screenshot", "until"};
    return k;
}

// Splits a line into words and double-quoted texts (\n, \" and \\ inside quotes).
bool tokenize(const std::string& line, ScriptLine& out, std::string& err) {
    // Collects every word in `args` first and takes the command off the front at the end. A blank
    // or comment line succeeds with an empty command, which parse() skips.
    size_t i = 0, n = line.size();
    while (i < n) {
        if (std::isspace(static_cast<unsigned char>(line[i]))) {
            ++i;
            continue;
        }
        // A comment is a line that starts with '#', or a '#' standing alone after a command;
        // '#' glued to a word is an object tag ("teleport #Player 0 5 0").
        if (line[i] == '#' && (out.args.empty() || i + 1 >= n ||
                               std::isspace(static_cast<unsigned char>(line[i + 1]))))
            break;
        if (line[i] == '"') {
            std::string s;
            ++i;
            bool closed = false;
            while (i < n) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                // After a backslash, n and t become a newline and a tab, and any other character
                // stands for itself, which is how \" puts a quote in the text without closing it.
                if (c == '\\' && i < n) {
                    char e = line[i++];
                    s += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    s += c;
                }
            }
            if (!closed) {
                err = "unterminated text (a \" is missing)";
                return false;
            }
            out.args.push_back(s);
            out.quoted.push_back(true);
            continue;
        }
        // A bare word runs to the next blank, so a quote inside it is an ordinary character: a"b
        // is one word, while "a"b gives two arguments, a quoted and a bare one.
        size_t j = i;
        while (j < n && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
        out.args.push_back(line.substr(i, j - i));
        out.quoted.push_back(false);
        i = j;
    }
    // Both vectors lose their first entry together, so `quoted[i]` keeps describing `args[i]`.
    // From here on `args[0]` is the first argument after the command.
    if (!out.args.empty()) {
        out.command = out.args.front();
        out.args.erase(out.args.begin());
        out.quoted.erase(out.quoted.begin());
    }
    return true;
}

// How many arguments each command takes (min, max).
std::pair<size_t, size_t> arity(const std::string& cmd, const ScriptLine& l) {
    // Names not listed here, such as commands registered by other code, fall through to 0 to 99
    // arguments. A handler registered under a built-in name is still held to the built-in count.
    if (cmd == "load" || cmd == "wait" || cmd == "frames" || cmd == "click" || cmd == "ad")
        return {1, 1};
    if (cmd == "call" || cmd == "key") return {1, 2};
    if (cmd == "set") return {2, 2};
    if (cmd == "drive") return {1, 2};
    if (cmd == "teleport") return {2, 4};
    if (cmd == "dump") return {0, 0};
    if (cmd == "screenshot") return {1, 1};
    if (cmd == "until") return {4, 4};
    if (cmd == "expect") {
        // The count depends on the kind of check and includes it: "expect store KEY VALUE" has 3.
        // A lone "expect" is given {1, 1}, so it is refused before anything reads `args[0]`.
        if (l.args.empty()) return {1, 1};
        const std::string& what = l.args[0];
        if (what == "store" || what == "text" || what == "active" || what == "field") return {3, 3};
        if (what == "scene" || what == "timescale" || what == "log" || what == "visible")
            return {2, 2};
        // An unknown kind gets a wide range so that parse() can go on to report it as an unknown
        // check and not as a wrong argument count.
        return {1, 99};
    }
    return {0, 99};
}

// `out` is left untouched when the text is not a finite number.
bool parseNumber(const std::string& s, double& out) {
    std::optional<double> d = ScriptNumber::finite(s);
    if (d) out = *d;
    return d.has_value();
}

// The numbers a line carries, checked before the script runs: "" or why the line is refused.
std::string checkNumbers(const ScriptLine& line) {
    // Needs the argument count checked first, since it reads `a[0]` directly. The numbers returned
    // by inRange() are dropped and only `error` counts. runLine() calls this again before it
    // converts a number, so the casts there stay in range.
    constexpr double kIntMin = std::numeric_limits<int>::min();
    constexpr double kIntMax = std::numeric_limits<int>::max();
    const auto& a = line.args;
    const std::string& cmd = line.command;
    std::string error;
    if (cmd == "wait")
        ScriptNumber::inRange(a[0], 0, ScriptNumber::kMaxSeconds, false, "'wait'", error);
    else if (cmd == "frames")
        ScriptNumber::inRange(a[0], 0, ScriptNumber::kMaxFrames, true, "'frames'", error);
    else if (cmd == "until" && a.size() == 4)
        ScriptNumber::inRange(a[3], 0, ScriptNumber::kMaxSeconds, false, "'until'", error);
    else if (cmd == "load" && !line.quoted[0] && ScriptNumber::finite(a[0]))
        ScriptNumber::inRange(a[0], 0, kIntMax, true, "'load' by build index", error);
    else if (cmd == "set" && a.size() == 2 && !line.quoted[1]) {
        // A whole number without a point is stored as an integer, anything else as a float.
        std::optional<double> d = ScriptNumber::finite(a[1]);
        // "5" and "1e3" count as integers, "5.0" and "0.5" as floats. So 3000000000 is refused
        // because it does not fit an int, while 3000000000.0 passes as a float.
        if (!d)
            error = "'set' needs a number or a text in double quotes, got '" +
                    ScriptNumber::shown(a[1]) + "'";
        else if (std::floor(*d) == *d && a[1].find('.') == std::string::npos)
            ScriptNumber::inRange(a[1], kIntMin, kIntMax, true, "'set' of an integer", error);
        else if (!ScriptNumber::toFloat(a[1]))
            error =
                "'set' needs a number a float can hold, got '" + ScriptNumber::shown(a[1]) + "'";
    }
    return error;
}

// Puts a text back into script form for messages; newlines are escaped so that the report stays on
// one line.
std::string quote(const std::string& s) {
    std::string o = "\"";
    for (char c : s) {
        if (c == '\n')
            o += "\\n";
        else if (c == '"')
            o += "\\\"";
        else
            o += c;
    }
    return o + "\"";
}

// Quotes keep the text "5" apart from the number 5 in a failure message.
std::string valueText(const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return quote(*s);
    return toString(v);
}

// Numbers are compared first and across types, so an expected 1 matches a float of 1.0005.
// Otherwise the expected value decides what may match.
bool valuesMatch(const Value& expected, const Value& actual) {
    auto a = asNumber(actual), e = asNumber(expected);
    if (a && e) return std::abs(*a - *e) <= kTolerance;
    if (auto* es = std::get_if<std::string>(&expected)) {
        if (auto* as = std::get_if<std::string>(&actual)) return *es == *as;
        // An object reference can be checked by the object's name; a null reference matches no
        // text.
        if (auto* ag = std::get_if<GameObject*>(&actual)) return *ag && (*ag)->name() == *es;
        return false;
    }
    // "none" matches both an empty value and an object reference that is null.
    if (std::holds_alternative<std::monostate>(expected))
        return std::holds_alternative<std::monostate>(actual) ||
               (std::holds_alternative<GameObject*>(actual) && !std::get<GameObject*>(actual));
    return false;
}

std::string notAvailable(const std::string& cmd) {
    return "'" + cmd + "' is not available yet in this build";
}

// Describes an object and, by recursion, its children. The depth of the calls follows the depth of
// the hierarchy.
nlohmann::json objectJson(GameObject& g) {
    nlohmann::json o;
    o["name"] = g.name();
    o["tag"] = g.tag();
    o["active"] = g.activeSelf();
    auto p = g.transform().position();
    o["position"] = {p.x, p.y, p.z};
    nlohmann::json comps = nlohmann::json::array();
    for (auto& c : g.components()) {
        nlohmann::json cj;
        cj["type"] = std::string(c->typeName());
        nlohmann::json fields = nlohmann::json::object();
        // Each getter is called here, so the dump shows the values of this moment.
        for (auto& [name, get] : c->fields()) {
            Value v = get();
            if (auto* b = std::get_if<bool>(&v))
                fields[name] = *b;
            else if (auto* i = std::get_if<int>(&v))
                fields[name] = *i;
            else if (auto* f = std::get_if<float>(&v))
                fields[name] = *f;
            else if (auto* s = std::get_if<std::string>(&v))
                fields[name] = *s;
            else if (auto* go = std::get_if<GameObject*>(&v))
                fields[name] = *go ? nlohmann::json((*go)->name()) : nlohmann::json(nullptr);
            else
                fields[name] = nullptr;
        }
        // Empty parts are left out: a component without fields shows only its type, and an object
        // without components or children has no such key.
        if (!fields.empty()) cj["fields"] = fields;
        comps.push_back(cj);
    }
    if (!comps.empty()) o["components"] = comps;
    if (g.childCount() > 0) {
        nlohmann::json kids = nlohmann::json::array();
        for (auto& ch : g.children()) kids.push_back(objectJson(*ch));
        o["children"] = kids;
    }
    return o;
}

}  // namespace

// Stops at the first bad line and returns no script at all, so a mistake on the last line keeps
// the first from running.
std::optional<Script> ScriptRunner::parse(const std::string& file, const std::string& text,
                                          std::string& error) {
    Script script{file, {}};
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, so the number matches what an editor shows.
        ++number;
        // getline removes only the '\n'; in a file with CRLF endings the '\r' would stay and could
        // end up in a message or after a closing quote.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        ScriptLine line;
        line.number = number;
        std::string err;
        if (!tokenize(raw, line, err)) {
            error = file + ":" + std::to_string(number) + ": " + err;
            return std::nullopt;
        }
        if (line.command.empty()) continue;
        if (!knownCommands().count(line.command) && !commands().count(line.command)) {
            error = file + ":" + std::to_string(number) + ": unknown command '" +
                    ScriptNumber::shown(line.command) + "'";
            return std::nullopt;
        }
        auto [lo, hi] = arity(line.command, line);
        if (line.args.size() < lo || line.args.size() > hi) {
            error =
                file + ":" + std::to_string(number) + ": '" + line.command + "' takes " +
                (lo == hi ? std::to_string(lo) : std::to_string(lo) + " to " + std::to_string(hi)) +
                " argument(s), got " + std::to_string(line.args.size());
            return std::nullopt;
        }
        if (std::string why = checkNumbers(line); !why.empty()) {
            error = file + ":" + std::to_string(number) + ": " + why;
            return std::nullopt;
        }
        // `args[0]` exists here because arity() asks for at least one argument. A new kind of
        // check has to be added to this set, to arity() and to runLine().
        if (line.command == "expect") {
            static const std::set<std::string> kinds{"store", "text",      "active", "field",
                                                     "scene", "timescale", "log",    "visible"};
            if (!kinds.count(line.args[0])) {
                error =
                    file + ":" + std::to_string(number) + ": unknown check '" + line.args[0] + "'";
                return std::nullopt;
            }
        }
        script.lines.push_back(std::move(line));
    }
    return script;
}

std::optional<Script> ScriptRunner::load(const std::string& path, std::string& error) {
    // Only a regular file of a sane size: a folder, a device or a pipe could be endless.
    constexpr std::uintmax_t kMaxBytes = 4u << 20;
    std::error_code ec;
    // status() follows symbolic links, so a link to a regular file is accepted.
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) {
        error = path + ": cannot read the script (no such file)";
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(status)) {
        error = path + ": cannot read the script (not a regular file)";
        return std::nullopt;
    }
    // On failure file_size() returns the largest uintmax_t, so a file whose size cannot be read is
    // refused here as well. A file of exactly 4194304 bytes still passes.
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

// A second registration under the same name replaces the first. runLine() looks here before its
// own commands, so a handler may also take over a built-in name.
void ScriptRunner::registerCommand(const std::string& name, Command cmd) {
    commands()[name] = std::move(cmd);
}
void ScriptRunner::clearCommands() {
    commands().clear();
}

// The driver must hold a callable function: an empty one makes the next frame throw
// std::bad_function_call.
void ScriptRunner::setFrameDriver(std::function<void()> d) {
    driver() = std::move(d);
}

// Zero or a negative count runs no frame.
void ScriptRunner::runFrames(int n) {
    for (int i = 0; i < n; ++i) driver()();
}

// The spelling picks the lookup: bare #Player searches for the tag "Player", a quoted text is
// searched as a name even if it starts with '#', and any other bare word is taken as a path.
GameObject* ScriptRunner::resolveObject(const std::string& name, bool quoted) {
    if (!quoted && !name.empty() && name[0] == '#')
        return SceneManager::findWithTag(name.substr(1));
    if (quoted) return SceneManager::find(name);
    return SceneManager::findPath(name);
}

// Quoting wins over everything, so "true" in quotes is a text. A bare word that is neither a
// keyword nor a number gives nothing, so texts have to be quoted.
std::optional<Value> ScriptRunner::parseValue(const std::string& token, bool quoted) {
    if (quoted) return Value(token);
    if (token == "true") return Value(true);
    if (token == "false") return Value(false);
    if (token == "none" || token == "null") return Value(std::monostate{});
    double d;
    if (parseNumber(token, d)) {
        // The range is tested before the cast, which would be undefined for a larger number. "5"
        // becomes an int and "5.0" a float; 3000000000 falls through to a float, and 1e39 fits
        // neither and gives nothing.
        if (std::floor(d) == d && d >= std::numeric_limits<int>::min() &&
            d <= std::numeric_limits<int>::max() && token.find('.') == std::string::npos)
            return Value(static_cast<int>(d));
        if (auto f = ScriptNumber::toFloat(token)) return Value(*f);
    }
    return std::nullopt;
}

// Collects the stored settings, the object trees of all loaded scenes and the clock into one JSON
// text, indented by one space.
std::string ScriptRunner::dumpJson() {
    nlohmann::json root;
    nlohmann::json store = nlohmann::json::object();
    for (auto& e : SettingsStore::global().entries()) {
        switch (e.type) {
            case SettingsStore::Type::Int:
                store[e.key] = e.intValue;
                break;
            case SettingsStore::Type::Float:
                store[e.key] = e.floatValue;
                break;
            case SettingsStore::Type::String:
                store[e.key] = e.stringValue;
                break;
        }
    }
    root["store"] = store;
    nlohmann::json scenes = nlohmann::json::array();
    for (Scene* s : SceneManager::loadedScenes()) {
        nlohmann::json sj;
        sj["name"] = s->name();
        sj["buildIndex"] = s->buildIndex();
        nlohmann::json objs = nlohmann::json::array();
        for (auto& r : s->roots()) objs.push_back(objectJson(*r));
        sj["objects"] = objs;
        scenes.push_back(sj);
    }
    root["scenes"] = scenes;
    root["timeScale"] = Time::timeScale();
    root["time"] = Time::time();
    return root.dump(1);
}

namespace {

std::string runLine(const ScriptLine& l) {
    const auto& a = l.args;
    // Registered handlers come first, which lets them replace the built-in commands below.
    if (auto it = commands().find(l.command); it != commands().end()) return it->second(l);

    if (l.command == "load") {
        std::string why;
        std::optional<double> idx;
        // A bare number is a build index and a quoted one a scene name, so "3" in quotes looks for
        // a scene called 3. A bare 1.5 is refused and not tried as a name.
        if (!l.quoted[0] && ScriptNumber::finite(a[0])) {
            idx = ScriptNumber::inRange(a[0], 0, std::numeric_limits<int>::max(), true,
                                        "'load' by build index", why);
            if (!idx) return why;
        }
        bool ok =
            idx ? SceneManager::loadScene(static_cast<int>(*idx)) : SceneManager::loadScene(a[0]);
        if (!ok) return "no scene '" + ScriptNumber::shown(a[0]) + "' in the build";
        // The load happens at the end of the next frame.
        ScriptRunner::runFrames(1);
        return "";
    }
    if (l.command == "wait") {
        if (std::string why = checkNumbers(l); !why.empty()) return why;
        double s = *ScriptNumber::finite(a[0]);
        // Rounded to the nearest frame: 0.5 s is 25 frames, 0.01 s is 1 and 0.009 s is none. The
        // longest wait, 86400 s, is 4320000 frames and fits an int.
        ScriptRunner::runFrames(static_cast<int>(std::llround(s * 50.0)));
        return "";
    }
    if (l.command == "frames") {
        if (std::string why = checkNumbers(l); !why.empty()) return why;
        double n = *ScriptNumber::finite(a[0]);
        ScriptRunner::runFrames(static_cast<int>(n));
        return "";
    }
    if (l.command == "click") return PlayerActions::click(l);
    if (l.command == "key") return PlayerActions::key(l);
    if (l.command == "call") {
        // Split at the first dot; any later dot stays in the operation name.
        auto dot = a[0].find('.');
        if (dot == std::string::npos) return "call needs TYPE.OPERATION, got " + a[0];
        std::string type = a[0].substr(0, dot), op = a[0].substr(dot + 1);
        Component* c = SceneManager::findComponentByTypeName(type);
        if (!c) return "no live " + type;
        Value arg;
        if (a.size() > 1) {
            // A bare argument is looked up as an object only if the operation declares an object
            // argument. In other cases, including an operation that was not found, it is read as a
            // plain value.
            if (!l.quoted[1] && c->findOperation(op) &&
                c->findOperation(op)->arg == Operation::Arg::Object) {
                GameObject* g = ScriptRunner::resolveObject(a[1], false);
                if (!g) return "no object " + a[1];
                arg = g;
            } else {
                auto v = ScriptRunner::parseValue(a[1], l.quoted[1]);
                if (!v) return "cannot read the argument '" + a[1] + "'";
                arg = *v;
            }
        }
        std::string err;
        if (!c->callOperation(op, arg, &err)) return err;
        return "";
    }
    if (l.command == "set") {
        auto& store = SettingsStore::global();
        // Quotes decide the stored type: "5" in quotes is saved as a string, a bare 5 as an
        // integer.
        if (l.quoted[1]) {
            store.setString(a[0], a[1]);
            return "";
        }
        if (std::string why = checkNumbers(l); !why.empty()) return why;
        double d = *ScriptNumber::finite(a[1]);
        // This is the same test as in checkNumbers(), which checked the int or float range on that
        // basis. If the two differed, a cast here could be out of range.
        if (std::floor(d) == d && a[1].find('.') == std::string::npos)
            store.setInt(a[0], static_cast<int>(d));
        else
            store.setFloat(a[0], static_cast<float>(d));
        return "";
    }
    if (l.command == "until") {
        // until field TYPE.FIELD VALUE SECONDS: run frames until the field holds the value.
        if (a[0] != "field") return "until takes: field TYPE.FIELD VALUE SECONDS";
        auto dot = a[1].find('.');
        if (dot == std::string::npos) return "until field needs TYPE.FIELD, got " + a[1];
        std::string type = a[1].substr(0, dot), field = a[1].substr(dot + 1);
        auto expected = ScriptRunner::parseValue(a[2], l.quoted[2]);
        double limit;
        // The value and the time limit are checked before the first frame, so a bad one fails
        // without letting the game advance.
        if (!expected) return "cannot read the value '" + a[2] + "'";
        if (std::string why = checkNumbers(l); !why.empty()) return why;
        limit = *ScriptNumber::finite(a[3]);
        int frames = static_cast<int>(std::llround(limit * 50.0));
        Value last;
        // Checks once more than it runs frames: a limit of 0.1 s gives 5 frames and 6 checks, the
        // first before any frame and the last after the final one. A limit of 0 checks just once.
        for (int i = 0; i <= frames; ++i) {
            // Looked up again in every round, because a frame can load a scene or destroy the
            // component. A missing component or field is not an error here; the loop keeps waiting
            // for it.
            Component* c = SceneManager::findComponentByTypeName(type);
            if (c) {
                if (auto v = c->readField(field)) {
                    // Kept for the failure message, which shows the last value that could be read
                    // even if the component has gone since.
                    last = *v;
                    if (valuesMatch(*expected, *v)) return "";
                }
            }
            if (i < frames) ScriptRunner::runFrames(1);
        }
        return "expected " + a[1] + " = " + valueText(*expected) + " within " + a[3] + " s got " +
               valueText(last);
    }
    if (l.command == "dump") {
        std::printf("%s\n", ScriptRunner::dumpJson().c_str());
        // Flushed at once so that the dump is not held in the buffer while the script goes on.
        std::fflush(stdout);
        return "";
    }
    if (l.command == "ad") {
        static const std::map<std::string, ScriptedOutcome> outcomes{
            {"finished", ScriptedOutcome::Finished},
            {"skipped", ScriptedOutcome::Skipped},
            {"failed", ScriptedOutcome::Failed},
            {"unavailable", ScriptedOutcome::Unavailable}};
        auto it = outcomes.find(a[0]);
        if (it == outcomes.end())
            return "ad takes finished, skipped, failed or unavailable, got " + a[0];
        // A scripted service already in place is reused and only its outcome changes. Otherwise
        // the current service is replaced, and the new one takes over whether ads were
        // initialized.
        auto* scripted = dynamic_cast<ScriptedVideoAdService*>(&VideoAdService::current());
        if (!scripted) {
            bool wasReady = VideoAdService::current().isInitialized();
            auto s = std::make_unique<ScriptedVideoAdService>();
            s->initialized = wasReady;
            // The plain pointer is taken before the move, because `s` is null after it; the
            // outcome is set through it below.
            scripted = s.get();
            VideoAdService::setCurrent(std::move(s));
        }
        scripted->outcome = it->second;
        return "";
    }
    // Reached only if no handler is registered for the name, since the table was searched at the
    // top.
    if (l.command == "drive" || l.command == "teleport" || l.command == "screenshot")
        return notAvailable(l.command);

    if (l.command == "expect") {
        const std::string& kind = a[0];
        auto mismatch = [](const std::string& e, const std::string& g) {
            return "expected " + e + " got " + g;
        };
        if (kind == "store") {
            auto expected = ScriptRunner::parseValue(a[2], l.quoted[2]);
            if (!expected) return "cannot read the value '" + a[2] + "'";
            auto& store = SettingsStore::global();
            // Stays empty if no entry has the key, so "expect store KEY none" holds for a key that
            // was never stored.
            Value actual;
            for (auto& e : store.entries())
                if (e.key == a[1]) {
                    if (e.type == SettingsStore::Type::Int) actual = e.intValue;
                    if (e.type == SettingsStore::Type::Float) actual = e.floatValue;
                    if (e.type == SettingsStore::Type::String) actual = e.stringValue;
                }
            if (!valuesMatch(*expected, actual))
                return mismatch(a[1] + " = " + valueText(*expected),
                                std::holds_alternative<std::monostate>(actual)
                                    ? std::string("nothing stored")
                                    : valueText(actual));
            return "";
        }
        if (kind == "text") {
            GameObject* g = ScriptRunner::resolveObject(a[1], l.quoted[1]);
            if (!g) return "no object " + a[1];
            auto* t = g->getComponent<Text>();
            if (!t) return a[1] + " has no text";
            // Compared exactly and as text, quoted or not: a bare 5 matches a label that reads 5.
            if (t->text != a[2]) return mismatch(quote(a[2]), quote(t->text));
            return "";
        }
        if (kind == "active") {
            GameObject* g = ScriptRunner::resolveObject(a[1], l.quoted[1]);
            // Checked before the missing object is dealt with, so a misspelt true or false fails
            // even if there is no such object.
            if (a[2] != "true" && a[2] != "false") return "expect active takes true or false";
            bool want = a[2] == "true";
            // An object that cannot be found counts as not active: expecting false succeeds,
            // expecting true fails.
            if (!g) return want ? "no object " + a[1] : "";
            bool is = g->activeInHierarchy();
            if (is != want) return mismatch(a[1] + " active " + a[2], is ? "true" : "false");
            return "";
        }
        if (kind == "field") {
            auto dot = a[1].find('.');
            if (dot == std::string::npos) return "expect field needs TYPE.FIELD, got " + a[1];
            std::string type = a[1].substr(0, dot), field = a[1].substr(dot + 1);
            Component* c = SceneManager::findComponentByTypeName(type);
            // Unlike "until", this looks once and treats a missing component or field as a
            // failure.
            if (!c) return "no live " + type;
            auto actual = c->readField(field);
            if (!actual) return type + " has no field " + field;
            auto expected = ScriptRunner::parseValue(a[2], l.quoted[2]);
            if (!expected) return "cannot read the value '" + a[2] + "'";
            if (!valuesMatch(*expected, *actual))
                return mismatch(a[1] + " = " + valueText(*expected), valueText(*actual));
            return "";
        }
        if (kind == "scene") {
            Scene* s = SceneManager::activeScene();
            double idx = 0;
            // As with "load", a bare number is compared with the build index and anything else
            // with the scene's name.
            bool byIndex = !l.quoted[1] && parseNumber(a[1], idx);
            bool ok = byIndex ? static_cast<double>(s->buildIndex()) == idx : s->name() == a[1];
            if (!ok)
                return mismatch("scene " + a[1],
                                s->name().empty()
                                    ? "no scene"
                                    : s->name() + " (#" + std::to_string(s->buildIndex()) + ")");
            return "";
        }
        if (kind == "timescale") {
            double x;
            if (!parseNumber(a[1], x)) return "expect timescale takes a number";
            if (std::abs(Time::timeScale() - x) > kTolerance)
                return mismatch("time scale " + a[1], fmt::format("{}", Time::timeScale()));
            return "";
        }
        if (kind == "visible") return PlayerActions::expectVisible(l);
        if (kind == "log") {
            // Searches the log history kept so far, so the line may have been written well before
            // this check.
            if (!Log::historyContains(a[1]))
                return mismatch("a log line with " + quote(a[1]), "none");
            return "";
        }
    }
    // A command can pass parse() and still end here if clearCommands() removed its handler before
    // the run.
    return "unknown command '" + l.command + "'";
}

}  // namespace

// Plays the lines in order and stops at the first failure. What earlier lines changed in the game
// or the settings is not undone.
int ScriptRunner::run(const Script& script) {
    // Keys a script presses reach the game through the Input step, window or not.
    ScriptedInput::install();
    for (const auto& line : script.lines) {
        std::string why = runLine(line);
        if (!why.empty()) {
            // A huge argument is quoted only in part.
            constexpr size_t kMaxMessage = 300;
            // Cut to 300 bytes before printing. Failures go to stderr while "dump" writes to
            // stdout, so the JSON can be captured separately.
            if (why.size() > kMaxMessage) why = why.substr(0, kMaxMessage) + "...";
            std::fprintf(stderr, "%s:%d: %s\n", script.file.c_str(), line.number, why.c_str());
            return 1;
        }
    }
    return 0;
}

}  // namespace engine
