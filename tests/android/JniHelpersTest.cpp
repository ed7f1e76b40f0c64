// The generic JNI helpers against a real JVM: strings, boxing, overloads, failures, proxies and
// the main-thread delivery of their calls.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "android/TestJvm.h"
#include "platform/android/JavaClass.h"
#include "platform/android/JavaValue.h"
#include "platform/android/JniException.h"
#include "platform/android/JniProxy.h"
#include "platform/android/JniString.h"
#include "platform/android/JniVm.h"
#include "platform/engine/MainThread.h"

using engine::JavaClass;
using engine::JavaValue;
using engine::JniException;
using engine::JniProxy;

namespace {

class JniHelpers : public ::testing::Test {
  protected:
    void SetUp() override {
        REQUIRE_JVM();
        engine::MainThread::drain();  // this thread is the main thread
        // Looked up here and not in an initializer, because the class can be found only once the
        // JVM is running.
        sample = JavaClass::find("standin.Sample");
    }
    JavaClass sample;
};

// callStatic hands back a reference even for a primitive result, so an int arrives as a boxed
// Integer and is unboxed here.
int intOf(const engine::JniRef& r) {
    return JavaValue::fromJava(engine::JniVm::env(), r.get()).toInt();
}

TEST_F(JniHelpers, StringsSurviveTheRoundTrip) {
    // The emoji and the embedded NUL are the cases where JNI's own modified UTF-8 differs from
    // standard UTF-8. The explicit length 10 (3 + 1 + 6) is needed because a string built from the
    // bare literal would end at the NUL.
    const std::string texts[] = {"", "plain", "h\xc3\xa9llo \xe2\x9c\x93",
                                 "emoji \xf0\x9f\x98\x80 end", std::string("nul\0inside", 10)};
    for (const auto& t : texts) {
        EXPECT_EQ(sample.callStaticString("echo", {t}), t);
    }
    // Characters outside the basic plane are two UTF-16 units in Java, as Java itself counts.
    EXPECT_EQ(intOf(sample.callStatic("utf16Length", {std::string("\xf0\x9f\x98\x80")})), 2);
    // The literal is split because \xffb would be read as one hex escape. The stray byte becomes a
    // single replacement character and its neighbours survive.
    EXPECT_EQ(engine::JniString::toUtf16("a\xff"
                                         "b"),
              u"a\uFFFD"
              u"b");
    EXPECT_EQ(engine::JniString::toUtf16("\xc0\xaf"), u"\uFFFD\uFFFD");  // overlong '/'
}

TEST_F(JniHelpers, ArgumentsAreBoxedAndUnboxed) {
    EXPECT_EQ(intOf(sample.callStatic("add", {2, 3})), 5);
    EXPECT_EQ(sample.callStaticString("typeOf", {7}), "java.lang.Integer");
    EXPECT_EQ(sample.callStaticString("typeOf", {std::string("s")}), "java.lang.String");
    EXPECT_EQ(sample.callStaticString("typeOf", {true}), "java.lang.Boolean");
    EXPECT_EQ(sample.callStaticString("typeOf", {nullptr}), "null");
    EXPECT_TRUE(sample.callStaticBool("not", {false}));
    EXPECT_FALSE(sample.callStaticBool("not", {true}));
    // A Java null comes back as nullopt, which keeps it apart from the empty string that echo
    // returns above.
    EXPECT_EQ(sample.callStaticString("nothing"), std::nullopt);
    EXPECT_EQ(intOf(sample.getStaticField("staticValue")), 41);
}

TEST_F(JniHelpers, OverloadsAreChosenByArgumentCount) {
    // Both calls use the same name and the same argument type, so only the count can separate
    // them.
    EXPECT_EQ(sample.callStaticString("pick", {1}), "one");
    EXPECT_EQ(sample.callStaticString("pick", {1, 2}), "two");
}

// Each case must throw JniException with a message that contains the given text, so a log line
// tells which class, method or field was at fault. find reports a missing class at once, while
// tryFind holds the failure back until the class is first used.
TEST_F(JniHelpers, FailuresAreThrownWithTheirNames) {
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* mentions;
    };
    const std::vector<Case> cases = {
        {"missing class", [] { JavaClass::find("no.such.Service"); }, "no.such.Service"},
        {"missing method", [&] { sample.callStaticVoid("absent"); }, "standin.Sample.absent"},
        {"wrong count", [&] { sample.callStaticVoid("add", {1}); }, "standin.Sample.add"},
        {"wrong type",
         [&] {
             sample.callStaticVoid("add", {std::string("1"), 2});
         },
         "add"},
        {"Java throws", [&] { sample.callStaticVoid("boom", {std::string("kaput")}); },
         "java.lang.IllegalStateException: kaput"},
        {"missing field", [&] { sample.getStaticField("absent"); }, "standin.Sample.absent"},
        {"deferred class", [] { JavaClass::tryFind("no.such.Later").callStaticVoid("x"); },
         "no.such.Later"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // Records the failure without leaving the loop, so the remaining cases are still
            // checked.
            ADD_FAILURE() << c.what << ": no exception";
        } catch (const JniException& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos)
                << c.what << ": " << e.what();
        }
        // Nothing is left pending for the next call.
        EXPECT_FALSE(engine::JniVm::env()->ExceptionCheck()) << c.what;
    }
}

