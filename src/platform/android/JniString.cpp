/*
 * Converts between the UTF-8 of C++ strings and the UTF-16 of Java strings. toJava and fromJava go
 * through a UTF-16 buffer and leave the decoding to toUtf16 and toUtf8. Malformed input does not
 * fail: each bad byte or lone surrogate becomes U+FFFD and decoding goes on after it.
 */
#include "platform/android/JniString.h"

#include <vector>

namespace engine {
namespace {
constexpr char32_t kReplacement = 0xFFFD;

// Example: U+20AC takes the three-byte branch and gives E2 82 AC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

void appendUtf16(std::u16string& out, char32_t c) {
    if (c < 0x10000) {
        out += static_cast<char16_t>(c);
    } else {
        // Example: U+1F600 leaves 0xF600, whose upper bits give D83D and lower ten bits DE00.
        c -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (c >> 10));
        out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    }
}
}  // namespace

std::u16string JniString::toUtf16(std::string_view s) {
    std::u16string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80           ? 1
                  : (b >> 5) == 0x6  ? 2
                  : (b >> 4) == 0xE  ? 3
                  : (b >> 3) == 0x1E ? 4
                                     : 0;
        // Covers a stray continuation byte, an invalid lead byte and a sequence cut off by the end
        // of the text.
        if (len == 0 || i + len > s.size()) {
            appendUtf16(out, kReplacement);
            ++i;
            continue;
        }
        // Strips the length marker from the lead byte: the mask is 0x1F, 0x0F or 0x07 for two,
        // three or four bytes.
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            auto cb = static_cast<unsigned char>(s[i + k]);
            if ((cb & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (cb & 0x3F);
        }
        // Reject overlong forms, surrogates and values past U+10FFFF.
        static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (!ok || c < kMin[len] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            appendUtf16(out, kReplacement);
            // Skips only the lead byte, so the following ones are looked at afresh: C3 41 gives
            // U+FFFD and then 'A'.
            ++i;
            continue;
        }
        appendUtf16(out, c);
        i += len;
    }
    return out;
}

std::string JniString::toUtf8(std::u16string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char32_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
            s[i + 1] <= 0xDFFF) {
            // Reverses appendUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = kReplacement;  // a lone surrogate
        }
        appendUtf8(out, c);
    }
    return out;
}

jstring JniString::toJava(JNIEnv* env, std::string_view utf8) {
    std::u16string u = toUtf16(utf8);
    // NewString takes UTF-16 with a length, so embedded zeros and characters past U+FFFF survive;
    // NewStringUTF would expect modified UTF-8.
    return env->NewString(reinterpret_cast<const jchar*>(u.data()), static_cast<jsize>(u.size()));
}

std::string JniString::fromJava(JNIEnv* env, jstring s) {
    if (!s) return {};
    jsize n = env->GetStringLength(s);
    std::u16string u(static_cast<size_t>(n), u'\0');
    // Copies into our own buffer, so there are no pinned characters to release afterwards.
    env->GetStringRegion(s, 0, n, reinterpret_cast<jchar*>(u.data()));
    return toUtf8(u);
}

}  // namespace engine
