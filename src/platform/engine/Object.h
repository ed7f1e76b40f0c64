#pragma once
// Base of everything a Ref can point to. The life token dies when the object is really destroyed
// (at the end of the frame, or when its scene unloads); Refs watch the token, not the memory.
#include <memory>

namespace engine {

class Object {
  public:
    Object() : life_(std::make_shared<char>(0)) {}
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::weak_ptr<char> lifeToken() const { return life_; }

  protected:
    // Called by the owner just before the memory goes away.
    void killToken() { life_.reset(); }

  private:
    std::shared_ptr<char> life_;
};

}  // namespace engine
