// Start-up: how long a player waits for the menu, and what a smooth texture's upload costs.
//
// BM_FirstMenuPicture/<cache>/<garage>: the real game started as a player starts it (a fresh
// settings store, a 1280x720 window, under the display this benchmark runs in), timed from the
// start of the process to the menu's first picture as `--frame-stats` reports it (garage 1: the
// first picture with the garage's 3D view, which a first start in an X11 window shows a little
// after the menu). Cache 0 starts with an empty shader cache of the GL driver (a first start), 1
// with the cache the first run left (every later start). The time is the game's own figure, so
// the process launch around it is not in it.
//
// BM_SmoothTextureUpload/<side>/<driver>: one square smooth texture uploaded with its mipmaps,
// made on the CPU (driver 0, as the game does) or by the driver's glGenerateMipmap (1).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/WindowHost.h"

using namespace engine;

namespace {

// Seconds from the start to the menu's first picture (with its 3D view when `garage`); negative
// when the run did not show it.
double firstMenuPicture(const std::filesystem::path& dir, bool freshCache, bool garage = false) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (freshCache) fs::remove_all(dir / "shaders", ec);
    fs::remove(dir / "store.db", ec);
    fs::remove(dir / "store.db-journal", ec);
    const std::string cmd = "MESA_SHADER_CACHE_DIR='" + (dir / "shaders").string() + "' '" +
                            RAVELOCK_BIN + "' --store '" + (dir / "store.db").string() +
                            "' --frames 40 --frame-stats 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return -1;
    double at = -1;
    char line[512];
    const char* wanted = garage ? " first picture of MainMenu (3D view) at %lf s"
                                : " first picture of MainMenu at %lf s";
    while (std::fgets(line, sizeof line, p))
        if (std::sscanf(line, wanted, &at) == 1) break;
    while (std::fgets(line, sizeof line, p)) {
    }
    pclose(p);
    return at;
}

void BM_FirstMenuPicture(benchmark::State& state) {
    const bool warm = state.range(0) == 1;
    const bool garage = state.range(1) == 1;
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    const auto dir = std::filesystem::temp_directory_path() /
                     ("ravelock_bench_start_" + std::to_string(static_cast<long>(getpid())));
    std::filesystem::create_directories(dir);
    if (warm && firstMenuPicture(dir, true) < 0) {
        state.SkipWithError("the game showed no menu");
        return;
    }
    for (auto _ : state) {
        const double at = firstMenuPicture(dir, !warm, garage);
        if (at < 0) {
            state.SkipWithError("the game showed no menu");
            break;
        }
        state.SetIterationTime(at);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

void BM_SmoothTextureUpload(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const bool driver = state.range(1) == 1;
    Log::setStderr(false);
    if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    WindowOptions o;
    o.width = 320;
    o.height = 240;
    o.vsync = false;
    if (!WindowHost::open(o)) {
        state.SkipWithError("no window");
        return;
    }
    std::vector<uint8_t> px(static_cast<size_t>(side) * side * 4);
    for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<uint8_t>(i * 131 % 251);
    for (auto _ : state) {
        unsigned id = 0;
        if (driver) {
            glGenTextures(1, &id);
            glBindTexture(GL_TEXTURE_2D, id);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         px.data());
            glGenerateMipmap(GL_TEXTURE_2D);
        } else {
            Texture t(side, side, px, "bench");
            id = Renderer::textureFor(t);
            t.glTexture = 0;  // deleted here, after the wait below
        }
        glFinish();
        glDeleteTextures(1, &id);
    }
    WindowHost::close();
}

}  // namespace

BENCHMARK(BM_FirstMenuPicture)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SmoothTextureUpload)
    ->Args({256, 0})
    ->Args({256, 1})
    ->Args({1024, 0})
    ->Args({1024, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
