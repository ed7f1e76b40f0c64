#pragma once
// A value copied out of Java (a callback argument or a call result), so it can cross threads and
// outlive the JNI frame it came from. Strings, booleans, whole numbers (Byte, Short, Integer,
// Long, Character) and Float/Double keep their value; null and any other object read as null.
#include <jni.h>

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

class JavaValue {
  public:
    using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

    JavaValue() = default;
    explicit JavaValue(Storage v) : v_(std::move(v)) {}
    static JavaValue fromJava(JNIEnv* env, jobject obj);

    const Storage& storage() const { return v_; }
    // The text of the value: the string itself, a number in decimal, "true"/"false", "" for null.
    std::string toString() const;
    // Whole numbers (clamped to 32 bits), doubles truncated, booleans 0/1; 0 for strings and null.
    std::int32_t toInt() const;

  private:
    Storage v_;
};

}  // namespace engine
