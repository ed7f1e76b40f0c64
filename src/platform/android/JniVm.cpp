/*
 * Holds the process-wide VM pointer and one class loader reference, and uses them to attach
 * threads, look up classes and turn Java exceptions into JniException. findClass() calls env(),
 * which calls vm(), and on Android that fetches the VM and the loader from SDL when none is stored
 * yet. The VM pointer is atomic; the loader slot is read and replaced under its mutex.
 */
#include "platform/android/JniVm.h"

#include <atomic>
#include <mutex>
#include <string>

#include "platform/android/JniException.h"
#include "platform/android/JniLocalFrame.h"
#include "platform/android/JniString.h"

#if defined(__ANDROID__)
#include <SDL.h>
#endif

namespace engine {
namespace {

std::atomic<JavaVM*> g_vm{nullptr};

// Leaked on purpose: global references must not be released by static destructors after the
// VM may have gone.
std::mutex& loaderMutex() {
    static auto* m = new std::mutex;
    return *m;
}
JniRef*& loaderSlot() {
    static JniRef* loader = nullptr;
    return loader;
}

// Detaches a thread that env() attached, when the thread ends.
struct ThreadAttachment {
    // Set by env() only after it attached the thread itself, so a thread the VM already knew is
    // not detached here.
    bool attached = false;
    ~ThreadAttachment() {
        if (JavaVM* vm = g_vm.load(); attached && vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment t_attachment;

#if defined(__ANDROID__)
void adoptSdlVm() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    if (!env) return;
    JavaVM* vm = nullptr;
    // Stored before the loader step, so a vm() call made from there finds the pointer and does not
    // enter this function again.
    if (env->GetJavaVM(&vm) == JNI_OK) g_vm.store(vm);
    // The activity's class loader knows the app's classes on every thread.
    jobject activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!activity) return;
    jclass cls = env->GetObjectClass(activity);
    jmethodID getLoader = env->GetMethodID(cls, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = getLoader ? env->CallObjectMethod(activity, getLoader) : nullptr;
    // Few JNI calls are allowed while an exception is pending. After a failure here the loader
    // stays unset and findClass() falls back to FindClass.
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (loader) JniVm::setClassLoader(loader);
    env->DeleteLocalRef(loader);
    env->DeleteLocalRef(cls);
    env->DeleteLocalRef(activity);
}
#endif

// Needs a thread with no pending exception, which is why takeException() clears it first.
std::string describe(JNIEnv* env, jthrowable t) {
    jclass objectCls = env->FindClass("java/lang/Object");
    jmethodID toString = env->GetMethodID(objectCls, "toString", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallObjectMethod(t, toString));
    // An overridden toString() may itself throw; that second exception is dropped in favour of a
    // fixed text.
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return "unknown Java exception";
    }
    return JniString::fromJava(env, text);
}

}  // namespace

void JniVm::setVm(JavaVM* vm) {
    g_vm.store(vm);
}

JavaVM* JniVm::vm() {
#if defined(__ANDROID__)
    if (!g_vm.load()) adoptSdlVm();
#endif
    return g_vm.load();
}

JNIEnv* JniVm::env() {
    JavaVM* jvm = vm();
    if (!jvm) throw JniException("no Java VM available");
    JNIEnv* env = nullptr;
    jint rc = jvm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (rc == JNI_OK) return env;
    // Only a detached thread can be helped by attaching; other codes, such as an unsupported JNI
    // version, end here.
    if (rc != JNI_EDETACHED) throw JniException("Java VM refused this thread");
#if defined(__ANDROID__)
    rc = jvm->AttachCurrentThreadAsDaemon(&env, nullptr);
#else
    rc = jvm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (rc != JNI_OK || !env) throw JniException("could not attach thread to the Java VM");
    // Touching the thread_local also makes its destructor run when this thread ends.
    t_attachment.attached = true;
    return env;
}

void JniVm::setClassLoader(jobject loader) {
    std::lock_guard lock(loaderMutex());
    // A null loader empties the slot, which sends findClass() back to FindClass.
    delete loaderSlot();
    loaderSlot() = loader ? new JniRef(loader) : nullptr;
}

JniRef JniVm::findClass(const std::string& dottedName) {
    JNIEnv* e = env();
    JniRef loader;
    {
        std::lock_guard lock(loaderMutex());
        // Works on its own JniRef after the lock is released, so loading, which can run Java code,
        // does not hold the mutex.
        if (loaderSlot()) loader = *loaderSlot();
    }
    JniLocalFrame frame(e, 8);
    jobject cls = nullptr;
    if (loader) {
        jclass loaderCls = e->FindClass("java/lang/ClassLoader");
        jmethodID loadClass =
            e->GetMethodID(loaderCls, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        jstring name = JniString::toJava(e, dottedName);
        cls = e->CallObjectMethod(loader.get(), loadClass, name);
    } else {
        // FindClass wants slashes where loadClass takes dots: "java.lang.String" becomes
        // "java/lang/String".
        std::string slashed = dottedName;
        for (char& c : slashed)
            if (c == '.') c = '/';
        cls = e->FindClass(slashed.c_str());
    }
    if (e->ExceptionCheck() || !cls) {
        std::string why = takeException(e);
        throw JniException("class " + dottedName + " not found" + (why.empty() ? "" : ": " + why));
    }
    // The result is built before the frame's destructor runs, so cls is still a valid local
    // reference at this point.
    return JniRef(cls);
}

std::string JniVm::takeException(JNIEnv* env) {
    jthrowable t = env->ExceptionOccurred();
    if (!t) return {};
    // The local reference t outlives the clearing, and the lookups below need the exception gone.
    env->ExceptionClear();
    std::string text;
    {
        JniLocalFrame frame(env, 8);
        jthrowable shown = t;
        // Reflection wraps what the called method threw; the cause is what callers care about.
        jclass ite = env->FindClass("java/lang/reflect/InvocationTargetException");
        if (env->ExceptionCheck()) env->ExceptionClear();
        if (ite && env->IsInstanceOf(t, ite)) {
            jclass thr = env->FindClass("java/lang/Throwable");
            jmethodID getCause = env->GetMethodID(thr, "getCause", "()Ljava/lang/Throwable;");
            auto cause = static_cast<jthrowable>(env->CallObjectMethod(t, getCause));
            if (env->ExceptionCheck()) env->ExceptionClear();
            // A wrapper without a cause is described itself.
            if (cause) shown = cause;
        }
        text = describe(env, shown);
    }
    env->DeleteLocalRef(t);
    return text;
}

void JniVm::throwIfException(JNIEnv* env, std::string_view context) {
    if (!env->ExceptionCheck()) return;
    throw JniException(std::string(context) + ": " + takeException(env));
}

}  // namespace engine
