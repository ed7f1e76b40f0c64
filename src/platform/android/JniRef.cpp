/*
 * Manages the life of one global reference. Copying takes a second global reference to the same
 * Java object, while moving hands the existing one over and leaves the source empty. Both the
 * destructor and move assignment give the old reference up through reset(), which may be called
 * repeatedly.
 */
#include "platform/android/JniRef.h"

#include <utility>

#include "platform/android/JniVm.h"

namespace engine {

JniRef::JniRef(jobject obj) {
    if (obj) obj_ = JniVm::env()->NewGlobalRef(obj);
}

JniRef JniRef::adoptLocal(JNIEnv* env, jobject local) {
    JniRef r;
    if (local) {
        r.obj_ = env->NewGlobalRef(local);
        env->DeleteLocalRef(local);
    }
    return r;
}

JniRef::JniRef(const JniRef& other) : JniRef(other.obj_) {}

JniRef& JniRef::operator=(const JniRef& other) {
    if (this != &other) {
        JniRef copy(other);
        *this = std::move(copy);
    }
    return *this;
}

JniRef::JniRef(JniRef&& other) noexcept : obj_(std::exchange(other.obj_, nullptr)) {}

JniRef& JniRef::operator=(JniRef&& other) noexcept {
    if (this != &other) {
        reset();
        obj_ = std::exchange(other.obj_, nullptr);
    }
    return *this;
}

JniRef::~JniRef() {
    reset();
}

void JniRef::reset() {
    if (!obj_) return;
    // A reference can only exist while a VM does; at process exit the VM may be gone already.
    if (JavaVM* vm = JniVm::vm()) {
        JNIEnv* env = nullptr;
        // GetEnv succeeds only on a thread already attached to the VM; on others JniVm::env() has
        // to supply the environment.
        if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK && env) {
            env->DeleteGlobalRef(obj_);
        } else {
            JniVm::env()->DeleteGlobalRef(obj_);
        }
    }
    obj_ = nullptr;
}

}  // namespace engine
