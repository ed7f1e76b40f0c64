#pragma once
// A template: a named factory that builds an object tree into the active scene at a pose (car
// templates, pickups, rockets, panels, level buttons). The tree wakes (awake/onEnable) when the
// build is done, so the factory can wire fields first.
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>

#include "platform/engine/GameObject.h"

namespace engine {

class Template {
  public:
    using Build = std::function<void(GameObject& root)>;
    Template() = default;
    Template(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    bool valid() const { return static_cast<bool>(build_); }
    GameObject* instantiate(const glm::vec3& position = glm::vec3(0),
                            const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                            GameObject* parent = nullptr) const;

  private:
    std::string name_;
    Build build_;
};

}  // namespace engine
