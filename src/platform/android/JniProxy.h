#pragma once
// A Java object that implements Java interfaces and forwards every call of their methods to a C++
// handler: a java.lang.reflect.Proxy over org.ravelock.engine.NativeInvocationHandler (shipped as
// Java source beside this file, packaged with the app).
//
// Delivery: the handler always runs on the game's main thread. Create proxies on the main thread
// (the thread that creates one is taken as the main thread). A call that arrives on that thread
// runs the handler at once, inside the Java call; a call from any other thread is copied
// (arguments as JavaValue) and posted with MainThread::post, to run at the next drain. Once the
// JniProxy is destroyed its handler is never called again, also for calls already posted, and
// later calls of the Java object (which the service may keep) are dropped. Interface methods
// answer null (or zero for a primitive return type).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/android/JavaValue.h"
#include "platform/android/JniRef.h"

namespace engine {

class JniProxy {
  public:
    using Handler =
        std::function<void(const std::string& method, const std::vector<JavaValue>& args)>;

    JniProxy() = default;
    // Throws JniException when an interface or the helper class cannot be found.
    JniProxy(const std::vector<std::string>& interfaceNames, Handler handler);
    ~JniProxy();
    JniProxy(const JniProxy&) = delete;
    JniProxy& operator=(const JniProxy&) = delete;
    JniProxy(JniProxy&& other) noexcept;
    JniProxy& operator=(JniProxy&& other) noexcept;

    jobject object() const { return object_.get(); }

    // Dotted name of the Java helper class.
    static constexpr const char* kHelperClass = "org.ravelock.engine.NativeInvocationHandler";
    // Handlers now registered (for tests: a destroyed proxy leaves none behind).
    static size_t liveCount();

  private:
    void release();

    std::int64_t id_ = 0;
    JniRef object_;
};

}  // namespace engine
