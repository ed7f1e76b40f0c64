package b.a;

import standin.Recorder;

/** Test stand-in of the native service's analytics class. */
public final class FB {
    private FB() {}

    public static void initializeAppX(Object activity, Object s1, Object s2, Object s3, Object s4,
            Object s5) {
        Recorder.record("b.a.FB", "initializeAppX", activity, s1, s2, s3, s4, s5);
    }

    public static void logEvent(Object activity, Object name, Object value) {
        Recorder.record("b.a.FB", "logEvent", activity, name, value);
    }
}
