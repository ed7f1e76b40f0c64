/*
 * Screens addresses byte by byte before they are handed on or logged. The refusal check decodes
 * the UTF-8 one code point at a time and stops at the first that fails, naming it in the returned
 * text, so an empty result means the whole address passed. The log form skips decoding and escapes
 * single bytes, so it also works on text the check refused.
 */
#include "platform/device/Address.h"

#include <fmt/format.h>

#include <cctype>

namespace engine {
namespace {

// The code point of the UTF-8 sequence at `s[i]` and its length; length 0 when it is not one
// (a stray continuation byte, a cut or overlong sequence, a surrogate, past U+10FFFF).
std::pair<char32_t, size_t> decode(std::string_view s, size_t i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[i + k]); };
    const unsigned char c = b(0);
    size_t n = 0;
    char32_t cp = 0;
    if (c < 0x80) return {c, 1};
    // C0 and C1 are left out because they could only begin overlong forms of ASCII.
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
        cp = c & 0x1F;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        cp = c & 0x0F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        cp = c & 0x07;
    } else {
        return {0, 0};
    }
    // Checked before the loop reads on, so a sequence cut off by the end of the text is never read
    // past it.
    if (s.size() - i < n) return {0, 0};
    for (size_t k = 1; k < n; ++k) {
        if ((b(k) & 0xC0) != 0x80) return {0, 0};
        // Each continuation byte adds six bits: E2 80 AE goes 0x2, 0x80, 0x202E.
        cp = (cp << 6) | (b(k) & 0x3F);
    }
    // A value that fits a shorter form is overlong: E0 80 AF gives 0x2F, below 0x800, and is
    // refused.
    const char32_t least = n == 2 ? 0x80 : n == 3 ? 0x800 : 0x10000;
    if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {0, 0};
    return {cp, n};
}

bool bidirectional(char32_t cp) {
    return cp == 0x061C || cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) ||
           (cp >= 0x2066 && cp <= 0x2069);
}

bool invisible(char32_t cp) {
    return (cp >= 0x200B && cp <= 0x200D) || cp == 0x2028 || cp == 0x2029 ||
           (cp >= 0x2060 && cp <= 0x2064) || cp == 0xFEFF;
}

}  // namespace

bool Address::hasScheme(std::string_view address, std::string_view scheme) {
    if (address.size() < scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
    return true;
}

std::string Address::unsafeCharacter(std::string_view address) {
    for (size_t i = 0; i < address.size();) {
        const auto [cp, n] = decode(address, i);
        if (n == 0)
            return fmt::format("a byte that is not UTF-8 (0x{:02x})",
                               static_cast<unsigned char>(address[i]));
        if (cp <= 0x20 || (cp >= 0x7F && cp <= 0x9F))
            return fmt::format("a blank or control character (0x{:02x})",
                               static_cast<unsigned>(cp));
        if (bidirectional(cp))
            return fmt::format("a bidirectional override (U+{:04X})", static_cast<unsigned>(cp));
        if (invisible(cp))
            return fmt::format("an invisible character (U+{:04X})", static_cast<unsigned>(cp));
        // n is at least 1 here, so the loop always advances.
        i += n;
    }
    return {};
}

std::string Address::printable(std::string_view text) {
    std::string out;
    // Unsigned, so that bytes past ASCII compare as 128 to 255 rather than as negative values.
    for (unsigned char c : text) {
        if (c < 0x20 || c >= 0x7f)
            out += fmt::format("\\x{:02x}", static_cast<unsigned>(c));
        else
            out += static_cast<char>(c);
    }
    return out;
}

}  // namespace engine
