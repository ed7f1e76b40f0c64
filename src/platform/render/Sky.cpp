/*
 * Keeps one fixed table of sky looks and derives the rest from it: a material and a set of cloud
 * puffs per entry. Each table is filled on the first call that needs it and left unchanged
 * afterwards, so the references and pointers handed out stay good. Sky::material writes the table
 * index into the material, and Sky::lookOf reads it back to find the same entry. Indexes are
 * clamped, so one out of range gives the first or last sky.
 */
#include "platform/render/Sky.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/render/Material.h"

namespace engine {
namespace {

// Elevation rises from the horizon; azimuth runs clockwise seen from above, with 0 along -z. So
// (0, 0) gives (0, 0, -1) and (0, 90) gives (1, 0, 0). The result has unit length.
glm::vec3 dirFrom(float elevationDeg, float azimuthDeg) {
    float e = glm::radians(elevationDeg), a = glm::radians(azimuthDeg);
    return {std::cos(e) * std::sin(a), std::sin(e), -std::cos(e) * std::cos(a)};
}

const std::vector<SkyLook>& looks() {
    // The position in this list is the sky index, and the clamps below rely on there being
    // Sky::kCount entries. Values fill SkyLook in member order, so moving a member there shifts
    // them here.
    static const std::vector<SkyLook> l = {
        {"day",
         {0.20f, 0.47f, 0.88f},
         {0.70f, 0.85f, 0.97f},
         {0.45f, 0.50f, 0.47f},
         dirFrom(48, 35),
         {1.0f, 0.98f, 0.88f},
         0.045f,
         false,
         0.45f,
         {1, 1, 1},
         0,
         {1.0f, 0.96f, 0.88f},
         {0.52f, 0.58f, 0.68f},
         {0.34f, 0.31f, 0.27f}},
        {"dawn",
         {0.28f, 0.36f, 0.68f},
         {1.0f, 0.72f, 0.52f},
         {0.40f, 0.34f, 0.33f},
         dirFrom(9, 70),
         {1.0f, 0.86f, 0.62f},
         0.06f,
         false,
         0.35f,
         {1.0f, 0.82f, 0.76f},
         0,
         {1.0f, 0.80f, 0.60f},
         {0.50f, 0.48f, 0.60f},
         {0.36f, 0.28f, 0.26f}},
        {"dusk",
         {0.18f, 0.14f, 0.38f},
         {0.98f, 0.47f, 0.30f},
         {0.30f, 0.22f, 0.25f},
         dirFrom(5, -60),
         {1.0f, 0.62f, 0.36f},
         0.07f,
         false,
         0.4f,
         {0.90f, 0.55f, 0.55f},
         0.1f,
         {1.0f, 0.62f, 0.42f},
         {0.44f, 0.36f, 0.52f},
         {0.30f, 0.22f, 0.22f}},
        {"night",
         {0.02f, 0.03f, 0.10f},
         {0.10f, 0.15f, 0.30f},
         {0.05f, 0.06f, 0.09f},
         dirFrom(35, -25),
         {0.92f, 0.95f, 1.0f},
         0.035f,
         true,
         0.2f,
         {0.30f, 0.34f, 0.45f},
         1,
         {0.45f, 0.52f, 0.75f},
         {0.22f, 0.26f, 0.40f},
         {0.10f, 0.10f, 0.14f}},
        {"storm",
         {0.24f, 0.27f, 0.31f},
         {0.50f, 0.53f, 0.56f},
         {0.28f, 0.29f, 0.30f},
         dirFrom(40, 20),
         {0.85f, 0.87f, 0.90f},
         0.0f,
         false,
         0.95f,
         {0.36f, 0.38f, 0.42f},
         0,
         {0.62f, 0.64f, 0.68f},
         {0.50f, 0.52f, 0.56f},
         {0.30f, 0.30f, 0.30f}},
        {"desert haze",
         {0.50f, 0.62f, 0.80f},
         {0.94f, 0.83f, 0.63f},
         {0.62f, 0.52f, 0.38f},
         dirFrom(60, 10),
         {1.0f, 0.95f, 0.80f},
         0.05f,
         false,
         0.15f,
         {1.0f, 0.95f, 0.88f},
         0,
         {1.0f, 0.92f, 0.78f},
         {0.62f, 0.58f, 0.52f},
         {0.45f, 0.36f, 0.26f}},
        {"arctic",
         {0.42f, 0.66f, 0.90f},
         {0.88f, 0.95f, 1.0f},
         {0.80f, 0.86f, 0.92f},
         dirFrom(22, 120),
         {1.0f, 1.0f, 0.96f},
         0.04f,
         false,
         0.5f,
         {1, 1, 1},
         0,
         {0.95f, 0.97f, 1.0f},
         {0.62f, 0.70f, 0.80f},
         {0.55f, 0.60f, 0.66f}},
    };
    return l;
}

// A few fluffy clouds: each cloud is a handful of overlapping puffs along a short arc.
std::vector<glm::vec4> makeClouds(int index, float cloudiness) {
    std::vector<glm::vec4> puffs;
    // Two to four clouds: cloudiness 0.15 gives round(2.3) = 2, 0.45 gives 3 and 0.95 gives 4.
    int clouds = std::min(4, static_cast<int>(std::round(2 + cloudiness * 2)));
    // The seed depends on the index alone, so a sky has the same clouds in each run.
    uint32_t seed = 2654435761u * static_cast<uint32_t>(index + 1);
    auto rnd = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        // The upper 24 bits over 2^24 give a value from 0 up to but not including 1, which a float
        // holds exactly.
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    for (int c = 0; c < clouds && puffs.size() < 16; ++c) {
        // Spaces the clouds evenly, then shifts each by up to 40 degrees: three clouds start from
        // 0, 120 and 240.
        float az = c * (360.0f / clouds) + rnd() * 40.0f;
        float el = 8 + rnd() * (cloudiness > 0.8f ? 30 : 18);
        // A flat-bottomed cloud: a big puff in the middle, smaller ones either side.
        const float dx[4] = {-5.0f, -1.5f, 2.0f, 5.5f};
        // In degrees before scaling. The lower edges (dy - rr) stay between -2.2 and -1.2, while
        // the tops vary from 2.2 to 5.6.
        const float dy[4] = {0.0f, 1.6f, 2.2f, 0.3f};
        const float rr[4] = {2.2f, 3.0f, 3.4f, 2.0f};
        float size = 1.0f + cloudiness * 0.8f;
        for (int i = 0; i < 4 && puffs.size() < 16; ++i)
            puffs.emplace_back(dirFrom(el + dy[i] * size, az + dx[i] * size),
                               glm::radians(rr[i] * size));
    }
    return puffs;
}

}  // namespace

const SkyLook& Sky::look(int index) {
    return looks()[std::clamp(index, 0, kCount - 1)];
}

Material* Sky::material(int index) {
    static std::vector<std::unique_ptr<Material>> mats;
    if (mats.empty())
        for (int i = 0; i < kCount; ++i) {
            auto m = std::make_unique<Material>("Skybox/Procedural");
            m->setFloat("_SkyIndex", static_cast<float>(i));
            m->setFloat("_Rotation", 0.0f);
            m->color = glm::vec4(looks()[i].horizon, 1.0f);
            mats.push_back(std::move(m));
        }
    return mats[std::clamp(index, 0, kCount - 1)].get();
}

const SkyLook& Sky::lookOf(const Material* m) {
    if (!m) return look(0);
    // The index is stored as a float, so it is rounded back rather than truncated.
    return look(static_cast<int>(std::lround(m->getFloat("_SkyIndex", 0))));
}

const std::vector<glm::vec4>& Sky::clouds(int index) {
    static std::vector<std::vector<glm::vec4>> all;
    if (all.empty())
        for (int i = 0; i < kCount; ++i) all.push_back(makeClouds(i, looks()[i].cloudiness));
    return all[std::clamp(index, 0, kCount - 1)];
}

}  // namespace engine
