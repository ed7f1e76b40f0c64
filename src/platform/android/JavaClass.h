#pragma once
// A handle to one Java class, and calls of its methods by name.
//
// Methods are found by reflection the way a script bridge does it: the first public method with
// the given name whose parameter count matches and whose parameter types accept the arguments
// (null for any object parameter; java.lang.Integer also for int, long, float and double;
// java.lang.Boolean also for boolean). Overloads that differ in the number of parameters are told
// apart that way. Every failure (class or method missing, the method throwing) throws
// JniException; nothing is swallowed.
//
// Contract: usable from any thread; the handle is a global reference.
#include <jni.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/android/JavaArg.h"
#include "platform/android/JniRef.h"

namespace engine {

class JavaClass {
  public:
    JavaClass() = default;
    // Looks the class up; throws JniException when it is missing.
    static JavaClass find(const std::string& dottedName);
    // Looks the class up; when it is missing returns a handle that only knows its name (and
    // retries the lookup on first use, throwing then). `error` receives the reason.
    static JavaClass tryFind(const std::string& dottedName, std::string* error = nullptr);

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(cls_); }
    jclass get() const { return static_cast<jclass>(cls_.get()); }

    // Static method calls. The result of callStatic is the returned object (primitives boxed),
    // empty for void or null.
    JniRef callStatic(const std::string& method, const std::vector<JavaArg>& args = {}) const;
    void callStaticVoid(const std::string& method, const std::vector<JavaArg>& args = {}) const;
    // A null or non-boolean result reads as false.
    bool callStaticBool(const std::string& method, const std::vector<JavaArg>& args = {}) const;
    // nullopt when the method returned null.
    std::optional<std::string> callStaticString(const std::string& method,
                                                const std::vector<JavaArg>& args = {}) const;

    // The value of a public static field (primitives boxed); empty for null.
    JniRef getStaticField(const std::string& field) const;

    // Calls a public instance method of `target` (looked up on the target's own class).
    static JniRef callMethod(jobject target, const std::string& method,
                             const std::vector<JavaArg>& args = {});
    // nullopt when the target is null or the method returned null.
    static std::optional<std::string> callMethodString(jobject target, const std::string& method,
                                                       const std::vector<JavaArg>& args = {});

  private:
    jclass resolve() const;

    std::string name_;
    mutable JniRef cls_;
};

}  // namespace engine
