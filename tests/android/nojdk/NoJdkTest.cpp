// Built when no JDK (jni.h, libjvm, javac) was found: the JNI tests cannot run here.
#include <gtest/gtest.h>

TEST(AndroidBridge, NeedsAJdk) {
    GTEST_SKIP() << "no JDK installed (install default-jdk-headless): the JNI helpers and the "
                    "native service's device clients are not tested in this build";
}
