#pragma once
// The device languages the game knows, in the platform's fixed order (a language's index is its
// value on the platform, so tables keyed by language can be plain arrays), and the mapping from
// POSIX locale names ("cs_CZ.UTF-8") onto them.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Language {
  public:
    static constexpr int kCount = 43;
    // "Unknown": any language outside the list.
    static constexpr int kUnknown = 42;

    // "Afrikaans", "Arabic", ..., "Chinese", "Czech", ..., "SerboCroatian", ...,
    // "ChineseSimplified", "ChineseTraditional", "Unknown".
    static const std::array<std::string_view, kCount>& names();
    // Index of an exact name, or kUnknown for anything else.
    static int indexOf(std::string_view name);
    // The exact name for a loosely written one (any case; spaces, '-' and '_' ignored, so
    // "Serbo-Croatian" and "chinese simplified" are found); nothing for a word outside the list.
    static std::optional<std::string> canonicalName(std::string_view name);

    // Language of a POSIX locale name "language[_TERRITORY][.codeset][@modifier]" (a '-' may
    // separate territory too). Chinese is told apart by territory: CN and SG simplified, TW, HK
    // and MO traditional, none "Chinese". "C", "POSIX", empty and unlisted languages: "Unknown".
    static std::string fromLocale(std::string_view locale);
    // The locale that names the language of messages: LC_ALL, else LC_MESSAGES, else LANG (the
    // first that is set and not empty); empty when none is.
    static std::string environmentLocale();
};

}  // namespace engine
