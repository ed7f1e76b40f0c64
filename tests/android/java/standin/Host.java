package standin;

/** Stand-in of the host's player activity class that publishes the foreground activity. */
public final class Host {
    public static Object currentActivity = new Activity();

    private Host() {}
}
