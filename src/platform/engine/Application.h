#pragma once
// App-wide settings the game sets and the app loop honours.
namespace engine {

class Application {
  public:
    // Frames per second the windowed loop paces itself to (the game sets 50; a player's cap,
    // when set, wins).
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    // The player's frame-rate cap: frames per second, 0 to follow the display's refresh (the
    // window waits for it, vsync), -1 (the default) to leave it to the game.
    static void setPlayerFrameCap(int fps);
    static int playerFrameCap();
    // Whether the loop follows the display's refresh (the window's swaps wait for it).
    static bool followsDisplay();
};

}  // namespace engine
