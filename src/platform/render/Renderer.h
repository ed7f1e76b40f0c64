#pragma once
// Draws the loaded scenes: the sky, the sun's shadow map, opaque meshes, see-through meshes
// (far to near), then every Canvas on top (UiRenderer). The finished frame stays in an offscreen
// buffer until the next one, so it can be shown and read back (screenshots) at any time.
//
// Needs a current GL 3.3 core or GLES 3.0 context; WindowHost makes one and calls these.
#include <cstdint>
#include <vector>

namespace engine {

class Texture;
class Mesh;

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
    int culled = 0;
    int uiElements = 0;
    int stateChanges = 0;         // program, mesh and texture binds of the 3D view
    int sparedShadowLookups = 0;  // shadow receivers drawn without the lookup: outside the box
};

class Renderer {
  public:
    // es: the context is GLES 3.0 (shaders get the ES #version line). False with a log line when
    // the shaders or buffers cannot be made.
    static bool init(bool es);
    static void shutdown();
    static bool ready();

    // Draws one frame at that size (drawable pixels).
    static void drawFrame(int width, int height);
    // Copies the last frame to the default framebuffer (the window), which the caller swaps.
    static void present(int width, int height);
    static bool hasFrame();
    // The last frame, RGBA, top row first.
    static bool readFrame(std::vector<uint8_t>& rgba, int& width, int& height);
    static const RenderStats& stats();

    // GPU side of CPU resources, uploaded on first use (shared with the UI).
    static unsigned textureFor(Texture& t);
    static void bindMesh(Mesh& m);
    // Anisotropic filtering stays off under software rasterisers (llvmpipe stalls with it).
    static bool anisotropyAllowed();
};

}  // namespace engine
