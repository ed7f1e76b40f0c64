// The 3D programs built on a thread of their own in a shared context, built here, or built here
// after that thread found no context: the same picture every way.
#include <memory>

#include "RenderFixture.h"
#include "platform/render/Camera.h"
#include "platform/render/GlShader.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sky.h"

using namespace engine;

namespace {

void buildScene() {
    addCameraOverGround();
    auto* box = GameObject::create("Box");
    box->transform().setPosition({0, 0.5f, 0});
    MeshRenderer::addPrimitive(box, Primitive::Box,
                               Material::create("Standard", {0.9f, 0.1f, 0.1f, 1}));
    RenderSettings::skybox = Sky::material(0);
}

// A driver that gives no second context: the thread cannot bind it.
struct RefusingContext : Renderer::SharedContext {
    bool* asked;
    explicit RefusingContext(bool* a) : asked(a) {}
    bool makeCurrent() override {
        *asked = true;
        return false;
    }
    void release() override {}
};

}  // namespace

class ProgramBuilderTest : public WindowTest {
  protected:
    Picture drawn(const char* name) {
        EngineLoop::frame(0.02);
        return shoot(name);
    }
    void restart(std::unique_ptr<Renderer::SharedContext> background) {
        Renderer::shutdown();
        ASSERT_TRUE(Renderer::init(GlShader::es(), std::move(background)));
    }
};

TEST_F(ProgramBuilderTest, TheViewIsTheSameWhereverItsProgramsWereBuilt) {
    buildScene();
    // The window builds them aside where the driver gives a second context.
    Picture aside = drawn("ravelock_built_aside.png");
    ASSERT_GT(aside.w, 0);
    EXPECT_NE(aside.at(aside.w / 2, aside.h / 2), aside.at(aside.w / 2, 5))
        << "a view, not a clear";

    restart(nullptr);
    EXPECT_EQ(maxDifference(drawn("ravelock_built_here.png"), aside), 0);

    bool asked = false;
    restart(std::make_unique<RefusingContext>(&asked));
    EXPECT_EQ(maxDifference(drawn("ravelock_built_after_refusal.png"), aside), 0);
    EXPECT_TRUE(asked);
}

// Closing before any 3D picture waited for them still ends the thread and its context.
TEST_F(ProgramBuilderTest, ShuttingDownWhileTheyAreBuiltEndsCleanly) {
    bool asked = false;
    restart(std::make_unique<RefusingContext>(&asked));
    Renderer::shutdown();
    EXPECT_TRUE(asked);
    EXPECT_FALSE(Renderer::ready());
    ASSERT_TRUE(Renderer::init(GlShader::es()));
}
