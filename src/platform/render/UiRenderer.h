#pragma once
// Draws the UI model (canvases laid out by UiLayout) over the 3D view, then the device's toasts
// and busy indicator on top of everything. Texts are rendered with SDL2_ttf (DejaVu Sans, bold
// or regular) and cached as textures per string, size, weight and wrap width.
namespace engine {

class UiRenderer {
  public:
    static bool init();
    static void shutdown();
    // Draws into the bound frame buffer of that size; returns the number of elements drawn.
    static int draw(int width, int height);
    // Cached text textures right now (tests and the benchmark watch it stay bounded).
    static int cachedTexts();
};

}  // namespace engine
