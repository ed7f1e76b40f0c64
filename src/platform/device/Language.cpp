/*
 * Turns a locale string or a loosely typed name into one of a fixed list of language names.
 * Automatic detection takes the string from environmentLocale and passes it to fromLocale, while a
 * name given by hand goes through canonicalName. The two paths differ on failure: fromLocale
 * answers "Unknown", canonicalName answers nothing and leaves the choice to its caller.
 */
#include "platform/device/Language.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {

// An entry's position is the number indexOf returns, so reordering the list changes those numbers.
constexpr std::array<std::string_view, Language::kCount> kNames = {
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Unknown",
};

// `code` must be lower case, since fromLocale folds its input before comparing. `name` must be
// spelled exactly as in kNames, or indexOf would not find what fromLocale returns.
struct CodeName {
    std::string_view code;  // ISO 639 language code, as used in locale names
    std::string_view name;
};

// Chinese is decided by territory, outside this table. Old codes that glibc and Java still use
// ("iw", "in") and the languages the platform counts as one ("sr", "hr", "bs" under
// Serbo-Croatian; "nb", "nn" under Norwegian) are listed too.
constexpr CodeName kCodes[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},
    {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
    {"cs", "Czech"},         {"da", "Danish"},        {"nl", "Dutch"},
    {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
    {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},
    {"hu", "Hungarian"},     {"is", "Icelandic"},     {"id", "Indonesian"},
    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},
    {"no", "Norwegian"},     {"nb", "Norwegian"},     {"nn", "Norwegian"},
    {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
    {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},
    {"th", "Thai"},          {"tr", "Turkish"},       {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
};

// Folds a name for comparison: "Chinese-Simplified" and "chinese simplified" both become
// "chinesesimplified".
std::string loose(std::string_view s) {
    std::string out;
    for (unsigned char c : s) {
        if (c == ' ' || c == '-' || c == '_') continue;
        out += static_cast<char>(std::tolower(c));
    }
    return out;
}

}  // namespace

const std::array<std::string_view, Language::kCount>& Language::names() {
    return kNames;
}

int Language::indexOf(std::string_view name) {
    for (int i = 0; i < kCount; ++i) {
        if (kNames[i] == name) return i;
    }
    return kUnknown;
}

// Both sides are folded, but the table's own spelling is returned. "unknown" is itself an entry
// and so counts as recognised.
std::optional<std::string> Language::canonicalName(std::string_view name) {
    const std::string wanted = loose(name);
    if (wanted.empty()) return std::nullopt;
    for (std::string_view n : kNames) {
        if (loose(n) == wanted) return std::string(n);
    }
    return std::nullopt;
}

std::string Language::fromLocale(std::string_view locale) {
    // The codeset and modifier go first because they may hold a '-' of their own. "pt_BR.UTF-8"
    // becomes "pt_BR", then code "pt" and territory "BR"; "C.UTF-8" becomes plain "C", which
    // matches no code.
    const size_t cut = locale.find_first_of(".@");
    if (cut != std::string_view::npos) locale = locale.substr(0, cut);
    const size_t sep = locale.find_first_of("_-");
    std::string code, territory;
    for (unsigned char c : locale.substr(0, sep)) code += static_cast<char>(std::tolower(c));
    // Everything after the first separator is kept, so "zh_Hant_TW" gives "HANT_TW". That is why
    // the script tests below compare a prefix, and why they come before the exact territory tests.
    if (sep != std::string_view::npos) {
        for (unsigned char c : locale.substr(sep + 1)) {
            territory += static_cast<char>(std::toupper(c));
        }
    }
    if (code == "zh") {
        // A script subtag ("zh-Hans", "zh_Hant_TW") says it outright.
        if (territory.rfind("HANS", 0) == 0) return "ChineseSimplified";
        if (territory.rfind("HANT", 0) == 0) return "ChineseTraditional";
        if (territory == "CN" || territory == "SG") return "ChineseSimplified";
        if (territory == "TW" || territory == "HK" || territory == "MO") {
            return "ChineseTraditional";
        }
        return "Chinese";
    }
    // The territory plays no part here: "de_AT" and "de_DE" both give German.
    for (const CodeName& c : kCodes) {
        if (c.code == code) return std::string(c.name);
    }
    return "Unknown";
}

std::string Language::environmentLocale() {
    // This is the POSIX order of precedence for messages: LC_ALL overrides the rest and LANG is
    // the fallback. A variable set to nothing counts as unset, so the search moves on to the next.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return v;
    }
    return "";
}

}  // namespace engine
