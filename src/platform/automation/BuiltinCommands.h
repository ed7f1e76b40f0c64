#pragma once
// The commands the runner itself carries out, one handler a command: load, wait, frames, click,
// key, call, set, until, dump, ad, stats and expect. drive, teleport and screenshot are known
// here but carried out by plug-ins (ScriptRunner::registerCommand); without one they are not
// available.
#include <string>

namespace engine {

struct ScriptLine;

class BuiltinCommands {
  public:
    // Returns "" when the line did what it says, else the reason.
    using Handler = std::string (*)(const ScriptLine&);

    // The handler of a built-in command; nullptr for a command the runner does not carry out.
    static Handler find(const std::string& command);
};

}  // namespace engine
