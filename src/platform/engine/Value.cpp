/*
 * Turns a variant value into text for display or into a number. Strings are not parsed: asNumber
 * gives no result for "12", nor for objects or an empty value, while booleans count as 1 or 0.
 */
#include "platform/engine/Value.h"

#include <fmt/format.h>

#include "platform/engine/GameObject.h"

namespace engine {

std::string toString(const Value& v) {
    struct V {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return fmt::format("{}", f); }
        std::string operator()(const std::string& s) const { return s; }
        // A null object prints "null", which keeps it distinct from the "none" of an unset value.
        std::string operator()(GameObject* g) const { return g ? g->name() : "null"; }
    };
    return std::visit(V{}, v);
}

std::optional<double> asNumber(const Value& v) {
    if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
    if (auto* i = std::get_if<int>(&v)) return *i;
    if (auto* f = std::get_if<float>(&v)) return *f;
    return std::nullopt;
}

}  // namespace engine
