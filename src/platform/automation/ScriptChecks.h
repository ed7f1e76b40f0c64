#pragma once
// The `expect` checks of a script, one handler a kind (store, text, active, field, scene,
// timescale, log, visible), and how values compare and read in their messages.
#include <string>

#include "platform/engine/Value.h"

namespace engine {

struct ScriptLine;

class ScriptChecks {
  public:
    // Numbers compare within this much.
    static constexpr double kTolerance = 0.001;

    // expect KIND ...: "" when the check holds, else "expected ... got ..." or why it cannot be
    // made (an object or component that is not there).
    static std::string check(const ScriptLine& line);

    // Whether the actual value is the one a script expected: numbers within kTolerance, texts
    // whole, an object by its name, none for nothing.
    static bool valuesMatch(const Value& expected, const Value& actual);
    // A value as a script would write it (texts in double quotes).
    static std::string valueText(const Value& v);
    static std::string quote(const std::string& s);
};

}  // namespace engine
