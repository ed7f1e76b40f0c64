#pragma once
// The automation runner: plays a script of commands against the real game, one command a line
// (`#` starts a comment). The whole script is read and checked before anything runs; a malformed
// line is reported with its line number. The first failing `expect` ends the run.
//
// Commands of other parts of the engine layer (ads, driving, screenshots...) plug in through
// registerCommand(); a known command nobody has registered fails with "not available yet".
#include <cstddef>
#include <functional>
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
    // Per argument: where the slash path after a quoted name begins ("opponent Car0"/Wheel
    // arrives as `opponent Car0/Wheel` with 13 here); npos when there is none.
    std::vector<size_t> pathAt;
};

struct Script {
    std::string file;
    std::vector<ScriptLine> lines;
};

class ScriptRunner {
  public:
    // Returns the reason on failure ("" on success).
    using Command = std::function<std::string(const ScriptLine&)>;
    // Checks a line of the command before the script runs: "" when it reads, else why not (the
    // line is refused as FILE:LINE: <why>, as a bad number of a built-in command is).
    using Check = std::function<std::string(const ScriptLine&)>;

    // Splits the text into lines; on a malformed line returns nullopt and sets error to
    // "FILE:LINE: ...".
    static std::optional<Script> parse(const std::string& file, const std::string& text,
                                       std::string& error);
    static std::optional<Script> load(const std::string& path, std::string& error);

    // A command of another part of the engine layer or of the game. Register it before the script
    // is parsed for its check to apply.
    static void registerCommand(const std::string& name, Command cmd, Check check = nullptr);
    static void clearCommands();

    // Advances one frame of 1/50 s. The app sets it (headless or windowed); by default it advances
    // what a player's frame advances: EngineLoop::frame(0.02), then the device (toasts age).
    // setFrameDriver(nullptr) goes back to that.
    static void setFrameDriver(std::function<void()> driver);
    static void runFrames(int n);

    // Runs every line; returns 0 when every check holds, 1 on the first failure (printed to
    // stderr as "FILE:LINE: expected ... got ..." or "FILE:LINE: <reason>").
    static int run(const Script& script);

    // Helpers shared with command plug-ins.
    // The object an OBJECT argument names: a name (quoted, it may hold spaces), a slash path of
    // children under a first name, plain or quoted, or #tag. nullptr when there is none.
    static GameObject* resolveObject(const ScriptLine& line, size_t arg);
    static GameObject* resolveObject(const std::string& name, bool quoted);
    static std::optional<Value> parseValue(const std::string& token, bool quoted);
    static std::string dumpJson();
};

}  // namespace engine
