// Scenery merged into shared buffers must draw the picture its renderers draw one by one: a real
// stunt level (road, pillars, props, the finish gate) seen from along its road and from above,
// drawn merged and unmerged. And the merged set follows the scene: a piece switched off
// disappears, one that moves anyway is drawn where it went.
#include <gtest/gtest.h>

#include <cstdlib>

#include "RenderFixture.h"
#include "modes/stunt/StuntLevelBuilder.h"
#include "modes/stunt/StuntLevelFile.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sky.h"
#include "platform/render/StaticBatches.h"

using namespace engine;

namespace {

Camera* addCamera() {
    auto* cam = GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    auto* c = cam->addComponent<Camera>();
    c->farClipPlane = 600;
    return c;
}

}  // namespace

class StaticBatchTest : public WindowTest {
  protected:
    void SetUp() override {
        width = 480;
        height = 270;
        WindowTest::SetUp();
    }
    // Pixels whose colour differs by more than `tolerance` in some channel.
    static int differingPixels(const Picture& a, const Picture& b, int tolerance) {
        if (a.w != b.w || a.h != b.h) return a.w * a.h + 1;
        int n = 0;
        for (size_t i = 0; i < a.px.size(); i += 4)
            for (size_t c = 0; c < 3; ++c)
                if (std::abs(a.px[i + c] - b.px[i + c]) > tolerance) {
                    ++n;
                    break;
                }
        return n;
    }
};

TEST_F(StaticBatchTest, AMergedStuntLevelDrawsThePictureOfItsPieces) {
    StuntLevelSet set = StuntLevelFile::loadAll();
    ASSERT_GT(set.levels.size(), 3u);
    ASSERT_TRUE(set.levels[3].has_value());
    GameObject* level = StuntLevelBuilder::build(*set.levels[3], *SceneManager::activeScene());
    ASSERT_NE(level, nullptr);
    level->setActive(true);
    RenderSettings::skybox = Sky::material(2);
    Camera* cam = addCamera();

    // Views from behind a few respawn points along the road, and the whole level from above.
    std::vector<std::pair<glm::vec3, glm::vec3>> views;
    if (auto* cps = level->transform().find("checkpoints"))
        for (int i = 0; i < cps->childCount(); i += std::max(1, cps->childCount() / 4)) {
            Transform* p = cps->child(i);
            glm::vec3 at = p->position();
            views.push_back(
                {at - p->forward() * 9.0f + glm::vec3(0, 4, 0), at + p->forward() * 20.0f});
        }
    ASSERT_GE(views.size(), 2u);
    Transform* finish = level->transform().find("Finish");
    ASSERT_NE(finish, nullptr);
    views.push_back({finish->position() + glm::vec3(12, 8, 12), finish->position()});
    views.push_back({views[0].first + glm::vec3(0, 220, 0), views[0].first + glm::vec3(1, 0, -60)});

    int merged = 0, index = 0;
    for (const auto& [at, lookAt] : views) {
        std::string n = std::to_string(index++);
        cam->transform().setPosition(at);
        cam->transform().lookAt(lookAt);
        RenderSettings::staticBatching = true;
        WindowHost::drawNow();
        int mergedDraws = Renderer::stats().drawCalls;
        Picture with = shoot("ravelock_merged_" + n + ".png");
        RenderSettings::staticBatching = false;
        WindowHost::drawNow();
        int ownDraws = Renderer::stats().drawCalls;
        Picture without = shoot("ravelock_unmerged_" + n + ".png");
        if (mergedDraws < ownDraws) ++merged;
        // The merged vertices are moved into place on the CPU rather than in the vertex shader:
        // the same sums in another order, so a pixel on a triangle's edge, or one shadow-map tap
        // along a shadow's edge, may fall the other way. One pixel in 5000 covers that (a few
        // dozen scattered along edges); a misplaced or missing piece costs hundreds together.
        EXPECT_LE(differingPixels(with, without, 3), width * height / 5000)
            << "view from " << at.x << "," << at.y << "," << at.z;
    }
    EXPECT_GT(merged, 0) << "merging never saved a draw";
}

TEST_F(StaticBatchTest, TheMergedSetFollowsPiecesSwitchedOffAndPiecesThatMove) {
    RenderSettings::skybox = Sky::material(1);
    auto* ground = GameObject::create("Ground");
    ground->transform().setLocalScale({200, 1, 200});
    MeshRenderer::addPrimitive(ground, Primitive::Plane, glm::vec4(0.3f, 0.6f, 0.3f, 1));
    auto red = Material::create("Standard", {0.9f, 0.1f, 0.1f, 1});
    auto* scenery = GameObject::create("Scenery");
    std::vector<GameObject*> blocks;
    for (int i = 0; i < 6; ++i)
        blocks.push_back(MeshRenderer::addPrimitiveChild(scenery, "Block", Primitive::Box, red,
                                                         {-10.0f + 4.0f * i, 1, -15}, {2, 2, 2}));
    MeshRenderer::markStatic(scenery);
    Camera* cam = addCamera();
    cam->transform().setPosition({0, 3, 0});
    cam->transform().lookAt({0, 1, -15});

    auto compare = [&](const char* what) {
        RenderSettings::staticBatching = true;
        WindowHost::drawNow();
        Picture with = shoot("ravelock_merged.png");
        RenderSettings::staticBatching = false;
        WindowHost::drawNow();
        Picture without = shoot("ravelock_unmerged.png");
        RenderSettings::staticBatching = true;
        EXPECT_LE(differingPixels(with, without, 3), width * height / 5000) << what;
    };
    compare("as built");
    blocks[2]->setActive(false);
    compare("a block switched off");
    red->color = {0.1f, 0.2f, 0.9f, 1};
    compare("the shared material repainted");
    blocks[4]->transform().setPosition({4, 4, -12});
    compare("a block moved");
    WindowHost::drawNow();
    EXPECT_TRUE(blocks[4]->getComponent<MeshRenderer>()->movedWhileStatic);
    EXPECT_FALSE(blocks[3]->getComponent<MeshRenderer>()->movedWhileStatic);
    blocks[2]->setActive(true);
    compare("the block back on");
}
