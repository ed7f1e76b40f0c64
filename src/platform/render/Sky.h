#pragma once
// The seven procedural skies: 0 day, 1 dawn, 2 dusk, 3 night, 4 storm, 5 desert haze, 6 arctic.
// Each is a gradient (zenith → horizon → ground) with a sun or moon disc and a few cloud
// shapes. Sky::material(i) is a "Skybox/Procedural" material whose "_Rotation" (degrees about
// the vertical) turns the whole sky; it lives for the whole run, so RenderSettings::skybox may
// keep a plain pointer to it.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {

class Material;

struct SkyLook {
    std::string name;
    glm::vec3 zenith, horizon, ground;
    glm::vec3 sunDirection;  // towards the disc
    glm::vec3 sunColor;
    float discSize;  // angular radius, radians
    bool moon;
    float cloudiness;  // 0..1
    glm::vec3 cloudColor;
    float stars;  // 0..1
    // Light the sky casts on the scene.
    glm::vec3 sunLight, ambientSky, ambientGround;
};

class Sky {
  public:
    static constexpr int kCount = 7;
    // Index clamped to 0..6.
    static Material* material(int index);
    static const SkyLook& look(int index);
    // The look of a sky material (its "_SkyIndex"); day for anything else.
    static const SkyLook& lookOf(const Material* m);
    // Cloud puffs of a sky: direction (xyz) and angular radius (w).
    static const std::vector<glm::vec4>& clouds(int index);
};

}  // namespace engine
