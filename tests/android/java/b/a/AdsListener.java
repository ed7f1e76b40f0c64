package b.a;

/** Test stand-in of the native service's interstitial listener interface. */
public interface AdsListener {
    void onLoaded(String param);

    void onError(String param, String error);

    void onDismissed(String param);
}
