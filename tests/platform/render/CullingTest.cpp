// Frustum culling and the near-to-far opaque order must never change the picture: the same scene
// drawn with culling and without gives the same pixels, from views that put objects right at the
// frame's edges, behind the camera and beyond the far plane.
#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sky.h"

using namespace engine;

namespace {

// A field of boxes, spheres and wedges around the origin, of many sizes and turns, some
// overlapping, some long and thin (their centres far outside the view while they cross it).
// As scenery, the opaque ones are merged into cells.
void buildField(bool scenery = false) {
    RenderSettings::skybox = Sky::material(1);
    auto* ground = GameObject::create("Ground");
    ground->transform().setLocalScale({400, 1, 400});
    MeshRenderer::addPrimitive(ground, Primitive::Plane, glm::vec4(0.3f, 0.6f, 0.3f, 1));
    const Primitive kinds[] = {Primitive::Box, Primitive::Sphere, Primitive::Wedge,
                               Primitive::Cylinder};
    for (int i = 0; i < 160; ++i) {
        auto* g = GameObject::create("Thing");
        float a = static_cast<float>(i) * 0.61f;
        float r = 4.0f + static_cast<float>(i % 23) * 3.1f;
        g->transform().setPosition(
            {std::cos(a) * r, 0.5f + static_cast<float>(i % 5), std::sin(a) * r});
        g->transform().setEulerAngles(
            {static_cast<float>(i * 13 % 90), static_cast<float>(i * 37), 0});
        float s = 0.5f + static_cast<float>(i % 7) * 0.6f;
        glm::vec3 scale(s, s, s);
        if (i % 11 == 0) scale = {0.4f, 0.4f, 60.0f};  // a long rail
        g->transform().setLocalScale(scale);
        glm::vec4 colour(0.2f + 0.1f * static_cast<float>(i % 8), 0.3f,
                         0.9f - 0.1f * static_cast<float>(i % 8), 1);
        auto m = Material::create(i % 9 == 0 ? "Transparent/Diffuse" : "Standard", colour);
        MeshRenderer::addPrimitive(g, kinds[i % 4], m)->isStatic = scenery;
    }
    auto* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<Camera>()->farClipPlane = 70;
}

}  // namespace

class CullingTest : public WindowTest {
  protected:
    void expectCullingKeepsThePicture() {
        Camera* cam = Camera::main();
        ASSERT_NE(cam, nullptr);
        struct View {
            glm::vec3 at, lookAt;
        };
        const View views[] = {{{0, 3, 0}, {10, 1, 10}},   {{-30, 8, -30}, {0, 0, 0}},
                              {{20, 1, 5}, {-20, 2, 5}},  {{0, 40, 0}, {1, 0, 0}},
                              {{45, 2, 45}, {60, 2, 60}}, {{5, 1.5f, -12}, {5, 1.5f, 30}}};
        int culledSomewhere = 0;
        for (const View& v : views) {
            cam->transform().setPosition(v.at);
            cam->transform().lookAt(v.lookAt);
            RenderSettings::frustumCulling = true;
            WindowHost::drawNow();
            culledSomewhere += Renderer::stats().culled;
            Picture with = shoot("ravelock_cull_on.png");
            RenderSettings::frustumCulling = false;
            WindowHost::drawNow();
            EXPECT_EQ(Renderer::stats().culled, 0);
            Picture without = shoot("ravelock_cull_off.png");
            EXPECT_EQ(differingPixels(with, without), 0)
                << "view from " << v.at.x << "," << v.at.y << "," << v.at.z;
        }
        EXPECT_GT(culledSomewhere, 0);  // the views do leave things out
    }

    static int differingPixels(const Picture& a, const Picture& b) {
        if (a.w != b.w || a.h != b.h) return a.w * a.h + 1;
        int n = 0;
        for (size_t i = 0; i < a.px.size(); i += 4)
            if (std::abs(a.px[i] - b.px[i]) > 2 || std::abs(a.px[i + 1] - b.px[i + 1]) > 2 ||
                std::abs(a.px[i + 2] - b.px[i + 2]) > 2)
                ++n;
        return n;
    }
};

TEST_F(CullingTest, CullingNeverDropsAVisibleObject) {
    buildField();
    expectCullingKeepsThePicture();
}

// Merged scenery is culled a cell at a time: a cell's bounds must hold every triangle it draws,
// including the long rails that reach into it from a neighbour.
TEST_F(CullingTest, CullingNeverDropsAVisibleCellOfMergedScenery) {
    buildField(true);
    expectCullingKeepsThePicture();
}
