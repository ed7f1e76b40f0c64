#pragma once
// The automation runner: plays a script of commands against the real game, one command a line
// (`#` starts a comment). The whole script is read and checked before anything runs; a malformed
// line is reported with its line number. The first failing `expect` ends the run.
//
// Commands of other parts of the engine layer (ads, driving, screenshots...) plug in through
// registerCommand(); a known command nobody has registered fails with "not available yet".
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Value.h"

namespace engine {

class GameObject;

struct ScriptLine {
    int number = 0;
    std::string command;
    std::vector<std::string> args;  // quoted texts arrive unquoted with escapes applied
    std::vector<bool> quoted;       // per argument: was it in double quotes
};

struct Script {
    std::string file;
    std::vector<ScriptLine> lines;
};

class ScriptRunner {
  public:
    // Returns the reason on failure ("" on success).
    using Command = std::function<std::string(const ScriptLine&)>;

    // Splits the text into lines; on a malformed line returns nullopt and sets error to
    // "FILE:LINE: ...".
    static std::optional<Script> parse(const std::string& file, const std::string& text,
                                       std::string& error);
    static std::optional<Script> load(const std::string& path, std::string& error);

    static void registerCommand(const std::string& name, Command cmd);
    static void clearCommands();

    // Advances one frame of 1/50 s. The app sets it (headless or windowed); default
    // EngineLoop::frame(0.02).
    static void setFrameDriver(std::function<void()> driver);
    static void runFrames(int n);

    // Runs every line; returns 0 when every check holds, 1 on the first failure (printed to
    // stderr as "FILE:LINE: expected ... got ..." or "FILE:LINE: <reason>").
    static int run(const Script& script);

    // Helpers shared with command plug-ins.
    static GameObject* resolveObject(const std::string& name, bool quoted);
    static std::optional<Value> parseValue(const std::string& token, bool quoted);
    static std::string dumpJson();
};

}  // namespace engine
