/*
 * Builds Java proxy objects whose method calls end up in a C++ handler. The constructor files the
 * handler in a registry under a new number and gives the Java helper object only that number. When
 * Java calls a method, nativeInvoke copies the arguments and either runs dispatch at once, on the
 * thread that created the proxy, or posts it to the main thread. dispatch looks the number up
 * again at the moment it runs, so release() stops later calls simply by erasing the entry. One
 * mutex guards the registry on all these paths.
 */
#include "platform/android/JniProxy.h"

#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <utility>

#include "platform/android/JniException.h"
#include "platform/android/JniLocalFrame.h"
#include "platform/android/JniString.h"
#include "platform/android/JniVm.h"
#include "platform/engine/MainThread.h"

namespace engine {
namespace {

// Handlers by number. The Java side only ever holds the number, so a call that comes after the
// C++ owner is gone finds nothing instead of a dangling pointer. Leaked on purpose: Java threads
// may still call in while static destructors run at exit.
struct Entry {
    std::shared_ptr<const JniProxy::Handler> handler;
    std::thread::id owner;  // the thread that created the proxy: the game's main thread
};

// Numbers start at 1, leaving 0 to mean "no handler" in JniProxy, and are not handed out twice, so
// a late call cannot reach the handler of a newer proxy.
struct Registry {
    std::mutex mutex;
    std::unordered_map<std::int64_t, Entry> handlers;
    std::int64_t next = 1;
};

Registry& registry() {
    static auto* r = new Registry;
    return *r;
}

// Copies the shared pointer under the lock but calls the handler after letting go of it: a handler
// may create or destroy proxies, which takes the same non-recursive mutex. The copy also keeps the
// handler alive if its own proxy is destroyed while it runs.
void dispatch(std::int64_t id, const std::string& method, const std::vector<JavaValue>& args) {
    std::shared_ptr<const JniProxy::Handler> h;
    {
        std::lock_guard lock(registry().mutex);
        auto it = registry().handlers.find(id);
        if (it != registry().handlers.end()) h = it->second.handler;
    }
    if (h && *h) (*h)(method, args);
}

jobject JNICALL nativeInvoke(JNIEnv* env, jclass, jlong handle, jstring method, jobjectArray args) {
    try {
        std::string name = JniString::fromJava(env, method);
        std::vector<JavaValue> values;
        const jsize n = args ? env->GetArrayLength(args) : 0;
        values.reserve(static_cast<size_t>(n));
        for (jsize i = 0; i < n; ++i) {
            jobject a = env->GetObjectArrayElement(args, i);
            values.push_back(JavaValue::fromJava(env, a));
            // Freed on each turn, so a long argument list does not fill the local reference table.
            env->DeleteLocalRef(a);
        }
        // MainThread::isMainThread() cannot tell before the first frame has drained the queue,
        // and the service may answer that early; the proxy's own creator thread always can.
        bool onOwner = false;
        {
            std::lock_guard lock(registry().mutex);
            auto it = registry().handlers.find(static_cast<std::int64_t>(handle));
            // An unknown number leaves this false; the call is then posted, and dispatch finds
            // nothing to run.
            onOwner =
                it != registry().handlers.end() && it->second.owner == std::this_thread::get_id();
        }
        if (onOwner) {
            dispatch(handle, name, values);
        } else {
            // The task outlives this Java call, so it owns its name and values and carries the
            // number, not a pointer to the handler or a JNI reference.
            MainThread::post([id = static_cast<std::int64_t>(handle), name = std::move(name),
                              values = std::move(values)] { dispatch(id, name, values); });
        }
    } catch (const std::exception& e) {
        // C++ exceptions must not unwind through Java frames: hand it to the Java caller.
        if (!env->ExceptionCheck())
            env->ThrowNew(env->FindClass("java/lang/RuntimeException"), e.what());
    } catch (...) {
        if (!env->ExceptionCheck())
            env->ThrowNew(env->FindClass("java/lang/RuntimeException"), "native listener failed");
    }
    return nullptr;
}

// The helper class with its native method registered (once per process).
JniRef helperClass(JNIEnv* env) {
    static std::mutex m;
    static JniRef* helper = nullptr;  // leaked, see Registry
    std::lock_guard lock(m);
    if (helper) return *helper;
    JniRef cls = JniVm::findClass(JniProxy::kHelperClass);
    static const JNINativeMethod natives[] = {
        {const_cast<char*>("nativeInvoke"),
         const_cast<char*>("(JLjava/lang/String;[Ljava/lang/Object;)Ljava/lang/Object;"),
         reinterpret_cast<void*>(&nativeInvoke)},
    };
    // Must happen before Java calls the helper's native method, which has no implementation until
    // then. The signature string has to match both the Java declaration and the parameters of
    // nativeInvoke.
    env->RegisterNatives(static_cast<jclass>(cls.get()), natives, 1);
    JniVm::throwIfException(env, std::string("registering ") + JniProxy::kHelperClass);
    // Set only after registration succeeded; if it threw, helper stays null and the next proxy
    // tries again.
    helper = new JniRef(std::move(cls));
    return *helper;
}

}  // namespace

// The lookups that can throw come first, before anything is registered. The handler is then filed
// before the Java object is built, because the helper's constructor needs the number.
JniProxy::JniProxy(const std::vector<std::string>& interfaceNames, Handler handler) {
    if (interfaceNames.empty()) throw JniException("a proxy needs at least one interface");
    JNIEnv* env = JniVm::env();
    JniRef helper = helperClass(env);
    std::vector<JniRef> interfaces;
    for (const auto& name : interfaceNames) interfaces.push_back(JniVm::findClass(name));

    {
        std::lock_guard lock(registry().mutex);
        id_ = registry().next++;
        registry().handlers[id_] =
            Entry{std::make_shared<const Handler>(std::move(handler)), std::this_thread::get_id()};
    }
    try {
        JniLocalFrame frame(env, 16);
        const std::string context = "proxy for " + interfaceNames.front();
        jclass classCls = env->FindClass("java/lang/Class");
        auto array = env->NewObjectArray(static_cast<jsize>(interfaces.size()), classCls, nullptr);
        JniVm::throwIfException(env, context);
        for (size_t i = 0; i < interfaces.size(); ++i)
            env->SetObjectArrayElement(array, static_cast<jsize>(i), interfaces[i].get());
        // The loader of the first interface defines the proxy class, and Proxy requires that the
        // other interfaces be visible through it too.
        jmethodID getLoader =
            env->GetMethodID(classCls, "getClassLoader", "()Ljava/lang/ClassLoader;");
        jobject loader = env->CallObjectMethod(interfaces.front().get(), getLoader);
        JniVm::throwIfException(env, context);

        auto helperCls = static_cast<jclass>(helper.get());
        jmethodID ctor = env->GetMethodID(helperCls, "<init>", "(J)V");
        JniVm::throwIfException(env, context);
        jobject handlerObj = env->NewObject(helperCls, ctor, static_cast<jlong>(id_));
        JniVm::throwIfException(env, context);

        jclass proxyCls = env->FindClass("java/lang/reflect/Proxy");
        jmethodID newProxy = env->GetStaticMethodID(
            proxyCls, "newProxyInstance",
            "(Ljava/lang/ClassLoader;[Ljava/lang/Class;Ljava/lang/reflect/InvocationHandler;)"
            "Ljava/lang/Object;");
        jobject proxy = env->CallStaticObjectMethod(proxyCls, newProxy, loader, array, handlerObj);
        JniVm::throwIfException(env, context);
        // JniRef takes its own global reference here, before the frame pops and frees the local
        // one.
        object_ = JniRef(proxy);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the registry entry has to be
        // removed here.
        release();
        throw;
    }
}

JniProxy::~JniProxy() {
    release();
}

// The number moves along and the source keeps 0, so destroying the source does not erase the
// entry. The Java object needs no update, as it knows only the number.
JniProxy::JniProxy(JniProxy&& other) noexcept
    : id_(std::exchange(other.id_, 0)), object_(std::move(other.object_)) {}

JniProxy& JniProxy::operator=(JniProxy&& other) noexcept {
    if (this != &other) {
        release();
        id_ = std::exchange(other.id_, 0);
        object_ = std::move(other.object_);
    }
    return *this;
}

void JniProxy::release() {
    if (id_ != 0) {
        std::lock_guard lock(registry().mutex);
        registry().handlers.erase(id_);
        id_ = 0;
    }
    object_.reset();
}

size_t JniProxy::liveCount() {
    std::lock_guard lock(registry().mutex);
    return registry().handlers.size();
}

}  // namespace engine
