package org.ravelock.engine;

import java.lang.reflect.InvocationHandler;
import java.lang.reflect.Method;

/**
 * Invocation handler of the listener proxies that native code hands to Java services. Each call of
 * an interface method goes to the native side with the handler's number, the method's name and its
 * arguments; the native side routes it to the C++ object registered under that number, or drops it
 * when that object is gone. The methods of Object are answered here.
 */
public final class NativeInvocationHandler implements InvocationHandler {
    private final long handle;

    public NativeInvocationHandler(long handle) {
        this.handle = handle;
    }

    @Override
    public Object invoke(Object proxy, Method method, Object[] args) {
        if (method.getDeclaringClass() == Object.class) {
            switch (method.getName()) {
                case "equals":
                    return proxy == args[0];
                case "hashCode":
                    return System.identityHashCode(proxy);
                case "toString":
                    return "NativeProxy#" + handle;
                default:
                    return null;
            }
        }
        Object result = nativeInvoke(handle, method.getName(), args == null ? new Object[0] : args);
        return result != null ? result : defaultFor(method.getReturnType());
    }

    // A null answer for a primitive return type would throw in the caller; give its zero instead.
    private static Object defaultFor(Class<?> type) {
        if (!type.isPrimitive() || type == void.class) return null;
        if (type == boolean.class) return Boolean.FALSE;
        if (type == char.class) return Character.valueOf('\0');
        if (type == byte.class) return Byte.valueOf((byte) 0);
        if (type == short.class) return Short.valueOf((short) 0);
        if (type == int.class) return Integer.valueOf(0);
        if (type == long.class) return Long.valueOf(0L);
        if (type == float.class) return Float.valueOf(0f);
        return Double.valueOf(0d);
    }

    private static native Object nativeInvoke(long handle, String method, Object[] args);
}
