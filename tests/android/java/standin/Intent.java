package standin;

import java.util.HashMap;
import java.util.Map;

/** Stand-in launching intent with string extras. */
public final class Intent {
    private final Map<String, String> extras = new HashMap<>();

    public String getStringExtra(String name) {
        return extras.get(name);
    }

    public void removeExtra(String name) {
        Recorder.record("Intent", "removeExtra", name);
        extras.remove(name);
    }

    // Test control.
    public void putExtra(String name, String value) {
        extras.put(name, value);
    }
}
