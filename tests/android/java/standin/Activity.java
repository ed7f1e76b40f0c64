package standin;

/** Stand-in activity. */
public class Activity {
    public String getPackageName() {
        return "com.ravelock.standin";
    }
}
