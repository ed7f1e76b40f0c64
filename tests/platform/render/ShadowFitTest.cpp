// The sun's shadow map covers what the camera sees of the scene, and a caster the camera does
// not see still throws its shadow into the picture: behind the camera, beside the frame's edge,
// high above it. A receiver wholly outside the map is drawn without the lookup, to the same
// picture.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShadowFit.h"

using namespace engine;

namespace {

glm::mat4 viewProj(glm::vec3 at, glm::vec3 lookAt, float nearClip, float farClip) {
    return glm::perspective(glm::radians(60.0f), 16.0f / 9.0f, nearClip, farClip) *
           glm::lookAt(at, lookAt, glm::vec3(0, 1, 0));
}

}  // namespace

// Every point the camera sees within the distance and the height range lands inside the map,
// wherever the camera looks and wherever the sun is.
TEST(ShadowFitTest, EverySeenPointOfTheSceneLandsInTheMap) {
    struct Case {
        glm::vec3 at, lookAt, toSun;
    };
    const Case cases[] = {
        {{0, 5, 0}, {0, 3, -20}, {0.3f, 0.8f, 0.5f}},    // a chase view
        {{10, 40, 10}, {0, 0, 0}, {-0.6f, 0.6f, 0.5f}},  // looking down from high up
        {{0, 2, 0}, {30, 25, 0}, {0.0f, 1.0f, 0.0f}},    // looking up, the sun overhead
        {{-5, 12, 30}, {-5, 10, -30}, {0.9f, 0.3f, 0.0f}},
    };
    const float yMin = -1, yMax = 18, distance = 80;
    for (const Case& c : cases) {
        glm::mat4 vp = viewProj(c.at, c.lookAt, 0.3f, 500);
        glm::mat4 inv = glm::inverse(vp);
        ShadowFit fit =
            fitShadow(inv, 0.3f, 500, distance, yMin, yMax, glm::normalize(c.toSun), 2048);
        int seen = 0;
        // Points along rays through the frame, at even steps of depth.
        for (int i = 0; i <= 20; ++i)
            for (int j = 0; j <= 20; ++j) {
                glm::vec4 n = inv * glm::vec4(-1 + 0.1f * i, -1 + 0.1f * j, -1, 1);
                glm::vec4 f = inv * glm::vec4(-1 + 0.1f * i, -1 + 0.1f * j, 1, 1);
                glm::vec3 a = glm::vec3(n) / n.w, b = glm::vec3(f) / f.w;
                for (int k = 0; k <= 40; ++k) {
                    glm::vec3 p = a + (b - a) * (static_cast<float>(k) / 40.0f * (distance - 0.3f) /
                                                 (500 - 0.3f));
                    if (p.y < yMin || p.y > yMax) continue;
                    ++seen;
                    glm::vec4 l = fit.lightViewProj * glm::vec4(p, 1);
                    EXPECT_LE(std::abs(l.x), 1.0001f);
                    EXPECT_LE(std::abs(l.y), 1.0001f);
                    EXPECT_LE(std::abs(l.z), 1.0001f);
                }
            }
        EXPECT_GT(seen, 50);
    }
}

// The height range trims the map: a camera looking up from just above a low scene spends its
// texels on the little of the scene it sees, not on the sky above it.
TEST(ShadowFitTest, TheSkyAboveTheSceneTakesNoTexels) {
    glm::mat4 inv = glm::inverse(viewProj({0, 2, 0}, {0, 20, -30}, 0.3f, 500));
    glm::vec3 sun = glm::normalize(glm::vec3(0.2f, 0.9f, 0.3f));
    float tall = fitShadow(inv, 0.3f, 500, 80, -1, 300, sun, 2048).halfExtent;
    float low = fitShadow(inv, 0.3f, 500, 80, -1, 3, sun, 2048).halfExtent;
    EXPECT_LT(low, tall * 0.6f);
}

class ShadowCasterTest : public WindowTest {};

