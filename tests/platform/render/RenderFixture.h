#pragma once
#include <gtest/gtest.h>
#include <stb_image.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/WindowHost.h"

// A real window (offscreen EGL unless the environment says otherwise) around each test.
class WindowTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Offscreen EGL unless told otherwise or a display is there (xvfb-run).
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Log::setStderr(false);
        engine::EngineLoop::reset();
        engine::RenderSettings::reset();
        engine::WindowOptions o;
        o.width = width;
        o.height = height;
        o.vsync = false;
        if (!engine::WindowHost::open(o)) GTEST_SKIP() << "no GL 3.3 / GLES 3.0 window here";
    }
    void TearDown() override {
        engine::EngineLoop::reset();
        engine::RenderSettings::reset();
        engine::WindowHost::close();
    }

    struct Picture {
        int w = 0, h = 0;
        std::vector<unsigned char> px;
        glm::ivec3 at(int x, int y) const {
            const unsigned char* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            return {p[0], p[1], p[2]};
        }
    };
    // The largest difference of a colour channel between two pictures (256: not of one size).
    static int maxDifference(const Picture& a, const Picture& b) {
        if (a.w != b.w || a.h != b.h || a.px.size() != b.px.size() || a.px.empty()) return 256;
        int m = 0;
        for (size_t i = 0; i < a.px.size(); ++i)
            if (i % 4 != 3) m = std::max(m, std::abs(a.px[i] - b.px[i]));
        return m;
    }
    // Saves a screenshot and reads it back. ctest runs each test in its own process, several at
    // once, so the file carries the process id: two tests shooting the same name must not read
    // or delete each other's picture.
    Picture shoot(const std::string& name) {
        auto path = std::filesystem::temp_directory_path() /
                    (std::to_string(static_cast<long>(getpid())) + "_" + name);
        EXPECT_TRUE(engine::WindowHost::saveScreenshot(path.string()));
        Picture p;
        int n = 0;
        unsigned char* data = stbi_load(path.string().c_str(), &p.w, &p.h, &n, 4);
        if (data) {
            p.px.assign(data, data + static_cast<size_t>(p.w) * p.h * 4);
            stbi_image_free(data);
        }
        if (!std::getenv("RAVELOCK_KEEP_SHOTS")) std::filesystem::remove(path);
        return p;
    }

    int width = 640, height = 360;
};

// The main camera 8 m back and 3 m up looking at the origin, over 60 m of green ground.
inline void addCameraOverGround() {
    auto* cam = engine::GameObject::create("Main Camera");
    cam->setTag("MainCamera");
    cam->addComponent<engine::Camera>()->farClipPlane = 300;
    cam->transform().setPosition({0, 3, 8});
    cam->transform().lookAt({0, 0.5f, 0});
    auto* ground = engine::GameObject::create("Ground");
    ground->transform().setLocalScale({60, 1, 60});
    engine::MeshRenderer::addPrimitive(ground, engine::Primitive::Plane,
                                       glm::vec4(0.35f, 0.7f, 0.3f, 1));
}
