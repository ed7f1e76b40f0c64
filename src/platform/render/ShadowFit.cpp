#include "platform/render/ShadowFit.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace engine {
namespace {
// How far the box reaches towards the sun beyond the seen part, for casters above or beside it.
constexpr float kTowardsSun = 400.0f;
// The box's half size grows and shrinks in these steps.
constexpr float kSizeStep = 4.0f;
}  // namespace

ShadowFit fitShadow(const glm::mat4& invViewProj, float nearClip, float farClip, float distance,
                    float yMin, float yMax, glm::vec3 toSun, int resolution) {
    auto unproject = [&](float x, float y, float z) {
        glm::vec4 p = invViewProj * glm::vec4(x, y, z, 1.0f);
        return glm::vec3(p) / p.w;
    };
    // The view volume up to `distance`: a point at a given depth lies at the same fraction of
    // the way between the near and far planes' corners.
    float t = std::clamp((distance - nearClip) / std::max(farClip - nearClip, 1e-3f), 0.0f, 1.0f);
    glm::vec3 corner[8];
    for (int i = 0; i < 4; ++i) {
        float x = (i & 1) ? 1.0f : -1.0f, y = (i & 2) ? 1.0f : -1.0f;
        glm::vec3 n = unproject(x, y, -1.0f), f = unproject(x, y, 1.0f);
        corner[i] = n;
        corner[i + 4] = n + (f - n) * t;
    }
    // Cut to the slab yMin..yMax: the corners inside it and where the edges cross its faces.
    static const int kEdges[12][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}, {4, 5}, {5, 7},
                                      {7, 6}, {6, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    std::vector<glm::vec3> pts;
    for (const glm::vec3& c : corner)
        if (c.y >= yMin && c.y <= yMax) pts.push_back(c);
    for (const auto& e : kEdges) {
        glm::vec3 a = corner[e[0]], b = corner[e[1]];
        for (float y : {yMin, yMax}) {
            if ((a.y - y) * (b.y - y) >= 0 || a.y == b.y) continue;
            pts.push_back(a + (b - a) * ((y - a.y) / (b.y - a.y)));
        }
    }
    if (pts.empty()) pts.assign(corner, corner + 8);  // looking past the scene: the whole volume

    glm::vec3 up = std::abs(toSun.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
    glm::mat4 rot = glm::lookAt(glm::vec3(0), -toSun, up);  // looking along the sun's rays
    glm::vec3 lo(1e30f), hi(-1e30f);
    for (const glm::vec3& p : pts) {
        glm::vec3 l = glm::vec3(rot * glm::vec4(p, 1.0f));
        lo = glm::min(lo, l);
        hi = glm::max(hi, l);
    }
    // Each side on its own: the seen part is usually much wider than it is deep.
    auto stepUp = [](float h) { return std::max(kSizeStep, std::ceil(h / kSizeStep) * kSizeStep); };
    glm::vec2 half(stepUp((hi.x - lo.x) * 0.5f), stepUp((hi.y - lo.y) * 0.5f));
    glm::vec2 texel = 2.0f * half / static_cast<float>(std::max(resolution, 1));
    glm::vec2 mid = (glm::vec2(lo) + glm::vec2(hi)) * 0.5f;
    mid = glm::round(mid / texel) * texel;
    // Depths along the view direction: the light looks down -Z, so nearer the sun is larger z.
    float nearZ = -(hi.z + kTowardsSun), farZ = -lo.z + 1.0f;
    glm::mat4 proj =
        glm::ortho(mid.x - half.x, mid.x + half.x, mid.y - half.y, mid.y + half.y, nearZ, farZ);
    return {proj * rot, std::max(half.x, half.y)};
}

}  // namespace engine
