#pragma once
// What a frame walks instead of the object tree.
//
// - Per-hook lists: every component with a fixedUpdate, update or lateUpdate hook that is enabled,
//   not destroyed and whose object is active in the hierarchy, in scene order (the active scene's
//   objects depth-first, then the persistent scene's; components in the order they were added).
//   Anything that can change that set or its order (a component added, enabled, disabled or
//   destroyed, an object activated, deactivated, re-parented or destroyed, a scene loaded or
//   unloaded) marks the lists stale; the next hook pass rebuilds them from the active part of the
//   tree. A frame in which nothing changed walks only the lists.
// - Pending starts: components that woke and have not started, while enabled and active (enabling
//   or activating one again puts it back). A frame with none due skips the start pass.
// - Pending destruction: the end-of-frame sweep runs only in frames in which something was
//   destroyed.
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class HookRegistry {
  public:
    static void markStale();
    // The components due for that hook (kHookFixedUpdate, kHookUpdate or kHookLateUpdate).
    // Rebuilt first when stale. Valid until the next call that rebuilds.
    static const std::vector<Component*>& componentsWith(unsigned hookFlag);

    static void addPendingStart(Component* c);
    static void forgetPendingStart(Component* c);
    // Components awake, enabled and active that have not started, in scene order.
    static std::vector<Component*> dueStarts();

    static void markDestroyed();
    // True once after each frame in which something was destroyed.
    static bool takeDestroyed();

    // How many times the lists were rebuilt (tests and benchmarks watch it).
    static int64_t rebuilds();
    static void reset();
};

}  // namespace engine
