package com.example.abc.pushnoty2;

import standin.Recorder;

/** Test stand-in of the notification plug-in. Records calls. */
public final class PushUtil {
    private PushUtil() {}

    public static void start(Object context, int id, String title, String des, int constant,
            int timeDelay, String callBack) {
        Recorder.record("PushUtil", "start", context, id, title, des, constant, timeDelay,
                callBack);
    }

    public static void startSpecial(Object context, int id, String title, String des,
            int constant, int timeDelay, String callBack) {
        Recorder.record("PushUtil", "startSpecial", context, id, title, des, constant, timeDelay,
                callBack);
    }

    public static void clearAllNotification(Object context) {
        Recorder.record("PushUtil", "clearAllNotification", context);
    }

    public static void CancelScheduledNotification(Object activity, int id) {
        Recorder.record("PushUtil", "CancelScheduledNotification", activity, id);
    }
}
