package b.a;

/** Test stand-in of the native service's rewarded-video listener interface. */
public interface RewardedVideoListener {
    void onRewarded();

    void onRewardedVideoAdLoaded();

    void onVideoCloseWithOutRewarded();

    void onRewardedVideoAdFailedToLoad(String param);
}
