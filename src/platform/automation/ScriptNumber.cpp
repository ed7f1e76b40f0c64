/*
 * Turns script tokens into numbers, with finite() as the one parser that inRange() and toFloat()
 * narrow further. All three answer with an empty optional on refusal, and only inRange() also
 * words a reason.
 */
#include "platform/automation/ScriptNumber.h"

#include <fmt/format.h>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {
constexpr size_t kShownChars = 40;
}

// The empty token needs its own test, as strtod would stop at once on its end and give 0. An
// overflow such as 1e400 comes back infinite and fails isfinite.
std::optional<double> ScriptNumber::finite(const std::string& token) {
    // strtod would skip leading blanks, and read "0x10" as sixteen; a script's numbers are
    // decimal and a token has no blanks.
    if (token.empty() || std::isspace(static_cast<unsigned char>(token[0])) ||
        token.find_first_of("xX") != std::string::npos)
        return std::nullopt;
    char* end = nullptr;
    const double d = std::strtod(token.c_str(), &end);
    if (!end || *end != '\0' || !std::isfinite(d)) return std::nullopt;
    return d;
}

std::optional<double> ScriptNumber::inRange(const std::string& token, double lo, double hi,
                                            bool whole, const std::string& what,
                                            std::string& error) {
    // `error` is written only on failure, which lets ScriptSyntax::checkNumbers tell success by
    // its being empty.
    std::optional<double> d = finite(token);
    if (d && *d >= lo && *d <= hi && (!whole || std::floor(*d) == *d)) return d;
    error = fmt::format("{} needs a number from {} to {}{}, got '{}'", what, lo, hi,
                        whole ? " with no fraction" : "", shown(token));
    return std::nullopt;
}

std::optional<float> ScriptNumber::toFloat(const std::string& token) {
    std::optional<double> d = finite(token);
    // Tested before the cast, since converting a double beyond float's range is undefined.
    if (!d || std::abs(*d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*d);
}

std::string ScriptNumber::shown(const std::string& token) {
    if (token.size() <= kShownChars) return token;
    return token.substr(0, kShownChars) + "...";
}

}  // namespace engine
