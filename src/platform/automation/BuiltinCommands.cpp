#include "platform/automation/BuiltinCommands.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>

#include "platform/ads/VideoAdService.h"
#include "platform/automation/PlayerActions.h"
#include "platform/automation/ScriptChecks.h"
#include "platform/automation/ScriptNumber.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/automation/ScriptSyntax.h"
#include "platform/engine/FrameStats.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/store/SettingsStore.h"

namespace engine {
namespace {

// Frames in a stretch of game time at the runner's 50 frames a second.
int framesIn(double seconds) {
    return static_cast<int>(std::llround(seconds * 50.0));
}

// load SCENE|INDEX: the load happens at the end of the next frame, which this runs.
std::string load(const ScriptLine& l) {
    const auto& a = l.args;
    std::string why;
    std::optional<double> idx;
    if (!l.quoted[0] && ScriptNumber::finite(a[0])) {
        idx = ScriptNumber::inRange(a[0], 0, std::numeric_limits<int>::max(), true,
                                    "'load' by build index", why);
        if (!idx) return why;
    }
    bool ok = idx ? SceneManager::loadScene(static_cast<int>(*idx)) : SceneManager::loadScene(a[0]);
    if (!ok) return "no scene '" + ScriptNumber::shown(a[0]) + "' in the build";
    ScriptRunner::runFrames(1);
    return "";
}

// wait SECONDS: the nearest whole number of frames.
std::string wait(const ScriptLine& l) {
    if (std::string why = ScriptSyntax::checkNumbers(l); !why.empty()) return why;
    ScriptRunner::runFrames(framesIn(*ScriptNumber::finite(l.args[0])));
    return "";
}

// frames N
std::string frames(const ScriptLine& l) {
    if (std::string why = ScriptSyntax::checkNumbers(l); !why.empty()) return why;
    ScriptRunner::runFrames(static_cast<int>(*ScriptNumber::finite(l.args[0])));
    return "";
}

// call TYPE.OPERATION [ARG]: an operation taking an object gets the object the name finds.
std::string call(const ScriptLine& l) {
    const auto& a = l.args;
    auto dot = a[0].find('.');
    if (dot == std::string::npos) return "call needs TYPE.OPERATION, got " + a[0];
    std::string type = a[0].substr(0, dot), op = a[0].substr(dot + 1);
    Component* c = SceneManager::findComponentByTypeName(type);
    if (!c) return "no live " + type;
    Value arg;
    if (a.size() > 1) {
        // A plain name, or a quoted one that begins a path, names an object.
        const bool objectName =
            !l.quoted[1] || (l.pathAt.size() > 1 && l.pathAt[1] != std::string::npos);
        if (objectName && c->findOperation(op) &&
            c->findOperation(op)->arg == Operation::Arg::Object) {
            GameObject* g = ScriptRunner::resolveObject(l, 1);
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

// set KEY VALUE: a whole number without a point is stored as an integer, any other number as a
// float, a quoted text as text. A write the store refuses fails the script.
std::string set(const ScriptLine& l) {
    const auto& a = l.args;
    auto& store = SettingsStore::global();
    bool stored = false;
    if (l.quoted[1]) {
        stored = store.setString(a[0], a[1]);
    } else {
        if (std::string why = ScriptSyntax::checkNumbers(l); !why.empty()) return why;
        double d = *ScriptNumber::finite(a[1]);
        if (std::floor(d) == d && a[1].find('.') == std::string::npos)
            stored = store.setInt(a[0], static_cast<int>(d));
        else
            stored = store.setFloat(a[0], static_cast<float>(d));
    }
    if (!stored) return "could not store " + ScriptNumber::shown(a[0]) + " (see the log)";
    return "";
}

// until field TYPE.FIELD VALUE SECONDS: runs frames until the field holds the value.
std::string until(const ScriptLine& l) {
    const auto& a = l.args;
    if (a[0] != "field") return "until takes: field TYPE.FIELD VALUE SECONDS";
    auto dot = a[1].find('.');
    if (dot == std::string::npos) return "until field needs TYPE.FIELD, got " + a[1];
    std::string type = a[1].substr(0, dot), field = a[1].substr(dot + 1);
    auto expected = ScriptRunner::parseValue(a[2], l.quoted[2]);
    if (!expected) return "cannot read the value '" + a[2] + "'";
    if (std::string why = ScriptSyntax::checkNumbers(l); !why.empty()) return why;
    const int limit = framesIn(*ScriptNumber::finite(a[3]));
    Value last;
    for (int i = 0; i <= limit; ++i) {
        if (Component* c = SceneManager::findComponentByTypeName(type)) {
            if (auto v = c->readField(field)) {
                last = *v;
                if (ScriptChecks::valuesMatch(*expected, *v)) return "";
            }
        }
        if (i < limit) ScriptRunner::runFrames(1);
    }
    return "expected " + a[1] + " = " + ScriptChecks::valueText(*expected) + " within " + a[3] +
           " s got " + ScriptChecks::valueText(last);
}

// dump: the store and the scene tree as JSON on stdout.
std::string dump(const ScriptLine&) {
    std::printf("%s\n", ScriptRunner::dumpJson().c_str());
    std::fflush(stdout);
    return "";
}

// ad finished|skipped|failed|unavailable: how the next rewarded video ends. The scripted
// service takes over from the real one, keeping whether it was ready.
std::string ad(const ScriptLine& l) {
    static const std::map<std::string, ScriptedOutcome> outcomes{
        {"finished", ScriptedOutcome::Finished},
        {"skipped", ScriptedOutcome::Skipped},
        {"failed", ScriptedOutcome::Failed},
        {"unavailable", ScriptedOutcome::Unavailable}};
    auto it = outcomes.find(l.args[0]);
    if (it == outcomes.end())
        return "ad takes finished, skipped, failed or unavailable, got " + l.args[0];
    auto* scripted = dynamic_cast<ScriptedVideoAdService*>(&VideoAdService::current());
    if (!scripted) {
        bool wasReady = VideoAdService::current().isInitialized();
        auto s = std::make_unique<ScriptedVideoAdService>();
        s->initialized = wasReady;
        scripted = s.get();
        VideoAdService::setCurrent(std::move(s));
    }
    scripted->outcome = it->second;
    return "";
}

// stats reset: the frame figures start over, so the summary at exit measures what follows (the
// play, not the load and the countdown before it). When each scene was first shown is kept.
std::string stats(const ScriptLine& l) {
    if (l.args[0] != "reset")
        return "stats takes: reset, got '" + ScriptNumber::shown(l.args[0]) + "'";
    FrameStats::reset();
    return "";
}

// drive, teleport, screenshot: carried out by plug-ins, when the build has them.
std::string notAvailable(const ScriptLine& l) {
    return "'" + l.command + "' is not available yet in this build";
}

const std::map<std::string, BuiltinCommands::Handler>& handlers() {
    static const std::map<std::string, BuiltinCommands::Handler> h{
        {"load", load},
        {"wait", wait},
        {"frames", frames},
        {"click", PlayerActions::click},
        {"tap", PlayerActions::tap},
        {"key", PlayerActions::key},
        {"call", call},
        {"set", set},
        {"until", until},
        {"dump", dump},
        {"ad", ad},
        {"stats", stats},
        {"expect", ScriptChecks::check},
        {"drive", notAvailable},
        {"teleport", notAvailable},
        {"screenshot", notAvailable},
    };
    return h;
}

}  // namespace

BuiltinCommands::Handler BuiltinCommands::find(const std::string& command) {
    auto it = handlers().find(command);
    return it == handlers().end() ? nullptr : it->second;
}

}  // namespace engine
