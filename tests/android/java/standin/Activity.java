package standin;

/** Stand-in activity. */
public class Activity {
    public static final AppContext context = new AppContext();
    public static final Intent intent = new Intent();

    public String getPackageName() {
        return "com.ravelock.standin";
    }

    public Object getApplicationContext() {
        return context;
    }

    public Object getIntent() {
        return intent;
    }
}
