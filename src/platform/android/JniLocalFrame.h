#pragma once
// Pushes a JNI local reference frame and pops it on scope exit (also when an exception leaves the
// scope), so calls made in loops or on long-lived native threads do not pile up local references.
#include <jni.h>

namespace engine {

class JniLocalFrame {
  public:
    JniLocalFrame(JNIEnv* env, int capacity);
    ~JniLocalFrame();
    JniLocalFrame(const JniLocalFrame&) = delete;
    JniLocalFrame& operator=(const JniLocalFrame&) = delete;

  private:
    JNIEnv* env_;
    bool pushed_;
};

}  // namespace engine
