#pragma once
// A checked reference to a GameObject or Component that may outlive its target: it reads as empty
// once the target is destroyed or its scene unloaded ("the target is gone"). Never dangles.
#include <memory>

#include "platform/engine/Object.h"

namespace engine {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { reset(target); }
    template <class U>
    Ref(const Ref<U>& other) {
        reset(other.get());
    }

    void reset(T* target = nullptr) {
        ptr_ = target;
        token_ = target ? static_cast<const Object*>(target)->lifeToken() : std::weak_ptr<char>{};
    }
    T* get() const { return token_.expired() ? nullptr : ptr_; }
    // Was set to a target that has since gone (an empty Ref never expires).
    bool expired() const { return ptr_ != nullptr && token_.expired(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

  private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> token_;
};

}  // namespace engine
