#include "platform/render/RenderSettings.h"

#include <algorithm>

#include "platform/engine/SceneManager.h"

namespace engine {
namespace {
int g_level = 4;
int g_player = -1;  // the player's level, -1 = none
// Scene-scoped settings: in effect while that scene is the active one (by serial: a later scene
// may live at the same address).
struct SceneScoped {
    uint64_t scene = 0;
    // Below 0 means the scene set no level, and quality() falls back to g_level.
    int level = -1;
    int idleFps = 0;
    bool live() const { return scene && scene == SceneManager::activeScene()->serial(); }
};
SceneScoped g_scene;
void claim() {
    uint64_t s = SceneManager::activeScene()->serial();
    // A new owner starts from level -1 and rate 0, so nothing leaks in from an earlier scene; the
    // same owner keeps its other setting.
    if (g_scene.scene != s) g_scene = SceneScoped{s};
}
}  // namespace

QualityLevel RenderSettings::qualityTable(int level) {
    static const QualityLevel table[] = {
        // The shadow map covers what the camera sees up to the distance, so a longer distance
        // spreads the same texels thinner; a small level keeps its distance short and its map
        // small, with one shadow tap a pixel.
        {0, 0.5f, 0, 0, false},       // 0
        {512, 0.75f, 0, 35, false},   // 1
        {1024, 0.75f, 0, 50, false},  // 2: small devices, the menu's garage
        {1024, 1.0f, 0, 60, true},    // 3
        {2048, 1.0f, 2, 80, true},    // 4: the usual desktop
        {2048, 1.0f, 4, 100, true},   // 5: best
    };
    return table[std::clamp(level, 0, 5)];
}

void RenderSettings::setQualityLevel(int level) {
    g_level = std::clamp(level, 0, 5);
}
int RenderSettings::qualityLevel() {
    return g_level;
}
void RenderSettings::setPlayerQualityLevel(int level) {
    g_player = level < 0 ? -1 : std::clamp(level, 0, 5);
}
int RenderSettings::playerQualityLevel() {
    return g_player;
}
QualityLevel RenderSettings::quality() {
    if (g_player >= 0) return qualityTable(g_player);
    if (g_scene.live() && g_scene.level >= 0) return qualityTable(g_scene.level);
    return qualityTable(g_level);
}

void RenderSettings::setSceneQualityLevel(int level) {
    claim();
    g_scene.level = std::clamp(level, 0, 5);
}

void RenderSettings::setIdleRedrawRate(int fps) {
    claim();
    g_scene.idleFps = std::max(0, fps);
}

int RenderSettings::idleRedrawRate() {
    return g_scene.live() ? g_scene.idleFps : 0;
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
    g_player = -1;
    g_scene = SceneScoped{};
    frustumCulling = true;
    staticBatching = true;
    sparedShadowLookups = true;
    softwareShadowResolution = 1024;
}

}  // namespace engine
