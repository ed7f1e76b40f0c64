package b.a;

import standin.Callbacks;
import standin.Recorder;

/** Test stand-in of the native service's ad configuration class. */
public final class AdConfig {
    private static AdsListener listener;
    private static String moreApp;
    private static String ratingDialog;
    private static boolean exitAdLoaded;

    private AdConfig() {}

    public static void setAdListener(AdsListener l) {
        listener = l;
        Recorder.record("b.a.AdConfig", "setAdListener", l);
    }

    public static void loadAds(Object param, Object activity) {
        Recorder.record("b.a.AdConfig", "loadAds", param, activity);
    }

    public static void loadAds(Object activity) {
        Recorder.record("b.a.AdConfig", "loadAds", activity);
    }

    public static void showAds(Object param, Object activity) {
        Recorder.record("b.a.AdConfig", "showAds", param, activity);
    }

    public static void showAds(Object activity) {
        Recorder.record("b.a.AdConfig", "showAds", activity);
    }

    public static void loadAndShowAds(Object param, Object activity) {
        Recorder.record("b.a.AdConfig", "loadAndShowAds", param, activity);
    }

    // A primitive parameter, as a real service would declare it: the boxed argument is unboxed.
    public static void showBanner(Object activity, int position) {
        Recorder.record("b.a.AdConfig", "showBanner", activity, position);
    }

    public static void hideBanner(Object activity) {
        Recorder.record("b.a.AdConfig", "hideBanner", activity);
    }

    public static void onBackPress(Object activity) {
        Recorder.record("b.a.AdConfig", "onBackPress", activity);
    }

    public static void showTest(Object activity, Object str) {
        Recorder.record("b.a.AdConfig", "showTest", activity, str);
    }

    public static void showExitAds(Object activity) {
        Recorder.record("b.a.AdConfig", "showExitAds", activity);
    }

    public static void loadExitAds(Object activity) {
        Recorder.record("b.a.AdConfig", "loadExitAds", activity);
    }

    public static boolean isExitAdLoaded() {
        Recorder.record("b.a.AdConfig", "isExitAdLoaded");
        return exitAdLoaded;
    }

    public static String getMoreApp(Object activity) {
        Recorder.record("b.a.AdConfig", "getMoreApp", activity);
        return moreApp;
    }

    public static String getRatingDialog(Object activity) {
        Recorder.record("b.a.AdConfig", "getRatingDialog", activity);
        return ratingDialog;
    }

    public static void setDefaultAds(Object activity, Object param, Object type, Object idads,
            Object first, Object next, Object freAds, Object freBottomAds, Object back,
            Object color) {
        Recorder.record("b.a.AdConfig", "setDefaultAds", activity, param, type, idads, first, next,
                freAds, freBottomAds, back, color);
    }

    public static void setDefaultAds(Object activity, Object type, Object idads, int first,
            int next, int freAds, int freBottomAds, int back, int color) {
        Recorder.record("b.a.AdConfig", "setDefaultAds", activity, type, idads, first, next,
                freAds, freBottomAds, back, color);
    }

    // Test controls (not part of the service).
    public static void answer(String more, String rating, boolean exitLoaded) {
        moreApp = more;
        ratingDialog = rating;
        exitAdLoaded = exitLoaded;
    }

    public static void fireLoaded(String param, boolean otherThread) {
        AdsListener l = listener;
        Callbacks.run(() -> l.onLoaded(param), otherThread);
    }

    public static void fireError(String param, String error, boolean otherThread) {
        AdsListener l = listener;
        Callbacks.run(() -> l.onError(param, error), otherThread);
    }

    public static void fireDismissed(String param, boolean otherThread) {
        AdsListener l = listener;
        Callbacks.run(() -> l.onDismissed(param), otherThread);
    }
}
