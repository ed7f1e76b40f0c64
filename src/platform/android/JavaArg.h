#pragma once
// One argument of a call into Java: null, a string (passed as java.lang.String), a 32-bit integer
// (boxed as java.lang.Integer; reflection unboxes it for an int parameter), a boolean (boxed as
// java.lang.Boolean) or any Java object.
#include <jni.h>

#include <cstdint>
#include <string>
#include <variant>

namespace engine {

using JavaArg = std::variant<std::nullptr_t, std::string, std::int32_t, bool, jobject>;

}  // namespace engine
