package standin;

/** An interface for the generic proxy tests. */
public interface Echo {
    void say(String text, int n);

    int count();
}
