// Under a software driver the renderer's thread draws once with every shader variant a menu's
// first pictures need, so the window's context loads them from the driver's shader cache rather
// than compiling them while the player waits. Until then a picture shows its UI over the
// camera's background. Needs a window with a second context (X11) on llvmpipe: ctest runs this
// under an X server of its own (Xvfb) where it can.
#include <epoxy/gl.h>

#include <SDL.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "RenderFixture.h"
#include "common/ScopedEnv.h"
#include "common/TempDir.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sky.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

using namespace engine;

namespace {

class ShaderWarmUpTest : public WindowTest {
  protected:
    ShaderWarmUpTest() {
        width = 1280;
        height = 720;
    }
    void SetUp() override {
        // A first start: nothing compiled yet. Mesa reads this when the first context opens.
        cache = std::make_unique<testutil::TempDir>("ravelock-shader-cache");
        cacheEnv =
            std::make_unique<testutil::ScopedEnv>("MESA_SHADER_CACHE_DIR", cache->path().string());
        WindowTest::SetUp();
        if (IsSkipped()) return;
        const char* driver = SDL_GetCurrentVideoDriver();
        const char* gl = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        if (!driver || std::string(driver) != "x11" || !gl ||
            std::string(gl).find("llvmpipe") == std::string::npos)
            GTEST_SKIP() << "the warm-up runs on llvmpipe in an X11 window only";
    }
    void TearDown() override {
        WindowTest::TearDown();
        cacheEnv.reset();
        cache.reset();
    }

    // A menu's UI, kept in a layer. Drawn straight while the warm-up runs, as a splash draws it.
    void buildUi() {
        UiRenderer::setLayerKept(true, true);
        auto* canvas = GameObject::create("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<RectTransform>()->stretch();
        auto* panel = GameObject::create("Panel", canvas);
        panel->addComponent<RectTransform>()
            ->anchor({0, 0}, {0, 0})
            .size({300, 120})
            .at({200, 100});
        panel->addComponent<Image>()->color = {0.1f, 0.2f, 0.6f, 0.8f};
    }
    // A menu's garage: a lit shadowed box on a floor, an unlit sign, the day sky, and the
    // scaled-up view of the menu's quality.
    void buildGarage() {
        addCameraOverGround();
        auto* box = GameObject::create("Box");
        box->transform().setPosition({0, 0.5f, 0});
        MeshRenderer::addPrimitive(box, Primitive::Box,
                                   Material::create("Standard", {0.9f, 0.1f, 0.1f, 1}));
        auto* sign = GameObject::create("Sign");
        sign->transform().setPosition({2, 1, -1});
        MeshRenderer::addPrimitive(sign, Primitive::Box,
                                   Material::create("Unlit/Color", {1, 0.8f, 0.1f, 1}));
        RenderSettings::skybox = Sky::material(0);
        RenderSettings::setQualityLevel(2);
    }
    static void waitForWarmUp() {
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (Renderer::warmingUp() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_FALSE(Renderer::warmingUp());
    }
    // Whether the driver's cache writers (threads named "disk$N") are all asleep, waiting for
    // work. They run at the lowest priority (batch, nice 19), so on a loaded machine they can
    // sit out seconds with entries still to write; a quiet spell in the folder alone is no sign
    // that they have caught up.
    static bool cacheWritersIdle() {
        std::error_code ec;
        for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
            std::ifstream commFile(task.path() / "comm");
            std::string comm;
            std::getline(commFile, comm);
            if (comm.find("disk$") == std::string::npos) continue;
            std::ifstream statFile(task.path() / "stat");
            std::string stat;
            std::getline(statFile, stat);
            // "tid (comm) S ...": the state follows the last parenthesis.
            const size_t close = stat.rfind(')');
            if (close == std::string::npos || close + 2 >= stat.size()) return false;
            if (stat[close + 2] != 'S') return false;
        }
        return true;
    }
    // Entries in the driver's cache, once its writers have caught up.
    size_t cacheEntries() const {
        auto count = [&] {
            size_t n = 0;
            std::error_code ec;
            for (auto it = std::filesystem::recursive_directory_iterator(cache->path(), ec);
                 !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
                n += it->is_regular_file() ? 1 : 0;
            return n;
        };
        size_t last = count();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        for (int same = 0; same < 5 && std::chrono::steady_clock::now() < until;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            size_t now = count();
            same = now == last && cacheWritersIdle() ? same + 1 : 0;
            last = now;
        }
        return last;
    }

    std::unique_ptr<testutil::TempDir> cache;
    std::unique_ptr<testutil::ScopedEnv> cacheEnv;
};

}  // namespace

// Every variant the garage's pictures draw with, and the kept layer, was compiled by the
// warm-up: drawing them adds nothing to the cache. A state set one way where the passes draw and
// another where the warm-up draws shows here as a new entry.
TEST_F(ShaderWarmUpTest, TheWarmUpLeavesTheGaragesPicturesNothingToCompile) {
    buildUi();
    EngineLoop::frame(0.02);  // the UI's own variants, as the splash compiles them
    waitForWarmUp();
    buildGarage();
    const size_t warmed = cacheEntries();
    ASSERT_GT(warmed, 0u) << "the driver keeps no shader cache here";
    for (int i = 0; i < 3; ++i) EngineLoop::frame(0.02);
    EXPECT_TRUE(Renderer::stats().view3D);
    EXPECT_EQ(cacheEntries(), warmed) << "the window's context compiled variants of its own";
}

// While it warms up the garage's view is left out, the UI is not; a picture taken then waits for
// the warm-up and shows the view as any later picture does.
TEST_F(ShaderWarmUpTest, APictureTakenWhileItWarmsUpShowsTheView) {
    buildUi();
    buildGarage();
    EngineLoop::frame(0.02);
    const bool leftOut = !Renderer::stats().view3D;
    if (leftOut) {
        EXPECT_GT(Renderer::stats().uiElements, 0) << "the UI is drawn meanwhile";
    }
    Picture early = shoot("ravelock_warm_early.png");
    ASSERT_GT(early.w, 0);
    EXPECT_NE(early.at(early.w / 2, early.h / 2), early.at(early.w / 2, 5)) << "a view";
    waitForWarmUp();
    EngineLoop::frame(0.02);
    EXPECT_EQ(maxDifference(shoot("ravelock_warm_late.png"), early), 0);
    if (!leftOut) GTEST_SKIP() << "the warm-up was done before the first picture";
}
