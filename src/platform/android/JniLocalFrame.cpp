#include "platform/android/JniLocalFrame.h"

namespace engine {

JniLocalFrame::JniLocalFrame(JNIEnv* env, int capacity)
    : env_(env), pushed_(env->PushLocalFrame(capacity) == JNI_OK) {
    // PushLocalFrame only fails when out of memory; it leaves an OutOfMemoryError pending,
    // which the next checked call reports.
}

JniLocalFrame::~JniLocalFrame() {
    if (pushed_) env_->PopLocalFrame(nullptr);
}

}  // namespace engine
