package standin;

import java.util.ArrayList;
import java.util.List;

/**
 * Records every call the stand-in service classes receive, one line per call:
 * "b.a.App.start(activity, Integer 7, RequestListener)". Arguments are written by kind: the host's
 * current activity as "activity", strings as String "text", boxed integers as Integer n, listener
 * proxies by the stand-in interface they implement, null as null, anything else by class name.
 */
public final class Recorder {
    private static final List<String> calls = new ArrayList<>();
    private static String failNext;

    private Recorder() {}

    public static synchronized void record(String cls, String method, Object... args) {
        StringBuilder b = new StringBuilder(cls).append('.').append(method).append('(');
        for (int i = 0; i < args.length; i++) {
            if (i > 0) b.append(", ");
            b.append(describe(args[i]));
        }
        calls.add(b.append(')').toString());
        if (failNext != null) {
            String message = failNext;
            failNext = null;
            throw new IllegalStateException(message);
        }
    }

    static String describe(Object a) {
        if (a == null) return "null";
        if (a == Host.currentActivity) return "activity";
        if (a instanceof AppContext) return "context";
        if (a instanceof String) return "String \"" + a + "\"";
        if (a instanceof Integer) return "Integer " + a;
        if (a instanceof Boolean) return "Boolean " + a;
        if (a instanceof b.a.RequestListener) return "RequestListener";
        if (a instanceof b.a.AdsListener) return "AdsListener";
        if (a instanceof b.a.RewardedVideoListener) return "RewardedVideoListener";
        return a.getClass().getName();
    }

    /** The calls recorded since the last take(), oldest first; clears the record. */
    public static synchronized String[] take() {
        String[] out = calls.toArray(new String[0]);
        calls.clear();
        return out;
    }

    /** The next recorded call throws IllegalStateException(message) after being recorded. */
    public static synchronized void failNext(String message) {
        failNext = message;
    }
}
