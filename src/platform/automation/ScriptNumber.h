#pragma once
// Reading the numbers in automation scripts: a whole token, finite, and inside the range the
// command can use, or a clear reason. Nothing is cast to an int before it is known to fit.
#include <optional>
#include <string>

namespace engine {

class ScriptNumber {
  public:
    // The longest wait a script may ask for (one day of game time), in seconds and frames.
    static constexpr double kMaxSeconds = 86400.0;
    static constexpr double kMaxFrames = kMaxSeconds * 50.0;

    // The token as a finite decimal number ("12", "-0.5", "1e3"); nothing for anything else
    // ("inf", "nan", "1e400", "12abc", "0x10", "").
    static std::optional<double> finite(const std::string& token);
    // A finite number in [lo, hi]; `whole` also asks for no fraction. On failure, nothing and
    // "<what> needs a number from lo to hi[ with no fraction], got '<token>'" in `error`.
    static std::optional<double> inRange(const std::string& token, double lo, double hi, bool whole,
                                         const std::string& what, std::string& error);
    // A finite number that fits a float (positions, throttle): nothing for 1e39 or "inf".
    static std::optional<float> toFloat(const std::string& token);
    // The token for a message: at most a short prefix of a huge one, with "..." after it.
    static std::string shown(const std::string& token);
};

}  // namespace engine
