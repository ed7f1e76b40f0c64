#include "platform/android/JavaValue.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "platform/android/JniLocalFrame.h"
#include "platform/android/JniString.h"

namespace engine {

JavaValue JavaValue::fromJava(JNIEnv* env, jobject obj) {
    if (!obj) return {};
    JniLocalFrame frame(env, 8);
    if (env->IsInstanceOf(obj, env->FindClass("java/lang/String")))
        return JavaValue(JniString::fromJava(env, static_cast<jstring>(obj)));
    jclass boolCls = env->FindClass("java/lang/Boolean");
    if (env->IsInstanceOf(obj, boolCls))
        return JavaValue(env->CallBooleanMethod(
                             obj, env->GetMethodID(boolCls, "booleanValue", "()Z")) == JNI_TRUE);
    jclass charCls = env->FindClass("java/lang/Character");
    if (env->IsInstanceOf(obj, charCls))
        return JavaValue(static_cast<std::int64_t>(
            env->CallCharMethod(obj, env->GetMethodID(charCls, "charValue", "()C"))));
    jclass numCls = env->FindClass("java/lang/Number");
    if (env->IsInstanceOf(obj, numCls)) {
        if (env->IsInstanceOf(obj, env->FindClass("java/lang/Float")) ||
            env->IsInstanceOf(obj, env->FindClass("java/lang/Double")))
            return JavaValue(
                env->CallDoubleMethod(obj, env->GetMethodID(numCls, "doubleValue", "()D")));
        return JavaValue(static_cast<std::int64_t>(
            env->CallLongMethod(obj, env->GetMethodID(numCls, "longValue", "()J"))));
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
    if (auto* i = std::get_if<std::int64_t>(&v_))
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(*i, lo, hi));
    if (auto* d = std::get_if<double>(&v_)) {
        if (!(*d == *d)) return 0;  // NaN
        return static_cast<std::int32_t>(std::clamp<double>(*d, lo, hi));
    }
    if (auto* b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
    return 0;
}

bool JavaValue::toBool() const {
    if (auto* b = std::get_if<bool>(&v_)) return *b;
    return toInt() != 0;
}

}  // namespace engine
