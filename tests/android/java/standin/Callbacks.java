package standin;

/** Runs a listener call on the calling thread or on a new Java thread (waited for). */
public final class Callbacks {
    private Callbacks() {}

    public static void run(Runnable r, boolean otherThread) {
        if (!otherThread) {
            r.run();
            return;
        }
        Thread t = new Thread(r, "service-callback");
        t.start();
        try {
            t.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
