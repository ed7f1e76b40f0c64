/*
 * Holds the grammar of a script line, without touching the game. tokenize() splits the raw text
 * into a command and its arguments, arity() gives the argument counts allowed for it, and
 * checkNumbers() tests the numeric ones. ScriptRunner calls them in that order while parsing, and
 * the order matters: checkNumbers() reads arguments that only the arity test has shown to be
 * there.
 */
#include "platform/automation/ScriptSyntax.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <set>

#include "platform/automation/ScriptNumber.h"
#include "platform/automation/ScriptRunner.h"

namespace engine {
namespace {

bool isBlank(char c) {
    // isspace is undefined for negative values, which bytes of UTF-8 text can be where char is
    // signed.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Reads a double-quoted text from just after its opening quote (\n, \t, \" and \\ inside).
bool readQuoted(const std::string& line, size_t& i, std::string& out) {
    // On success `i` is left just past the closing quote, where the caller goes on reading; false
    // means the line ended first.
    const size_t n = line.size();
    while (i < n) {
        char c = line[i++];
        if (c == '"') return true;
        if (c == '\\' && i < n) {
            char e = line[i++];
            out += e == 'n' ? '\n' : e == 't' ? '\t' : e;
        } else {
            out += c;
        }
    }
    return false;
}

}  // namespace

// Appends to `out`, so it must arrive empty. args, quoted and pathAt grow together, one entry a
// token, so that one index serves all three.
bool ScriptSyntax::tokenize(const std::string& line, ScriptLine& out, std::string& err) {
    size_t i = 0, n = line.size();
    while (i < n) {
        if (isBlank(line[i])) {
            ++i;
            continue;
        }
        // A comment is a line that starts with '#', or a '#' standing alone after a command;
        // '#' glued to a word is an object tag ("teleport #Player 0 5 0").
        if (line[i] == '#' && (out.args.empty() || i + 1 >= n || isBlank(line[i + 1]))) break;
        // A quote opens a text only at the start of a token; inside a plain word it is an ordinary
        // character.
        if (line[i] == '"') {
            std::string s;
            ++i;
            if (!readQuoted(line, i, s)) {
                err = "unterminated text (a \" is missing)";
                return false;
            }
            // A quoted name may begin a slash path: the children after it are plain names.
            size_t pathAt = std::string::npos;
            // Only a slash right after the closing quote starts a path. The size of `s` before the
            // slash is added is the slash's index in the finished argument, and the path runs to
            // the next blank.
            if (i < n && line[i] == '/') {
                pathAt = s.size();
                while (i < n && !isBlank(line[i])) s += line[i++];
            }
            out.args.push_back(s);
            out.quoted.push_back(true);
            out.pathAt.push_back(pathAt);
            continue;
        }
        size_t j = i;
        while (j < n && !isBlank(line[j])) ++j;
        out.args.push_back(line.substr(i, j - i));
        out.quoted.push_back(false);
        out.pathAt.push_back(std::string::npos);
        i = j;
    }
    // The first token becomes the command and leaves all three lists, so args[0] is the first
    // argument and the indexes still agree.
    if (!out.args.empty()) {
        out.command = out.args.front();
        out.args.erase(out.args.begin());
        out.quoted.erase(out.quoted.begin());
        out.pathAt.erase(out.pathAt.begin());
    }
    return true;
}

bool ScriptSyntax::isCheck(const std::string& kind) {
    // Must list the same kinds as the table in ScriptChecks.cpp, as an `expect` of a kind absent
    // here is refused before the run.
    static const std::set<std::string> kinds{"store", "text",      "active", "field",
                                             "scene", "timescale", "log",    "visible"};
    return kinds.count(kind) > 0;
}

// Gives the lowest and highest count, both inclusive. A command not named here, such as a
// plug-in's, gets 0 to 99.
std::pair<size_t, size_t> ScriptSyntax::arity(const ScriptLine& l) {
    const std::string& cmd = l.command;
    if (cmd == "load" || cmd == "wait" || cmd == "frames" || cmd == "click" || cmd == "ad" ||
        cmd == "stats")
        return {1, 1};
    if (cmd == "call" || cmd == "key") return {1, 2};
    if (cmd == "set" || cmd == "tap") return {2, 2};
    if (cmd == "drive") return {1, 2};
    if (cmd == "teleport") return {2, 4};
    if (cmd == "dump") return {0, 0};
    if (cmd == "screenshot") return {1, 1};
    if (cmd == "until") return {4, 4};
    if (cmd == "expect") {
        // Guards the read of args[0] below; a bare `expect` then fails the count, as it needs at
        // least 1.
        if (l.args.empty()) return {1, 1};
        const std::string& what = l.args[0];
        if (what == "store" || what == "text" || what == "active" || what == "field") return {3, 3};
        if (what == "scene" || what == "timescale" || what == "log" || what == "visible")
            return {2, 2};
        // Wide on purpose: an unknown kind passes the count, so refusal() can report the kind
        // itself.
        return {1, 99};
    }
    return {0, 99};
}

// Works through `error` alone; the numbers inRange() returns are dropped, as commands read their
// tokens again when they run. For `load`, only a plain number is tested as a build index; a quoted
// one is a scene name.
std::string ScriptSyntax::checkNumbers(const ScriptLine& line) {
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
    else if (cmd == "tap" && a.size() == 2) {
        ScriptNumber::inRange(a[0], 0, 1, false, "'tap' across", error);
        // Skipped once the first coordinate has failed, so that its message is not overwritten.
        if (error.empty()) ScriptNumber::inRange(a[1], 0, 1, false, "'tap' down", error);
    } else if (cmd == "load" && !line.quoted[0] && ScriptNumber::finite(a[0]))
        ScriptNumber::inRange(a[0], 0, kIntMax, true, "'load' by build index", error);
    else if (cmd == "set" && a.size() == 2 && !line.quoted[1]) {
        // A whole number without a point is stored as an integer, anything else as a float.
        std::optional<double> d = ScriptNumber::finite(a[1]);
        // Sorts tokens as parseValue does: 5 and 1e3 must fit an int, while 5.0 and 0.5 must fit a
        // float. So 3000000000 is refused here, but 3000000000.0 passes.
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

}  // namespace engine
