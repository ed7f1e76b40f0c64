#pragma once
// The boundary between the engine and game code: no exception crosses a frame. An exception
// thrown by a component's hook, one of its routines or one of its scheduled calls is caught here,
// logged once with the object, the component and the hook, and that component is switched off
// (disabled, its routines stopped, its scheduled calls cancelled). The rest of the game runs on.
#include <exception>
#include <string>
#include <string_view>

namespace engine {

class Component;

// What the boundary does with a caught exception (see above). Safe to call more than once: only
// the first failure of a component is logged.
void hookFailed(Component& component, std::string_view hook, std::string_view what) noexcept;

// Runs f(), a call into `component`'s code for `hook`. False when it threw.
template <class F>
bool guardHook(Component& component, std::string_view hook, F&& f) noexcept {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        hookFailed(component, hook, e.what());
    } catch (...) {
        hookFailed(component, hook, "an exception that is not a std::exception");
    }
    return false;
}

// The same for a named routine or scheduled call: guardNamed(c, "routine", "Blink", ...).
template <class F>
bool guardNamed(Component& component, std::string_view kind, std::string_view name,
                F&& f) noexcept {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        try {
            hookFailed(component, std::string(kind) + " " + std::string(name), e.what());
        } catch (...) {
            hookFailed(component, kind, e.what());
        }
    } catch (...) {
        hookFailed(component, kind, "an exception that is not a std::exception");
    }
    return false;
}

}  // namespace engine
