package b.a;

import standin.Callbacks;
import standin.Recorder;

/** Test stand-in of the native service's rewarded-video class. */
public final class Rewarded {
    private static RewardedVideoListener listener;
    private static String info;

    private Rewarded() {}

    public static void setRewardedVideoListener(RewardedVideoListener l) {
        listener = l;
        Recorder.record("b.a.Rewarded", "setRewardedVideoListener", l);
    }

    public static String getRewardedAdsInfo(Object activity) {
        Recorder.record("b.a.Rewarded", "getRewardedAdsInfo", activity);
        return info;
    }

    public static void loadRewarded(Object activity, Object unitId) {
        Recorder.record("b.a.Rewarded", "loadRewarded", activity, unitId);
    }

    public static void loadAndShowRewarded(Object activity, Object unitId) {
        Recorder.record("b.a.Rewarded", "loadAndShowRewarded", activity, unitId);
    }

    public static void showRewarded(Object activity) {
        Recorder.record("b.a.Rewarded", "showRewarded", activity);
    }

    // Test controls (not part of the service).
    public static void answer(String rewardedInfo) {
        info = rewardedInfo;
    }

    /** Calls one listener method by name: onRewarded, onRewardedVideoAdLoaded, ... */
    public static void fire(String method, String param, boolean otherThread) {
        RewardedVideoListener l = listener;
        Callbacks.run(() -> {
            switch (method) {
                case "onRewarded": l.onRewarded(); break;
                case "onRewardedVideoAdLoaded": l.onRewardedVideoAdLoaded(); break;
                case "onVideoCloseWithOutRewarded": l.onVideoCloseWithOutRewarded(); break;
                default: l.onRewardedVideoAdFailedToLoad(param); break;
            }
        }, otherThread);
    }
}
