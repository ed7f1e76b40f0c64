package b.a;

/** Test stand-in of the native service's start-up listener interface. */
public interface RequestListener {
    void onFinish(int code, String text);
}
