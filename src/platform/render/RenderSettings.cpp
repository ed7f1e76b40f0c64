#include "platform/render/RenderSettings.h"

#include <algorithm>

namespace engine {
namespace {
int g_level = 4;
}

QualityLevel RenderSettings::qualityTable(int level) {
    static const QualityLevel table[] = {
        {0, 0.5f, 0, 0},       // 0
        {512, 0.75f, 0, 40},   // 1
        {1024, 0.75f, 0, 60},  // 2: small devices
        {1024, 1.0f, 0, 70},   // 3
        {2048, 1.0f, 2, 80},   // 4: the usual desktop
        {2048, 1.0f, 4, 100},  // 5: best
    };
    return table[std::clamp(level, 0, 5)];
}

void RenderSettings::setQualityLevel(int level) {
    g_level = std::clamp(level, 0, 5);
}
int RenderSettings::qualityLevel() {
    return g_level;
}
QualityLevel RenderSettings::quality() {
    return qualityTable(g_level);
}

void RenderSettings::reset() {
    skybox = nullptr;
    ambientSky = {0.52f, 0.58f, 0.68f};
    ambientGround = {0.34f, 0.31f, 0.27f};
    fog = true;
    fogColor = {0.72f, 0.82f, 0.92f};
    fogStartFraction = 0.35f;
    fogEndFraction = 1.0f;
    defaultSunDirection = {-0.45f, -0.8f, -0.4f};
    targetFrameRate = 50;
    g_level = 4;
}

}  // namespace engine