TEST_F(JniHelpers, InstanceMethodsAreCalledOnTheirObject) {
    engine::JniRef activity = JavaClass::find("standin.Host").getStaticField("currentActivity");
    ASSERT_TRUE(activity);
    EXPECT_EQ(JavaClass::callMethodString(activity.get(), "getPackageName"),
              "com.ravelock.standin");
    // A null object yields no value and does not throw, unlike a missing method.
    EXPECT_EQ(JavaClass::callMethodString(nullptr, "getPackageName"), std::nullopt);
}

// What the handler was told, kept as plain text so it can be examined after the Java values are
// gone. The thread flag is taken inside the handler, since that is the moment that matters.
struct Said {
    std::string method;
    std::vector<std::string> args;
    bool onMainThread;
};

// The handler holds a reference to said, so the vector must outlive the proxy. The tests declare
// it first, which destroys it last.
JniProxy echoProxy(std::vector<Said>& said) {
    return JniProxy({"standin.Echo"},
                    [&said](const std::string& m, const std::vector<JavaValue>& a) {
                        std::vector<std::string> texts;
                        for (const auto& v : a) texts.push_back(v.toString());
                        said.push_back({m, texts, engine::MainThread::isMainThread()});
                    });
}

TEST_F(JniHelpers, ProxyCallsOnTheMainThreadRunAtOnce) {
    std::vector<Said> said;
    JniProxy proxy = echoProxy(said);
    // The last argument says whether Java makes the call from a thread of its own. With false it
    // stays on this one, the main thread, so said is filled before the call returns.
    sample.callStaticVoid("callEcho", {proxy.object(), std::string("hi"), 3, false});
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].method, "say");
    EXPECT_EQ(said[0].args, (std::vector<std::string>{"hi", "3"}));
    // Object's methods are answered in Java; a primitive result reads as zero.
    EXPECT_NE(sample.callStaticString("describe", {proxy.object()})->find("equalsSelf=true"),
              std::string::npos);
    EXPECT_EQ(intOf(sample.callStatic("askCount", {proxy.object()})), 0);
}

TEST_F(JniHelpers, ProxyCallsFromOtherThreadsWaitForTheMainThread) {
    std::vector<Said> said;
    JniProxy proxy = echoProxy(said);
    sample.callStaticVoid("callEcho", {proxy.object(), std::string("late"), 1, true});
    EXPECT_TRUE(said.empty());
    // The count returned is the number of queued calls run. It can be exactly one because SetUp
    // emptied the queue beforehand.
    EXPECT_EQ(engine::MainThread::drain(), 1);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].args, (std::vector<std::string>{"late", "1"}));
    EXPECT_TRUE(said[0].onMainThread);
}

