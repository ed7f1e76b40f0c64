// The notification plug-in's device client against a stand-in plug-in class that records every
// call: method, and each argument's kind and value in order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "android/TestJvm.h"
#include "platform/android/JavaClass.h"
#include "platform/android/JavaValue.h"
#include "platform/android/JniException.h"
#include "platform/android/JniVm.h"
#include "platform/store/SettingsStore.h"
#include "services/notifications/MyNotification.h"
#include "services/notifications/NotificationData.h"
#include "services/notifications/android/AndroidNotificationClient.h"
#include "services/sdk/android/Utils.h"

using engine::JavaClass;

namespace {

std::vector<std::string> takeCalls() {
    engine::JniRef arr = JavaClass::find("standin.Recorder").callStatic("take");
    JNIEnv* env = engine::JniVm::env();
    auto a = static_cast<jobjectArray>(arr.get());
    std::vector<std::string> out;
    for (jsize i = 0; i < env->GetArrayLength(a); ++i) {
        jobject s = env->GetObjectArrayElement(a, i);
        out.push_back(engine::JavaValue::fromJava(env, s).toString());
        // Each GetObjectArrayElement makes a new local reference. This native code doesn't return
        // to Java after every call, so nothing would free them during a long loop.
        env->DeleteLocalRef(s);
    }
    return out;
}

class NotificationDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        // This must come first, since the lines below need a running VM. The macro is an ASSERT:
        // on failure it leaves SetUp at once and gtest skips the test body.
        REQUIRE_JVM();
        SDK::Android::Utils::setHostActivityClass("standin.Host");
        // Notification ids are kept in the global settings store, so the old store is dropped to
        // keep one test's ids out of the next one's counts.
        engine::SettingsStore::setGlobal(nullptr);
        MyNotification::setClient(
            std::make_unique<AndroidNotificationClient>(MyNotification::PluginActivityClassName));
        // The result is thrown away on purpose: it clears calls left by an earlier test, so each
        // test starts with an empty record.
        takeCalls();
    }
    void TearDown() override {
        MyNotification::setClient(nullptr);
        SDK::Android::Utils::setHostActivityClass(
            SDK::Android::Utils::DefaultHostActivityClassName);
        engine::SettingsStore::setGlobal(nullptr);
    }
    static std::vector<std::int32_t> saved() {
        return NotificationData::GetInstance().notificationID;
    }
    static void putLaunchExtra(const std::string& tag) {
        engine::JniRef intent = JavaClass::find("standin.Activity").getStaticField("intent");
        JavaClass::callMethod(intent.get(), "putExtra", {std::string("call_back"), tag});
    }
};

TEST_F(NotificationDevice, SendPushCallsStartOrStartSpecialWithTheContextAndSevenArguments) {
    MyNotification::SendPush("This is tittle", "Day la mo ta cua noti", 5, false, "normal noti");
    MyNotification::SendPush("This is tittle1", "Day la mo ta cua noti1", 5, true, "special noti");
    // The ids are not known in advance, so the expected strings are built from the saved ones, in
    // sending order.
    auto ids = saved();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(takeCalls(),
              (std::vector<std::string>{
                  "PushUtil.start(context, Integer " + std::to_string(ids[0]) +
                      ", String \"This is tittle\", String \"Day la mo ta cua noti\", Integer 1, "
                      "Integer 5, String \"normal noti\")",
                  "PushUtil.startSpecial(context, Integer " + std::to_string(ids[1]) +
                      ", String \"This is tittle1\", String \"Day la mo ta cua noti1\", Integer 1, "
                      "Integer 5, String \"special noti\")",
              }));
}

TEST_F(NotificationDevice, TheSeriesClearsTheDisplayFirstThenSchedulesSeventeenSpecials) {
    MyNotification::ScheduleReminders("Ravelock");
    auto calls = takeCalls();
    // An ASSERT, because calls[17] is read below. One clear plus 17 reminders makes 18 calls, so
    // calls[n] belongs to ids[n - 1].
    ASSERT_EQ(calls.size(), 18u);
    EXPECT_EQ(calls[0], "PushUtil.clearAllNotification(context)");
    auto ids = saved();
    ASSERT_EQ(ids.size(), 17u);
    EXPECT_EQ(calls[1], "PushUtil.startSpecial(context, Integer " + std::to_string(ids[0]) +
                            ", String \"Ravelock\", String \"Thank you for download my game. Do "
                            "you want to play game now?\", Integer 1, Integer 86400, String "
                            "\"day1\")");
    EXPECT_EQ(calls[17], "PushUtil.startSpecial(context, Integer " + std::to_string(ids[16]) +
                             ", String \"Ravelock\", String \"Open game to racing now !\", "
                             "Integer 1, Integer 2605000, String \"day30\")");
}

TEST_F(NotificationDevice, CancellingPassesTheActivityItselfForEachSavedId) {
    // The ids are planted as stored JSON, without sending anything, so this also covers reading
    // them back from the store.
    engine::SettingsStore::global().setString("notification_data", R"({"notificationID":[4,8]})");
    MyNotification::CancelAllScheduleNotification();
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{
                               "PushUtil.CancelScheduledNotification(activity, Integer 4)",
                               "PushUtil.CancelScheduledNotification(activity, Integer 8)",
                           }));
    EXPECT_TRUE(saved().empty());
}

TEST_F(NotificationDevice, TheLaunchTagIsReadAndRemovedFromTheIntent) {
    EXPECT_EQ(MyNotification::GetNotificationCallback(), "");
    // With no tag in the intent, the client must not call removeExtra at all.
    EXPECT_TRUE(takeCalls().empty());
    putLaunchExtra("day7");
    EXPECT_EQ(MyNotification::GetNotificationCallback(), "day7");
    EXPECT_EQ(takeCalls(), (std::vector<std::string>{"Intent.removeExtra(String \"call_back\")"}));
    EXPECT_EQ(MyNotification::GetNotificationCallback(), "");
}

TEST_F(NotificationDevice, AMissingPluginIsThrownToTheCallerAfterTheIdWasSaved) {
    // Creating the client with an unknown class name does not throw; the lookup fails only when
    // SendPush uses it. The id is stored before that, so it stays saved although nothing was
    // scheduled.
    MyNotification::setClient(std::make_unique<AndroidNotificationClient>("com.example.Missing"));
    EXPECT_THROW(MyNotification::SendPush("t", "d", 1, true, "x"), engine::JniException);
    EXPECT_EQ(saved().size(), 1u);
}

}  // namespace
