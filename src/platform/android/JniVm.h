#pragma once
// Access to the one Java VM of the process. On Android the VM comes from SDL's activity; on the
// desktop (tests) whoever creates the VM hands it over with setVm().
//
// Contract: env() may be called from any thread; a thread the VM does not know yet is attached
// (as a daemon thread) and detached again when it ends.
#include <jni.h>

#include <string>
#include <string_view>

#include "platform/android/JniRef.h"

namespace engine {

class JniVm {
  public:
    static void setVm(JavaVM* vm);
    // The VM, or null when none is known.
    static JavaVM* vm();
    // The calling thread's environment. Throws JniException when there is no VM.
    static JNIEnv* env();

    // The class loader used by findClass(). Threads attached from native code only see the
    // system class loader, which on Android does not know the app's classes.
    static void setClassLoader(jobject loader);

    // Finds a class by its dotted name ("java.lang.String"). Throws JniException when missing.
    static JniRef findClass(const std::string& dottedName);

    // If a Java exception is pending: clears it and throws JniException "<context>: <exception>"
    // (the cause, for an exception thrown through reflection).
    static void throwIfException(JNIEnv* env, std::string_view context);
    // Clears a pending exception and returns its text ("" when none was pending).
    static std::string takeException(JNIEnv* env);
};

}  // namespace engine
