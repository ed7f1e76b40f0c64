#pragma once
// Draws the loaded scenes: the sky, the sun's shadow map, opaque meshes, see-through meshes
// (far to near), then every Canvas on top (UiRenderer). The finished frame stays in an offscreen
// buffer until the next one, so it can be shown and read back (screenshots) at any time.
//
// Needs a current GL 3.3 core or GLES 3.0 context; WindowHost makes one and calls these.
#include <cstdint>
#include <functional>
#include <memory>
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
    bool view3D = false;          // a camera's view was drawn (not left out for the warm-up)
    bool viewCovered = false;     // an opaque UI element hid the whole view (a loading cover)
    float viewScale = 1.0f;       // the 3D view's size as a fraction of the window's
};

class Renderer {
  public:
    // A second GL context in the renderer's share group, for building programs on a thread of
    // their own: makeCurrent() binds it to the calling thread (false when it cannot), release()
    // unbinds it there. It is destroyed on the thread that called init.
    struct SharedContext {
        virtual ~SharedContext() = default;
        virtual bool makeCurrent() = 0;
        virtual void release() = 0;
    };

    // es: the context is GLES 3.0 (shaders get the ES #version line). False with a log line when
    // the shaders or buffers cannot be made.
    //
    // Given a shared context, the 3D programs are built on a thread in it while the first
    // pictures (a splash's UI) are drawn: on a first start a software driver takes about 0.1 s
    // to compile them. The first picture with a camera waits for them. Should that thread find
    // no context, they are built on this one then; should they not build, nothing 3D is drawn.
    //
    // Under a software driver the thread then draws once with each shader variant the first
    // pictures need (about 0.6 s of compiling on a first start, which the driver keeps in its
    // shader cache for this context to load). Until that is done a picture leaves its 3D view
    // out and shows its UI over the camera's background: the menu answers at once and its
    // garage follows. readFrame waits for it and draws the picture again.
    // Helpers, more contexts of the share group, take part in the warm-up on threads of their own.
    static bool init(bool es, std::unique_ptr<SharedContext> background = nullptr,
                     std::vector<std::unique_ptr<SharedContext>> helpers = {});
    static void shutdown();
    static bool ready();
    // The current context's driver rasterises on the CPU (llvmpipe and the like).
    static bool softwareRasteriser();
    // The thread of init still builds or warms up shader variants.
    static bool warmingUp();

    // Draws one frame at that size (drawable pixels).
    static void drawFrame(int width, int height);
    // Copies the last frame to the default framebuffer (the window), which the caller swaps.
    static void present(int width, int height);
    static bool hasFrame();
    // The last frame, RGBA, top row first.
    static bool readFrame(std::vector<uint8_t>& rgba, int& width, int& height);
    static const RenderStats& stats();

    // Under a software rasteriser, the 3D view drawn smaller while the frames run over the
    // budget of the target frame rate, and back at full size once they are fast again (see
    // AutoResolution). Off until a paced loop turns it on: an unpaced run (a test, a benchmark,
    // a script run as fast as it goes) keeps the quality level's own size.
    static void setAutoResolution(bool on);
    static bool autoResolution();
    // The fraction of the quality level's size it draws at now (1 when off or full).
    static float autoResolutionScale();
    // Where the frame times come from: the last finished frame's work in milliseconds, negative
    // when no frame finished since the last call. The default reads the frame statistics; tests
    // give a clock of their own. Empty goes back to the default.
    static void setFrameClock(std::function<double()> clock);

    // GPU side of CPU resources, uploaded on first use (shared with the UI).
    static unsigned textureFor(Texture& t);
    static void bindMesh(Mesh& m);
};

}  // namespace engine
