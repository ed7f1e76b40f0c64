#pragma once
// App-wide settings the game sets and the app loop honours.
namespace engine {

class Application {
  public:
    // Frames per second the windowed loop paces itself to (the game sets 50).
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
};

}  // namespace engine
