#pragma once
// Scene-wide look: the sky, ambient light, fog, and the quality level (shadow map size,
// resolution scale, anti-aliasing). Game code sets these; the renderer reads them every frame.
#include <glm/glm.hpp>

namespace engine {

class Material;

struct QualityLevel {
    int shadowResolution;   // texels per side of the sun's shadow map (0 = no shadows)
    float resolutionScale;  // 3D view drawn at this fraction of the window, UI always at full
    int antiAliasing;       // MSAA samples of the 3D view (0 = off)
    float shadowDistance;   // metres ahead of the camera that get shadows
    bool softShadows;       // four shadow taps a pixel rather than one (off under llvmpipe)
};

class RenderSettings {
  public:
    // The sky drawn behind everything (a "Skybox/..." material, see Sky.h); none = the main
    // camera's background colour. Not owned: Sky::material() pointers live for the whole run.
    static inline Material* skybox = nullptr;
    // Light from the sky (upper hemisphere) and from the ground (lower), added to the sun.
    static inline glm::vec3 ambientSky{0.52f, 0.58f, 0.68f};
    static inline glm::vec3 ambientGround{0.34f, 0.31f, 0.27f};
    static inline bool fog = true;
    // Fog fades into the sky's horizon colour when a sky is set, else into this.
    static inline glm::vec3 fogColor{0.72f, 0.82f, 0.92f};
    // Linear fog between these distances, as fractions of the camera's far clip.
    static inline float fogStartFraction = 0.35f;
    static inline float fogEndFraction = 1.0f;
    // The sun used when no Light is in the scene: the direction it shines along.
    static inline glm::vec3 defaultSunDirection{-0.45f, -0.8f, -0.4f};
    // The app's frame-rate target (the window loop paces to it).
    static inline int targetFrameRate = 50;

    // 0 (fastest) … 5 (best). Levels outside clamp to the nearest. The game uses 2, 4 and 5.
    static void setQualityLevel(int level);
    static int qualityLevel();
    // The level in effect: the active scene's own level where it set one, else the one above.
    static QualityLevel quality();

    // The player's choice, over every level the game or a scene sets; -1 (the default) leaves
    // the choice to the game.
    static void setPlayerQualityLevel(int level);
    static int playerQualityLevel();

    // For the active scene only (the menu's garage): a quality level, and a lower redraw rate
    // (frames per second) for the 3D view while no input comes in, when nothing but a turntable
    // or a turning sky moves. Both end when another scene becomes active. 0 = no lower rate.
    static void setSceneQualityLevel(int level);
    static void setIdleRedrawRate(int fps);
    static int idleRedrawRate();

    // Frustum culling of the 3D view (on; tests turn it off to compare pictures).
    static inline bool frustumCulling = true;
    // Scenery marked static drawn from merged buffers (on; tests turn it off to compare).
    static inline bool staticBatching = true;
    // Receivers wholly outside the sun's shadow box drawn without the shadow lookup (on; tests
    // turn it off to compare).
    static inline bool sparedShadowLookups = true;
    // The largest shadow map under a software rasteriser, which pays for the depth pass and every
    // lookup on the CPU (0 = the quality level's own).
    static inline int softwareShadowResolution = 1024;
    static QualityLevel qualityTable(int level);
    // Back to the defaults (tests).
    static void reset();
};

}  // namespace engine
