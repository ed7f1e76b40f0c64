#pragma once
// The one Java VM of the test process (a process can create only one), started on first use
// with the JNI helper jar and the stand-in service classes on its class path, and handed to
// engine::JniVm. Null when it could not be started; testJvmError() says why.
#include <jni.h>

#include <string>

JavaVM* testJvm();
const std::string& testJvmError();

#define REQUIRE_JVM() ASSERT_NE(testJvm(), nullptr) << testJvmError()
