#pragma once
// What the player's and the opponents' derby scripts share: the damage bands and their effects,
// the bar colours, and the wreck of a car (untagged, wheel physics off, explosion, wheels
// flying off as loose bodies).
//
// Bands of health: above 60 undamaged, 41-60 light damage, 21-40 smoking, 20 and below burning.
// Health below 0 counts as 0 everywhere (the bars never show a negative fill).
#include <array>
#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Image;
class CarController;
}  // namespace engine

class DerbyDamage {
  public:
    static constexpr glm::vec4 kGreen{0.2f, 0.85f, 0.25f, 1.0f};
    static constexpr glm::vec4 kYellow{1.0f, 0.85f, 0.1f, 1.0f};
    static constexpr glm::vec4 kRed{0.95f, 0.15f, 0.1f, 1.0f};

    // Fill of a health bar, 0..1.
    static float fill(int health);
    // Damage effects move only downwards: smoke from 40, fire (smoke hidden) from 20.
    static void effectsOnDamage(int health, engine::GameObject* smoke, engine::GameObject* fire);
    // The player's bar colour after damage: yellow at 41-60, red at 40 and below, unchanged above.
    static void barColourOnDamage(int health, engine::Image* bar);

    struct Wreck {
        bool push = false;
        glm::vec3 velocityChange{0.0f};
        glm::vec3 at{0.0f};
        bool looseWheels = true;
        bool detachWheels = false;
    };
    // Untags the car (and its parts), switches its wheel physics and controller off, shows the
    // explosion and, as asked, pushes it and lets its wheels fly off.
    static void wreck(engine::GameObject& car, engine::CarController* controller,
                      engine::GameObject* smoke, engine::GameObject* blast, const Wreck& how);
    // Seconds a wheel that flew off the car stays in the arena.
    static constexpr float kLooseWheelSeconds = 8.0f;
};
