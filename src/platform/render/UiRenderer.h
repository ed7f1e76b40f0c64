#pragma once
// Draws the UI model (canvases laid out by UiLayout) over the 3D view, then the device's toasts
// and busy indicator on top of everything. Texts are rendered with SDL2_ttf (DejaVu Sans, bold
// or regular), a whole string at a time (its kerning, wrapping and alignment), and kept per
// string, size, weight and wrap width on a few shared atlas pages, so the texts of a screen
// share one texture. A text bigger than a page has a texture of its own.
//
// A frame's UI is one vertex buffer: every element's look travels with its vertices, and runs of
// elements that share a texture are drawn by one call, as far as the draw order allows (an
// element moves ahead of others only when it overlaps none of them). In a scene with an idle
// redraw rate the result is kept in a layer of its own: while the UI does not change, a frame
// lays the kept layer over the 3D view, and a change redraws only its part of the layer.
namespace engine {

class UiRenderer {
  public:
    static bool init();
    static void shutdown();
    // Draws into the bound frame buffer of that size; returns the number of elements drawn.
    static int draw(int width, int height);
    // Texts kept right now, the atlas pages holding them, and those of them in a texture of
    // their own (tests and the benchmark watch them stay bounded).
    static int cachedTexts();
    static int textPages();
    static int ownTextTextures();
    static long textRepacks();  // times the pages were packed again
    // Starts the text atlas over with pages of that size, at most that many (tests fill it;
    // none puts every text in a texture of its own).
    static void setTextPages(int size, int maxPages);

    // The last frame's UI: its pieces (a quad or a few, one look each), the batches they were
    // sorted into, the draw calls made, and whether the kept UI layer was drawn again.
    struct Counters {
        int pieces = 0;
        int batches = 0;
        int drawCalls = 0;
        bool layerRedrawn = false;
        double layerArea = 0;  // the share of the layer drawn again
        // A plain opaque element covered the whole screen (a loading cover): nothing under the
        // UI could be seen.
        bool screenCovered = false;
    };
    static Counters counters();
    // Keeping the UI in a layer of its own redraws it only when it changed; it is the default
    // in scenes with an idle redraw rate (the menu), others draw it straight over the 3D view
    // every frame. everyScene keeps the layer in any scene (tests compare the two).
    static void setLayerKept(bool on, bool everyScene = false);
    // The next picture draws the UI straight, the layer left as it is. The first picture of a
    // scene then uses the states the cover before it already used: a software driver compiles
    // a shader variant for each new state (the layer's target, laying it over), which delayed
    // the menu's first picture by about 0.2 s on a first start. A layer kept in every scene
    // (setLayerKept's everyScene) is kept on every picture.
    static void drawStraightOnce();
    // Lays a layer over a target once with the layer's own states, in the current context and
    // with objects of its own (another context may be drawing the UI meantime): a software
    // driver then finds that shader variant compiled in its cache when the layer is first kept.
    static void warmUp();
    // Off, every piece is a draw call of its own, in plain draw order (tests compare the two).
    static void setBatching(bool on);
};

}  // namespace engine
