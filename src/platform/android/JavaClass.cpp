/*
 * Calls Java methods and reads static fields by name through java.lang.reflect, so callers need no
 * JNI signatures. Arguments are boxed into an Object array, the class's public methods are
 * searched for one whose name, staticness and parameters fit, and Method.invoke runs it. The
 * static and instance calls share that path in invoke; they differ in the target, which is null
 * for static ones. The reflection classes and ids come from one table built on first use. Java
 * exceptions are turned into JniException on the way, and results leave as JniRef so they outlive
 * the local frames.
 */
#include "platform/android/JavaClass.h"

#include <cstring>
#include <mutex>

#include "platform/android/JavaValue.h"
#include "platform/android/JniException.h"
#include "platform/android/JniLocalFrame.h"
#include "platform/android/JniString.h"
#include "platform/android/JniVm.h"

namespace engine {
namespace {

// Classes and method ids of java.lang and java.lang.reflect, looked up once. System classes are
// found from every thread, and ids stay valid for the life of the VM.
struct Reflect {
    jclass objectCls, classCls, methodCls, fieldCls, modifierCls, integerCls, booleanCls;
    jmethodID classGetMethods, classIsInstance, classIsPrimitive, classGetField;
    jmethodID methodGetName, methodGetModifiers, methodGetParameterTypes, methodInvoke;
    jmethodID methodSetAccessible, fieldGet, modifierIsStatic, integerValueOf, booleanValueOf;
    // The Class objects of the primitive types, such as int.class. They are distinct from the box
    // classes: int.class is not Integer.class.
    jobject intType, longType, floatType, doubleType, booleanType;
};

// FindClass gives a local reference, which dies with the current native call, so a global one is
// made for the table. The pending Java exception is taken before throwing, since it holds the
// reason and would disturb later JNI calls.
jclass globalClass(JNIEnv* env, const char* name) {
    jclass local = env->FindClass(name);
    if (!local) {
        std::string why = JniVm::takeException(env);
        throw JniException(std::string("class ") + name + " not found: " + why);
    }
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

// Each box class publishes its primitive type in the static field TYPE, so Integer.TYPE is
// int.class. FindClass cannot look primitives up by name.
jobject primitiveType(JNIEnv* env, jclass box) {
    jfieldID f = env->GetStaticFieldID(box, "TYPE", "Ljava/lang/Class;");
    JniVm::throwIfException(env, "reflection set-up");
    jobject local = env->GetStaticObjectField(box, f);
    jobject global = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    return global;
}

const Reflect& reflect(JNIEnv* env) {
    static std::mutex m;
    static Reflect* r = nullptr;  // leaked: global references outlive static destruction
    // Held during the whole set-up, so a second thread waits for the finished table.
    std::lock_guard lock(m);
    if (r) return *r;
    auto* x = new Reflect{};
    x->objectCls = globalClass(env, "java/lang/Object");
    x->classCls = globalClass(env, "java/lang/Class");
    x->methodCls = globalClass(env, "java/lang/reflect/Method");
    x->fieldCls = globalClass(env, "java/lang/reflect/Field");
    x->modifierCls = globalClass(env, "java/lang/reflect/Modifier");
    x->integerCls = globalClass(env, "java/lang/Integer");
    x->booleanCls = globalClass(env, "java/lang/Boolean");
    x->classGetMethods =
        env->GetMethodID(x->classCls, "getMethods", "()[Ljava/lang/reflect/Method;");
    x->classIsInstance = env->GetMethodID(x->classCls, "isInstance", "(Ljava/lang/Object;)Z");
    x->classIsPrimitive = env->GetMethodID(x->classCls, "isPrimitive", "()Z");
    x->classGetField =
        env->GetMethodID(x->classCls, "getField", "(Ljava/lang/String;)Ljava/lang/reflect/Field;");
    x->methodGetName = env->GetMethodID(x->methodCls, "getName", "()Ljava/lang/String;");
    x->methodGetModifiers = env->GetMethodID(x->methodCls, "getModifiers", "()I");
    x->methodGetParameterTypes =
        env->GetMethodID(x->methodCls, "getParameterTypes", "()[Ljava/lang/Class;");
    x->methodInvoke = env->GetMethodID(x->methodCls, "invoke",
                                       "(Ljava/lang/Object;[Ljava/lang/Object;)Ljava/lang/Object;");
    x->methodSetAccessible = env->GetMethodID(x->methodCls, "setAccessible", "(Z)V");
    x->fieldGet = env->GetMethodID(x->fieldCls, "get", "(Ljava/lang/Object;)Ljava/lang/Object;");
    x->modifierIsStatic = env->GetStaticMethodID(x->modifierCls, "isStatic", "(I)Z");
    x->integerValueOf = env->GetStaticMethodID(x->integerCls, "valueOf", "(I)Ljava/lang/Integer;");
    x->booleanValueOf = env->GetStaticMethodID(x->booleanCls, "valueOf", "(Z)Ljava/lang/Boolean;");
    x->intType = primitiveType(env, x->integerCls);
    x->booleanType = primitiveType(env, x->booleanCls);
    {
        // These three box classes are needed just for their TYPE, so their local references go
        // with the frame. The results survive it because primitiveType returns global references.
        JniLocalFrame frame(env, 4);
        x->longType = primitiveType(env, env->FindClass("java/lang/Long"));
        x->floatType = primitiveType(env, env->FindClass("java/lang/Float"));
        x->doubleType = primitiveType(env, env->FindClass("java/lang/Double"));
    }
    JniVm::throwIfException(env, "reflection set-up");
    // Set after the check, so a failed set-up leaves r null and the next call tries again.
    r = x;
    return *r;
}

// A local reference to the boxed argument (null for null).
jobject box(JNIEnv* env, const Reflect& r, const JavaArg& arg) {
    struct V {
        JNIEnv* env;
        const Reflect& r;
        jobject operator()(std::nullptr_t) const { return nullptr; }
        // A Java string is an object already and needs no box.
        jobject operator()(const std::string& s) const { return JniString::toJava(env, s); }
        jobject operator()(std::int32_t i) const {
            // Method.invoke takes objects, so a number has to travel as an Integer.
            return env->CallStaticObjectMethod(r.integerCls, r.integerValueOf,
                                               static_cast<jint>(i));
        }
        jobject operator()(bool b) const {
            return env->CallStaticObjectMethod(r.booleanCls, r.booleanValueOf,
                                               static_cast<jboolean>(b ? JNI_TRUE : JNI_FALSE));
        }
        // A fresh reference lets invoke delete every boxed argument the same way without releasing
        // the caller's own.
        jobject operator()(jobject o) const { return o ? env->NewLocalRef(o) : nullptr; }
    };
    return std::visit(V{env, r}, arg);
}

// Decides whether a boxed argument may be passed for a parameter type, following the conversions
// Method.invoke makes itself.
bool accepts(JNIEnv* env, const Reflect& r, jobject paramType, jobject arg) {
    bool primitive = env->CallBooleanMethod(paramType, r.classIsPrimitive) == JNI_TRUE;
    JniVm::throwIfException(env, "Class.isPrimitive");
    // Null fits any reference type but no primitive.
    if (!arg) return !primitive;
    // For reference types the box counts as an object: an integer argument also fits Integer,
    // Number or Object.
    if (!primitive) {
        bool instance = env->CallBooleanMethod(paramType, r.classIsInstance, arg) == JNI_TRUE;
        JniVm::throwIfException(env, "Class.isInstance");
        return instance;
    }
    // An Integer is unboxed and may widen, so it fits int, long, float and double. Narrower types
    // such as short are refused, as reflection would not convert to them.
    if (env->IsInstanceOf(arg, r.integerCls))
        return env->IsSameObject(paramType, r.intType) ||
               env->IsSameObject(paramType, r.longType) ||
               env->IsSameObject(paramType, r.floatType) ||
               env->IsSameObject(paramType, r.doubleType);
    if (env->IsInstanceOf(arg, r.booleanCls)) return env->IsSameObject(paramType, r.booleanType);
    return false;
}

// Finds and invokes the method; returns a global reference to the result.
JniRef invoke(JNIEnv* env, jclass cls, jobject target, const std::string& owner,
              const std::string& method, const std::vector<JavaArg>& args) {
    const Reflect& r = reflect(env);
    const std::string context = owner + "." + method;
    const auto n = static_cast<jsize>(args.size());
    // Room for the fixed references plus two per argument: 3 arguments ask for 22.
    JniLocalFrame frame(env, 16 + 2 * n);

    jobjectArray boxed = env->NewObjectArray(n, r.objectCls, nullptr);
    JniVm::throwIfException(env, context);
    for (jsize i = 0; i < n; ++i) {
        jobject b = box(env, r, args[static_cast<size_t>(i)]);
        JniVm::throwIfException(env, context);
        env->SetObjectArrayElement(boxed, i, b);
        JniVm::throwIfException(env, context);
        // The array keeps the object alive, so the local reference can go at once.
        env->DeleteLocalRef(b);
    }

    // getMethods lists public methods, inherited ones included.
    auto methods = static_cast<jobjectArray>(env->CallObjectMethod(cls, r.classGetMethods));
    JniVm::throwIfException(env, context);
    // The target decides the kind of method: null looks for static ones, anything else for
    // instance ones.
    const bool wantStatic = target == nullptr;
    jobject chosen = nullptr;
    const jsize count = env->GetArrayLength(methods);
    // The first fitting method wins. Overloads are not ranked, and Java promises no order for
    // getMethods, so where both f(Object) and f(String) exist a string may reach either.
    for (jsize i = 0; i < count && !chosen; ++i) {
        // A frame per turn releases that method's references even on continue, so a class with
        // hundreds of methods does not pile them up.
        JniLocalFrame inner(env, 8 + n);
        jobject m = env->GetObjectArrayElement(methods, i);
        JniVm::throwIfException(env, context);
        auto name = static_cast<jstring>(env->CallObjectMethod(m, r.methodGetName));
        JniVm::throwIfException(env, context);
        if (JniString::fromJava(env, name) != method) continue;
        jint mods = env->CallIntMethod(m, r.methodGetModifiers);
        JniVm::throwIfException(env, context);
        bool isStatic =
            env->CallStaticBooleanMethod(r.modifierCls, r.modifierIsStatic, mods) == JNI_TRUE;
        JniVm::throwIfException(env, context);
        if (isStatic != wantStatic) continue;
        auto params =
            static_cast<jobjectArray>(env->CallObjectMethod(m, r.methodGetParameterTypes));
        JniVm::throwIfException(env, context);
        // Checked before the parameters are read by index. A varargs method counts its array as
        // one parameter.
        if (env->GetArrayLength(params) != n) continue;
        bool ok = true;
        for (jsize k = 0; k < n && ok; ++k) {
            jobject p = env->GetObjectArrayElement(params, k);
            JniVm::throwIfException(env, context);
            jobject a = env->GetObjectArrayElement(boxed, k);
            JniVm::throwIfException(env, context);
            ok = accepts(env, r, p, a);
            env->DeleteLocalRef(p);
            env->DeleteLocalRef(a);
        }
        // Global, because the inner frame closes at the end of this turn and would take a local
        // reference with it.
        if (ok) chosen = env->NewGlobalRef(m);
    }
    if (!chosen) {
        throw JniException(context + ": no public " + (wantStatic ? "static " : "") +
                           "method accepting " + std::to_string(n) + " argument(s) of these types");
    }
    // Hands the method to an owning handle and releases the raw global reference, so a throw
    // further down cannot leak it.
    JniRef method_ = JniRef::adoptLocal(env, env->NewLocalRef(chosen));
    env->DeleteGlobalRef(chosen);

    // A public method of a class that is not itself public (a proxy, an inner class) needs this;
    // it may be refused under modules, in which case invoke() reports the real problem.
    env->CallVoidMethod(method_.get(), r.methodSetAccessible, JNI_TRUE);
    // A refusal must be cleared here, as most JNI calls are not allowed while an exception is
    // pending.
    if (env->ExceptionCheck()) env->ExceptionClear();

    // Reflection boxes primitive results and gives null for void. An exception thrown by the Java
    // method itself arrives wrapped in InvocationTargetException.
    jobject result = env->CallObjectMethod(method_.get(), r.methodInvoke, target, boxed);
    JniVm::throwIfException(env, context);
    // Built before the frame closes, while the local result is still valid.
    return JniRef(result);
}

}  // namespace

JavaClass JavaClass::find(const std::string& dottedName) {
    JavaClass c;
    c.name_ = dottedName;
    c.cls_ = JniVm::findClass(dottedName);
    return c;
}

// Like find, but a failure gives a handle that has the name and no class. The handle stays usable:
// its next call looks the class up again through resolve.
JavaClass JavaClass::tryFind(const std::string& dottedName, std::string* error) {
    try {
        return find(dottedName);
    } catch (const JniException& e) {
        if (error) *error = e.what();
        JavaClass c;
        c.name_ = dottedName;
        return c;
    }
}

// Looks the class up if the handle has none yet and keeps it for later calls. A handle without a
// name has nothing to look up and throws.
jclass JavaClass::resolve() const {
    if (!cls_) {
        if (name_.empty()) throw JniException("call on an empty Java class handle");
        cls_ = JniVm::findClass(name_);
    }
    return get();
}

JniRef JavaClass::callStatic(const std::string& method, const std::vector<JavaArg>& args) const {
    jclass cls = resolve();
    return invoke(JniVm::env(), cls, nullptr, name_, method, args);
}

void JavaClass::callStaticVoid(const std::string& method, const std::vector<JavaArg>& args) const {
    callStatic(method, args);
}

// A result that is not a Boolean counts as false. A failed call still throws, so false does not
// stand for an error.
bool JavaClass::callStaticBool(const std::string& method, const std::vector<JavaArg>& args) const {
    JniRef r = callStatic(method, args);
    JNIEnv* env = JniVm::env();
    JavaValue v = JavaValue::fromJava(env, r.get());
    auto* b = std::get_if<bool>(&v.storage());
    return b && *b;
}

std::optional<std::string> JavaClass::callStaticString(const std::string& method,
                                                       const std::vector<JavaArg>& args) const {
    JniRef r = callStatic(method, args);
    // Java null, which is also what a void method returns, becomes nullopt and stays distinct from
    // an empty string.
    if (!r) return std::nullopt;
    return JavaValue::fromJava(JniVm::env(), r.get()).toString();
}

JniRef JavaClass::getStaticField(const std::string& field) const {
    jclass cls = resolve();
    JNIEnv* env = JniVm::env();
    const Reflect& r = reflect(env);
    JniLocalFrame frame(env, 8);
    jstring name = JniString::toJava(env, field);
    // getField finds public fields, inherited ones included.
    jobject f = env->CallObjectMethod(cls, r.classGetField, name);
    JniVm::throwIfException(env, name_ + "." + field);
    // A static field needs no object, hence the null. A primitive value comes back boxed.
    jobject value = env->CallObjectMethod(f, r.fieldGet, nullptr);
    JniVm::throwIfException(env, name_ + "." + field);
    return JniRef(value);
}

JniRef JavaClass::callMethod(jobject target, const std::string& method,
                             const std::vector<JavaArg>& args) {
    if (!target) throw JniException("call of " + method + " on a null Java object");
    JNIEnv* env = JniVm::env();
    JniLocalFrame frame(env, 4);
    // The runtime class of the object, so methods its declared type lacks can be called too.
    jclass cls = env->GetObjectClass(target);
    const Reflect& r = reflect(env);
    jmethodID getName = env->GetMethodID(r.classCls, "getName", "()Ljava/lang/String;");
    auto ownerName = static_cast<jstring>(env->CallObjectMethod(cls, getName));
    JniVm::throwIfException(env, method);
    // The class name serves as context in error messages; the search itself uses cls.
    std::string owner = JniString::fromJava(env, ownerName);
    // invoke opens a frame of its own inside this one, so cls stays valid throughout the call.
    return invoke(env, cls, target, owner, method, args);
}

std::optional<std::string> JavaClass::callMethodString(jobject target, const std::string& method,
                                                       const std::vector<JavaArg>& args) {
    // A null target gives nullopt here, where callMethod would throw.
    if (!target) return std::nullopt;
    JniRef r = callMethod(target, method, args);
    if (!r) return std::nullopt;
    return JavaValue::fromJava(JniVm::env(), r.get()).toString();
}

}  // namespace engine
