#pragma once
// Conversion between the game's UTF-8 strings and Java strings. Goes through UTF-16 rather than
// JNI's "modified UTF-8", so characters outside the basic plane (emoji in names) and embedded
// NULs survive both ways; invalid UTF-8 becomes U+FFFD.
#include <jni.h>

#include <string>
#include <string_view>

namespace engine {

class JniString {
  public:
    // A new local reference (null only when the VM is out of memory).
    static jstring toJava(JNIEnv* env, std::string_view utf8);
    // "" for null.
    static std::string fromJava(JNIEnv* env, jstring s);

    static std::u16string toUtf16(std::string_view utf8);
    static std::string toUtf8(std::u16string_view utf16);
};

}  // namespace engine
