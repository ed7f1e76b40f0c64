package standin;

/** Methods for the generic JNI helper tests. */
public final class Sample {
    public static int staticValue = 41;

    private Sample() {}

    public static int add(int a, int b) {
        return a + b;
    }

    public static String echo(String s) {
        return s;
    }

    public static int utf16Length(String s) {
        return s.length();
    }

    public static String typeOf(Object o) {
        return o == null ? "null" : o.getClass().getName();
    }

    public static String pick(Object a) {
        return "one";
    }

    public static String pick(Object a, Object b) {
        return "two";
    }

    public static boolean not(boolean b) {
        return !b;
    }

    public static String nothing() {
        return null;
    }

    public static void boom(String message) {
        throw new IllegalStateException(message);
    }

    public static void callEcho(Echo e, String text, int n, boolean otherThread) {
        Callbacks.run(() -> e.say(text, n), otherThread);
    }

    public static int askCount(Echo e) {
        return e.count();
    }

    public static String describe(Object proxy) {
        return proxy.toString() + " equalsSelf=" + proxy.equals(proxy);
    }
}
