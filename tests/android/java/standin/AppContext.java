package standin;

/** Stand-in application context. */
public final class AppContext {}
