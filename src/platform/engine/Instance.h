#pragma once
// "The live instance" of a long-lived component type: set when an object of the type wakes while
// no live instance exists; an instance that was destroyed, or whose scene was unloaded, counts as
// absent. Call Instance<T>::offer(this) from the component's awake().
#include "platform/engine/Ref.h"

namespace engine {

template <class T>
class Instance {
  public:
    static T* get() { return ref().get(); }
    // True when `candidate` became (or already is) the live instance.
    static bool offer(T* candidate) {
        if (!ref()) ref().reset(candidate);
        return ref().get() == candidate;
    }
    static void clear() { ref().reset(); }

  private:
    static Ref<T>& ref() {
        static Ref<T> r;
        return r;
    }
};

}  // namespace engine
