package b.a;

import standin.Recorder;

/** Test stand-in of the native service's start-up class. Records calls; keeps the listener. */
public final class App {
    private static RequestListener listener;

    private App() {}

    public static void start(Object activity, Object appNumber, RequestListener l) {
        listener = l;
        Recorder.record("b.a.App", "start", activity, appNumber, l);
    }

    public static void init(Object appNumber, Object activity, Object flurryId, Object appId,
            Object apiKey, RequestListener l) {
        listener = l;
        Recorder.record("b.a.App", "init", appNumber, activity, flurryId, appId, apiKey, l);
    }

    public static void initializeF(Object activity) {
        Recorder.record("b.a.App", "initializeF", activity);
    }

    public static void onPause() {
        Recorder.record("b.a.App", "onPause");
    }

    public static void onResume() {
        Recorder.record("b.a.App", "onResume");
    }

    // Test controls (not part of the service).
    public static void fireFinish(int code, String text, boolean otherThread) {
        RequestListener l = listener;
        standin.Callbacks.run(() -> l.onFinish(code, text), otherThread);
    }
}
