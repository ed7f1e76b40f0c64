/*
 * Copies a Java object into a variant that owns plain C++ data, and reads that variant back as
 * text or as a 32-bit number. fromJava tests the object against a process-wide table of classes
 * and unboxes it with the getters cached there. toString and toInt touch only the stored copy, so
 * they need no JNI environment.
 */
#include "platform/android/JavaValue.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <mutex>

#include "platform/android/JniString.h"

namespace engine {
namespace {

// Boxed-type classes and their value getters, looked up once (system classes, valid on every
// thread for the life of the VM). Leaked: global references outlive static destruction.
struct Boxes {
    jclass string, boolean, character, number, floatCls, doubleCls;
    jmethodID booleanValue, charValue, doubleValue, longValue;
};

// Fills the table on the first successful call, under a lock because several threads may arrive
// together. A failed lookup leaves b null, so the next call tries again.
const Boxes* boxes(JNIEnv* env) {
    static std::mutex m;
    static Boxes* b = nullptr;
    std::lock_guard lock(m);
    if (b) return b;
    auto global = [env](const char* name) -> jclass {
        jclass local = env->FindClass(name);
        if (!local) return nullptr;
        // FindClass returns a local reference, which is valid only in this thread and frame; the
        // cached table needs a global one.
        auto g = static_cast<jclass>(env->NewGlobalRef(local));
        env->DeleteLocalRef(local);
        return g;
    };
    Boxes x{};
    x.string = global("java/lang/String");
    x.boolean = global("java/lang/Boolean");
    x.character = global("java/lang/Character");
    x.number = global("java/lang/Number");
    x.floatCls = global("java/lang/Float");
    x.doubleCls = global("java/lang/Double");
    if (env->ExceptionCheck() || !x.string || !x.boolean || !x.character || !x.number ||
        !x.floatCls || !x.doubleCls) {
        env->ExceptionClear();
        return nullptr;
    }
    x.booleanValue = env->GetMethodID(x.boolean, "booleanValue", "()Z");
    x.charValue = env->GetMethodID(x.character, "charValue", "()C");
    // Looked up on Number, the common base class, so virtual dispatch makes one method ID serve
    // Integer, Long, Double and the rest.
    x.doubleValue = env->GetMethodID(x.number, "doubleValue", "()D");
    x.longValue = env->GetMethodID(x.number, "longValue", "()J");
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        return nullptr;
    }
    // Published only when complete and not changed afterwards, so callers can read it without the
    // lock.
    b = new Boxes(x);
    return b;
}

// A getter of a boxed value never throws; should it, the value reads as null.
template <class T>
bool failed(JNIEnv* env, T&&) {
    // Ask this before using the fetched value, which means nothing while an exception is pending.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace

JavaValue JavaValue::fromJava(JNIEnv* env, jobject obj) {
    if (!obj) return {};
    const Boxes* b = boxes(env);
    if (!b) return {};
    if (env->IsInstanceOf(obj, b->string))
        return JavaValue(JniString::fromJava(env, static_cast<jstring>(obj)));
    if (env->IsInstanceOf(obj, b->boolean)) {
        jboolean v = env->CallBooleanMethod(obj, b->booleanValue);
        if (failed(env, v)) return {};
        // The comparison yields a real bool; a bare jboolean is an 8-bit integer and would not
        // select the variant's bool.
        return JavaValue(v == JNI_TRUE);
    }
    // Character does not extend Number, so it needs its own branch. It is kept as its UTF-16 code:
    // 'A' becomes 65.
    if (env->IsInstanceOf(obj, b->character)) {
        jchar v = env->CallCharMethod(obj, b->charValue);
        if (failed(env, v)) return {};
        return JavaValue(static_cast<std::int64_t>(v));
    }
    if (env->IsInstanceOf(obj, b->number)) {
        // Must come before longValue, which would cut a Double of 2.75 down to 2.
        if (env->IsInstanceOf(obj, b->floatCls) || env->IsInstanceOf(obj, b->doubleCls)) {
            jdouble v = env->CallDoubleMethod(obj, b->doubleValue);
            if (failed(env, v)) return {};
            return JavaValue(static_cast<double>(v));
        }
        jlong v = env->CallLongMethod(obj, b->longValue);
        if (failed(env, v)) return {};
        return JavaValue(static_cast<std::int64_t>(v));
    }
    return {};
}

std::string JavaValue::toString() const {
    struct V {
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return fmt::format("{}", i); }
        std::string operator()(double d) const { return fmt::format("{}", d); }
        std::string operator()(const std::string& s) const { return s; }
    };
    return std::visit(V{}, v_);
}

std::int32_t JavaValue::toInt() const {
    constexpr auto lo = std::numeric_limits<std::int32_t>::min();
    constexpr auto hi = std::numeric_limits<std::int32_t>::max();
    // Clamped while still 64 bits wide: 3000000000 gives 2147483647, where a plain cast would wrap
    // to -1294967296.
    if (auto* i = std::get_if<std::int64_t>(&v_))
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(*i, lo, hi));
    if (auto* d = std::get_if<double>(&v_)) {
        // NaN would pass through clamp unchanged, and casting it to an integer is undefined.
        if (!(*d == *d)) return 0;  // NaN
        // Both limits are exact as doubles, so the cast stays in range: 1e12 gives 2147483647 and
        // -2.9 gives -2.
        return static_cast<std::int32_t>(std::clamp<double>(*d, lo, hi));
    }
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    return 0;
}

}  // namespace engine
