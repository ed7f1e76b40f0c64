#pragma once
// How a script line reads: words and double-quoted texts, how many arguments each built-in
// command takes, and the numbers a line carries. The runner checks every line with these before
// the script runs, so a handler meets only lines that read.
#include <cstddef>
#include <string>
#include <utility>

namespace engine {

struct ScriptLine;

class ScriptSyntax {
  public:
    // Splits a line into its command and arguments. A quoted text may be glued to a slash path
    // after it ("opponent Car0"/Wheel). Returns false with the reason in `error`.
    static bool tokenize(const std::string& text, ScriptLine& out, std::string& error);
    // How many arguments a built-in command takes (least, most).
    static std::pair<size_t, size_t> arity(const ScriptLine& line);
    // The line's numbers: "" when the command can use them, else why the line is refused.
    static std::string checkNumbers(const ScriptLine& line);
    // Whether a check of `expect` exists ("store", "text", ...).
    static bool isCheck(const std::string& kind);
};

}  // namespace engine
