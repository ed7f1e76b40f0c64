#pragma once
// Owns one JNI global reference. Global references are valid on every thread and keep the Java
// object alive until the JniRef is reset or destroyed. An empty JniRef stands for Java null.
#include <jni.h>

namespace engine {

class JniRef {
  public:
    JniRef() = default;
    // Takes a new global reference to obj; the caller keeps (and frees) its own reference.
    explicit JniRef(jobject obj);
    // Takes a global reference to a local one and deletes the local one.
    static JniRef adoptLocal(JNIEnv* env, jobject local);

    JniRef(const JniRef& other);
    JniRef& operator=(const JniRef& other);
    JniRef(JniRef&& other) noexcept;
    JniRef& operator=(JniRef&& other) noexcept;
    ~JniRef();

    jobject get() const { return obj_; }
    explicit operator bool() const { return obj_ != nullptr; }
    void reset();

  private:
    jobject obj_ = nullptr;
};

}  // namespace engine