// The ground in the middle of the picture darkens when a caster out of view stands between it
// and the sun.
TEST_F(ShadowCasterTest, ACasterOutOfViewStillCastsIntoIt) {
    struct Case {
        const char* what;
        glm::vec3 toSun, casterAt, casterSize;
    };
    // The camera stands at the origin looking down -Z; the strip of ground checked runs from 6 to
    // 30 m ahead of it along the middle of the picture.
    const Case cases[] = {
        {"behind the camera", {0, 0.5f, 1}, {0, 15, 20}, {3, 30, 3}},
        {"beside the frame", {-1, 0.55f, 0.15f}, {-42, 15, -14}, {3, 30, 40}},
        {"high above the view", {0, 0.9f, 0.44f}, {0, 60, 10}, {6, 2, 30}},
    };
    for (const Case& c : cases) {
        EngineLoop::reset();
        auto* sun = GameObject::create("Sun");
        auto* light = sun->addComponent<Light>();
        light->shadowStrength = 1.0f;
        sun->transform().lookAt(-glm::normalize(c.toSun));
        auto* ground = GameObject::create("Ground");
        ground->transform().setLocalScale({400, 1, 400});
        MeshRenderer::addPrimitive(ground, Primitive::Plane, glm::vec4(0.8f, 0.8f, 0.8f, 1));
        auto* caster = GameObject::create("Caster");
        caster->transform().setPosition(c.casterAt);
        caster->transform().setLocalScale(c.casterSize);
        MeshRenderer::addPrimitive(caster, Primitive::Box, glm::vec4(0.9f, 0.2f, 0.2f, 1));
        auto* camObj = GameObject::create("Main Camera");
        camObj->setTag("MainCamera");
        camObj->addComponent<Camera>()->farClipPlane = 400;
        camObj->transform().setPosition({0, 2, 0});
        camObj->transform().lookAt({0, 1.2f, -20});

        auto stripLight = [&] {
            Picture p = shoot("ravelock_shadow_fit.png");
            long sum = 0;
            int n = 0;
            for (int y = p.h * 58 / 100; y < p.h * 80 / 100; ++y)
                for (int x = p.w / 2 - 6; x <= p.w / 2 + 6; ++x) {
                    auto px = p.at(x, y);
                    sum += px.r + px.g + px.b;
                    ++n;
                }
            return static_cast<double>(sum) / n;
        };
        WindowHost::drawNow();
        double shaded = stripLight();
        caster->setActive(false);
        WindowHost::drawNow();
        double open = stripLight();
        EXPECT_LT(shaded, open * 0.85) << c.what;
    }
}

// A receiver wholly outside the shadow box is drawn without the shadow lookup, and the picture
// stays the same: near the camera a caster shades the ground and a row of boxes, the boxes run
// on far beyond the shadow distance.
TEST_F(ShadowCasterTest, AReceiverOutsideTheShadowBoxLooksTheSameWithoutTheLookup) {
    RenderSettings::setQualityLevel(3);
    auto* sun = GameObject::create("Sun");
    sun->addComponent<Light>()->shadowStrength = 1.0f;
    sun->transform().lookAt(-glm::normalize(glm::vec3(0.4f, 0.7f, 0.3f)));
    auto* ground = GameObject::create("Ground");
    ground->transform().setLocalScale({800, 1, 800});
    MeshRenderer::addPrimitive(ground, Primitive::Plane, glm::vec4(0.8f, 0.8f, 0.8f, 1));
    auto* caster = GameObject::create("Caster");
    caster->transform().setPosition({-3, 4, -10});
    caster->transform().setLocalScale({2, 8, 2});
    MeshRenderer::addPrimitive(caster, Primitive::Box, glm::vec4(0.9f, 0.2f, 0.2f, 1));
    auto stone = Material::create("Standard", {0.5f, 0.55f, 0.6f, 1});
    for (int i = 0; i < 30; ++i) {
        auto* box = GameObject::create("Box");
        float z = -6.0f - 12.0f * static_cast<float>(i);
        box->transform().setPosition({(i % 2 ? 5.0f : -7.0f), 2, z});
        box->transform().setLocalScale({3, 4, 3});
        MeshRenderer::addPrimitive(box, i % 3 ? Primitive::Box : Primitive::Sphere, stone);
    }
    auto* camObj = GameObject::create("Main Camera");
    camObj->setTag("MainCamera");
    camObj->addComponent<Camera>()->farClipPlane = 450;
    camObj->transform().setPosition({0, 3, 2});
    camObj->transform().lookAt({0, 2, -60});

    WindowHost::drawNow();
    EXPECT_GT(Renderer::stats().sparedShadowLookups, 0);  // the far boxes are spared
    Picture spared = shoot("ravelock_spared_on.png");
    RenderSettings::sparedShadowLookups = false;
    WindowHost::drawNow();
    EXPECT_EQ(Renderer::stats().sparedShadowLookups, 0);
    Picture looked = shoot("ravelock_spared_off.png");
    ASSERT_EQ(spared.px.size(), looked.px.size());
    int differ = 0;
    for (size_t i = 0; i < spared.px.size(); i += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(spared.px[i + c] - looked.px[i + c]) > 1) {
                ++differ;
                break;
            }
    EXPECT_EQ(differ, 0);
}
