#pragma once
// Whether a GL context is live, and the release of GPU objects owned by CPU-side resources
// (meshes, textures) that may outlive the context or never meet one (headless runs).
namespace engine {

class GpuResources {
  public:
    static bool contextAlive();
    static void setContextAlive(bool alive);
    // Deletes the objects when a context is live; otherwise they died with their context.
    static void releaseMesh(unsigned vao, unsigned vbo);
    static void releaseTexture(unsigned texture);
    // Bumped every time a context is made: GPU handles from an older context are stale.
    static int generation();
};

}  // namespace engine