TEST_F(JniHelpers, ProxyCallsNativeThreadsToo) {
    // A native thread (attached by the helpers) calling into Java that calls the proxy back.
    std::vector<Said> said;
    JniProxy proxy = echoProxy(said);
    std::thread t([&] {
        // With false Java calls back on the calling thread, which here is the native one and not
        // the main thread, so the call has to be queued. The class is looked up afresh, which also
        // exercises the lookup on an attached thread.
        JavaClass::find("standin.Sample")
            .callStaticVoid("callEcho", {proxy.object(), std::string("bg"), 2, false});
    });
    t.join();
    EXPECT_TRUE(said.empty());
    engine::MainThread::drain();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_TRUE(said[0].onMainThread);
}

// Before the frame loop's first drain every thread counts as "main" for MainThread, and the
// service may answer that early. Checked in a fresh process (the death-test child re-runs the
// binary), where nothing has drained yet.
TEST(JniProxyEarly, ForeignCallBeforeTheFirstDrainIsStillPosted) {
    // The fast style forks, and the child would inherit a MainThread that earlier tests have
    // already drained, along with a JVM that lost its other threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            if (!testJvm()) std::exit(2);
            std::thread::id ranOn;
            JniProxy proxy({"standin.Echo"},
                           [&](const std::string&, const std::vector<JavaValue>&) {
                               // A default thread id means the handler has not run. The exit codes
                               // tell the outcomes apart: 2 for no JVM, 3 for a run before the
                               // drain, 4 for no run or the wrong thread after it, and 0 for
                               // success.
                               ranOn = std::this_thread::get_id();
                           });
            JavaClass::find("standin.Sample")
                .callStaticVoid("callEcho", {proxy.object(), std::string("x"), 1, true});
            if (ranOn != std::thread::id()) std::exit(3);  // ran on the service's thread
            engine::MainThread::drain();
            std::exit(ranOn == std::this_thread::get_id() ? 0 : 4);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(JniHelpers, DestroyedProxyNeverCallsItsHandler) {
    const size_t before = JniProxy::liveCount();
    std::vector<Said> said;
    engine::JniRef kept;
    {
        JniProxy proxy = echoProxy(said);
        // A separate reference keeps the Java object alive after its proxy is destroyed, as a
        // service holding on to its listener would.
        kept = engine::JniRef(proxy.object());
        // Posted while alive, run after destruction: dropped.
        sample.callStaticVoid("callEcho", {kept.get(), std::string("posted"), 1, true});
    }
    // The count follows the C++ proxies, so it drops even though the Java object is still held.
    EXPECT_EQ(JniProxy::liveCount(), before);
    engine::MainThread::drain();
    // The service may keep calling the Java object it was given.
    sample.callStaticVoid("callEcho", {kept.get(), std::string("after"), 2, false});
    // Covers both ways in: the call queued before destruction and the direct one made after it.
    EXPECT_TRUE(said.empty());
}

TEST_F(JniHelpers, HandlerFailureReachesTheJavaCallerAndBack) {
    // A C++ exception cannot unwind through the JVM's frames, so the message has to travel as a
    // Java exception to callEcho's caller and come back out as a JniException.
    JniProxy proxy({"standin.Echo"}, [](const std::string&, const std::vector<JavaValue>&) {
        throw std::runtime_error("handler broke");
    });
    try {
        sample.callStaticVoid("callEcho", {proxy.object(), std::string("x"), 0, false});
        ADD_FAILURE() << "no exception";
    } catch (const JniException& e) {
        EXPECT_NE(std::string(e.what()).find("handler broke"), std::string::npos) << e.what();
    }
}

TEST_F(JniHelpers, ProxyOfAMissingInterfaceThrows) {
    const size_t before = JniProxy::liveCount();
    EXPECT_THROW(JniProxy({"no.such.Listener"}, nullptr), JniException);
    // A constructor that throws must leave nothing registered, because no destructor will run to
    // remove it.
    EXPECT_EQ(JniProxy::liveCount(), before);
}

}  // namespace
