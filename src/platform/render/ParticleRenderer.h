#pragma once
// Draws every active ParticleEmitter's particles as camera-facing quads in one pass after the
// see-through meshes: depth-tested, not depth-written, alpha-blended emitters first, then the
// additive ones. The vertex buffer is kept between frames and only grows, so a long match draws
// without allocating. Needs the renderer's GL context.
#include <glm/glm.hpp>

namespace engine {

class ParticleRenderer {
  public:
    // `view` gives the camera's right and up axes for the quads. Returns the quads drawn.
    static int draw(const glm::mat4& viewProj, const glm::mat4& view);
    static void shutdown();
};

}  // namespace engine
