#pragma once
// Where the sun's shadow map looks: an orthographic view from the sun over the part of the scene
// the camera can see within the shadow distance. That part is the camera's view volume cut at
// the distance and to the height range the scene's objects occupy (the sky above them and the
// void below them take no texels), seen from the sun. The box reaches far towards the sun so
// casters outside the view still throw their shadows into it.
#include <glm/glm.hpp>

namespace engine {

struct ShadowFit {
    glm::mat4 lightViewProj{1.0f};
    float halfExtent = 0;  // metres from the box's middle to its farther side
};

// invViewProj: the inverse of the camera's projection × view; nearClip / farClip its planes.
// toSun: unit vector towards the sun. The box's size goes up in steps and its middle moves in
// whole texels of a `resolution`-texel map, so shadows keep still while the camera moves.
ShadowFit fitShadow(const glm::mat4& invViewProj, float nearClip, float farClip, float distance,
                    float yMin, float yMax, glm::vec3 toSun, int resolution);

}  // namespace engine
