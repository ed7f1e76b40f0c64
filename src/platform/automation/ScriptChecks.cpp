/*
 * Carries out one `expect` line against the live game. check() looks up the first argument in a
 * table, and the handler found there reads the game's present state, compares it with the script's
 * token and returns "" or the reason it fails. Handlers that take a typed value read it with
 * ScriptRunner::parseValue and compare through valuesMatch, so numbers, texts and objects follow
 * the same rules in each. The handlers index args and quoted directly, so a line must have passed
 * the argument count in ScriptRunner::parse first.
 */
#include "platform/automation/ScriptChecks.h"

#include <fmt/format.h>

#include <cmath>
#include <map>

#include "platform/automation/PlayerActions.h"
#include "platform/automation/ScriptNumber.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"

namespace engine {
namespace {

using Check = std::string (*)(const ScriptLine&);

std::string mismatch(const std::string& expected, const std::string& got) {
    return "expected " + expected + " got " + got;
}

// expect store KEY VALUE (none: nothing stored)
std::string expectStore(const ScriptLine& l) {
    const auto& a = l.args;
    // The quoted flag decides the type: 5 is read as a number, "5" as a text.
    auto expected = ScriptRunner::parseValue(a[2], l.quoted[2]);
    if (!expected) return "cannot read the value '" + a[2] + "'";
    // With no entry under the key this keeps its empty value, which is what `none` matches.
    Value actual;
    if (auto e = SettingsStore::global().entry(a[1])) {
        if (e->type == SettingsStore::Type::Int) actual = e->intValue;
        if (e->type == SettingsStore::Type::Float) actual = e->floatValue;
        if (e->type == SettingsStore::Type::String) actual = e->stringValue;
    }
    if (!ScriptChecks::valuesMatch(*expected, actual))
        return mismatch(a[1] + " = " + ScriptChecks::valueText(*expected),
                        std::holds_alternative<std::monostate>(actual)
                            ? std::string("nothing stored")
                            : ScriptChecks::valueText(actual));
    return "";
}

// expect text OBJECT "TEXT": the whole text, not its beginning.
std::string expectText(const ScriptLine& l) {
    const auto& a = l.args;
    // Index 1, as args[0] holds the kind of check.
    GameObject* g = ScriptRunner::resolveObject(l, 1);
    if (!g) return "no object " + a[1];
    auto* t = g->getComponent<Text>();
    if (!t) return a[1] + " has no text";
    if (t->text != a[2]) return mismatch(ScriptChecks::quote(a[2]), ScriptChecks::quote(t->text));
    return "";
}

// expect active OBJECT true|false: an object that is not there is neither, so the check fails
// rather than passing a misspelt name.
std::string expectActive(const ScriptLine& l) {
    const auto& a = l.args;
    if (a[2] != "true" && a[2] != "false") return "expect active takes true or false";
    GameObject* g = ScriptRunner::resolveObject(l, 1);
    if (!g) return "no object " + a[1];
    const bool want = a[2] == "true";
    // Reads activeInHierarchy(), whereas the dump writes activeSelf(), so the two can differ for
    // one object.
    const bool is = g->activeInHierarchy();
    if (is != want) return mismatch(a[1] + " active " + a[2], is ? "true" : "false");
    return "";
}

// expect field TYPE.FIELD VALUE
std::string expectField(const ScriptLine& l) {
    const auto& a = l.args;
    // Splits at the first dot: "Car.a.b" asks type "Car" for the field "a.b".
    auto dot = a[1].find('.');
    if (dot == std::string::npos) return "expect field needs TYPE.FIELD, got " + a[1];
    std::string type = a[1].substr(0, dot), field = a[1].substr(dot + 1);
    Component* c = SceneManager::findComponentByTypeName(type);
    if (!c) return "no live " + type;
    // An empty optional means the type has no such field; a field that exists but holds nothing
    // still goes on to valuesMatch.
    auto actual = c->readField(field);
    if (!actual) return type + " has no field " + field;
    auto expected = ScriptRunner::parseValue(a[2], l.quoted[2]);
    if (!expected) return "cannot read the value '" + a[2] + "'";
    if (!ScriptChecks::valuesMatch(*expected, *actual))
        return mismatch(a[1] + " = " + ScriptChecks::valueText(*expected),
                        ScriptChecks::valueText(*actual));
    return "";
}

// expect scene NAME|INDEX
std::string expectScene(const ScriptLine& l) {
    const auto& a = l.args;
    Scene* s = SceneManager::activeScene();
    // A plain number is a build index; a quoted one is a scene name, so "2" finds a scene called
    // 2. The index is compared as a double, so 1.5 matches no scene and needs no cast.
    std::optional<double> idx = l.quoted[1] ? std::nullopt : ScriptNumber::finite(a[1]);
    bool ok = idx ? static_cast<double>(s->buildIndex()) == *idx : s->name() == a[1];
    if (!ok)
        return mismatch("scene " + a[1],
                        s->name().empty()
                            ? "no scene"
                            : s->name() + " (#" + std::to_string(s->buildIndex()) + ")");
    return "";
}

// expect timescale X
std::string expectTimescale(const ScriptLine& l) {
    std::optional<double> x = ScriptNumber::finite(l.args[1]);
    if (!x) return "expect timescale takes a number";
    if (std::abs(Time::timeScale() - *x) > ScriptChecks::kTolerance)
        return mismatch("time scale " + l.args[1], fmt::format("{}", Time::timeScale()));
    return "";
}

// expect log "TEXT": a line of this run's log holds the text.
std::string expectLog(const ScriptLine& l) {
    if (!Log::historyContains(l.args[1]))
        return mismatch("a log line with " + ScriptChecks::quote(l.args[1]), "none");
    return "";
}

// The kinds here must agree with ScriptSyntax::isCheck and arity(): one added only here is refused
// when the script is parsed and never gets this far.
const std::map<std::string, Check>& checks() {
    static const std::map<std::string, Check> c{
        {"store", expectStore},
        {"text", expectText},
        {"active", expectActive},
        {"field", expectField},
        {"scene", expectScene},
        {"timescale", expectTimescale},
        {"visible", PlayerActions::expectVisible},
        {"log", expectLog},
    };
    return c;
}

}  // namespace

std::string ScriptChecks::check(const ScriptLine& line) {
    auto it = checks().find(line.args[0]);
    if (it == checks().end()) return "unknown check '" + line.args[0] + "'";
    return it->second(line);
}

// Numbers are tried first, so the type that holds them does not matter: expected int 3 matches
// float 2.9995, as 0.0005 is within kTolerance. After that the expected side picks the rule.
bool ScriptChecks::valuesMatch(const Value& expected, const Value& actual) {
    auto a = asNumber(actual), e = asNumber(expected);
    if (a && e) return std::abs(*a - *e) <= kTolerance;
    if (auto* es = std::get_if<std::string>(&expected)) {
        if (auto* as = std::get_if<std::string>(&actual)) return *es == *as;
        // The pointer is tested before its name is read; an empty object reference matches no
        // text.
        if (auto* ag = std::get_if<GameObject*>(&actual)) return *ag && (*ag)->name() == *es;
        return false;
    }
    // `none` matches both an empty value and an object reference that is null.
    if (std::holds_alternative<std::monostate>(expected))
        return std::holds_alternative<std::monostate>(actual) ||
               (std::holds_alternative<GameObject*>(actual) && !std::get<GameObject*>(actual));
    return false;
}

// Escapes line breaks so that a failure message stays on one line, and inner quotes so that its
// end is clear: say "hi" reads "say \"hi\"".
std::string ScriptChecks::quote(const std::string& s) {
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

// Only texts get quotes, so a message tells the text "5" from the number 5.
std::string ScriptChecks::valueText(const Value& v) {
    if (auto* s = std::get_if<std::string>(&v)) return quote(*s);
    return toString(v);
}

}  // namespace engine
