#pragma once
// Thrown when a call into Java fails: class or method not found, wrong argument types, or the Java
// side threw (its exception text is in what()). Callers decide whether to catch it; the JNI
// helpers never swallow a failed call.
#include <stdexcept>
#include <string>

namespace engine {

class JniException : public std::runtime_error {
  public:
    explicit JniException(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace engine
