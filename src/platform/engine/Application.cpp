/*
 * Keeps the game's frame rate and the player's cap apart, so lifting the cap brings the game's
 * rate back.
 */
#include "platform/engine/Application.h"

#include <algorithm>

namespace engine {
namespace {
int g_fps = 50;
int g_cap = -1;
}  // namespace
int Application::targetFrameRate() {
    return g_cap > 0 ? g_cap : g_fps;
}
void Application::setTargetFrameRate(int fps) {
    g_fps = std::clamp(fps, 10, 240);
}
void Application::setPlayerFrameCap(int fps) {
    // So 5 becomes 10, and -7 becomes -1.
    g_cap = fps < 0 ? -1 : (fps == 0 ? 0 : std::clamp(fps, 10, 240));
}
int Application::playerFrameCap() {
    return g_cap;
}
bool Application::followsDisplay() {
    return g_cap == 0;
}
}  // namespace engine
