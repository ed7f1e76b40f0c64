#pragma once
// The values that cross the by-name boundary: operation arguments (buttons, scripts) and the
// fields that scripts and `dump` read.
#include <optional>
#include <string>
#include <variant>

namespace engine {

class GameObject;

using Value = std::variant<std::monostate, bool, int, float, std::string, GameObject*>;

// Text form used by `dump`, error messages and `expect`.
std::string toString(const Value& v);

// Lenient numeric reading: bool, int and float all read as a number; others are empty.
std::optional<double> asNumber(const Value& v);

}  // namespace engine
