#include "android/TestJvm.h"

#include "platform/android/JniVm.h"

// The JVM uses SIGSEGV, SIGBUS and SIGFPE itself (null checks, safepoints, division), and keeps
// allocations until exit. Under AddressSanitizer let the JVM own those signals and do not
// report the JVM's own allocations; our code keeps full checking.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "handle_segv=0:handle_sigbus=0:handle_sigfpe=0:allow_user_segv_handler=1";
}
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\nleak:libjava.so\nleak:libjli.so\nleak:libzip.so\nleak:libnio.so\n"
           "leak:libnet.so\n";
}

namespace {
std::string g_error;

JavaVM* start() {
    std::string classPath = std::string("-Djava.class.path=") + RAVELOCK_TEST_CLASSPATH;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        // Report JNI misuse (unchecked exceptions, bad references) as the device's CheckJNI does.
        {const_cast<char*>("-Xcheck:jni"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof(options) / sizeof(options[0]);
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    jint rc = JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args);
    if (rc != JNI_OK) {
        g_error = "JNI_CreateJavaVM failed with code " + std::to_string(rc);
        return nullptr;
    }
    engine::JniVm::setVm(vm);
    return vm;
}
}  // namespace

JavaVM* testJvm() {
    static JavaVM* vm = start();
    return vm;
}

const std::string& testJvmError() {
    return g_error;
}
