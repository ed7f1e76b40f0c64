/*
 * Holds the target frame rate within 10 to 240: asking for 5 stores 10.
 */
#include "platform/engine/Application.h"

#include <algorithm>

namespace engine {
namespace {
int g_fps = 50;
}
int Application::targetFrameRate() {
    return g_fps;
}
void Application::setTargetFrameRate(int fps) {
    g_fps = std::clamp(fps, 10, 240);
}
}  // namespace engine
