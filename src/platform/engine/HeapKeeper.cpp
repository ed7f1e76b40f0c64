#include "platform/engine/HeapKeeper.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/engine/EngineLoop.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Renderer.h"

namespace engine {
namespace {

// Frames after a change before the trim: a load's buffers are freed by the end of the frame
// that uploads them, and the first pictures may still decode a few.
constexpr int kSettleFrames = 3;

struct Watch {
    int system = -1;
    uint64_t scene = 0;  // the active scene's serial
    bool warming = false;
    int countdown = -1;
    int trims = 0;
};
Watch& watch() {
    static Watch w;
    return w;
}

void step() {
    Watch& w = watch();
    const Scene* active = SceneManager::activeScene();
    const uint64_t scene = active ? active->serial() : 0;
    const bool warming = Renderer::warmingUp();
    if (scene != w.scene || (w.warming && !warming)) w.countdown = kSettleFrames;
    w.scene = scene;
    w.warming = warming;
    // Not while the warm-up runs: the first pictures wait for it, and what its threads free is
    // handed back once it ends.
    if (warming) return;
    if (w.countdown >= 0 && w.countdown-- == 0 && HeapKeeper::trim()) ++w.trims;
}

size_t statusField(const char* field) {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0;
    char line[256];
    size_t kb = 0;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
            std::sscanf(line + n + 1, "%zu", &kb);
            break;
        }
    std::fclose(f);
    return kb * 1024;
}

}  // namespace

void HeapKeeper::configure() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, kArenas);
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(kMapFrom));
#endif
}

bool HeapKeeper::trim() {
#if defined(__GLIBC__)
    malloc_trim(0);
    return true;
#else
    return false;
#endif
}

void HeapKeeper::install() {
    Watch& w = watch();
    if (w.system >= 0) return;
    w = Watch{};
    w.system = EngineLoop::addSystem(EngineLoop::Phase::EndOfFrame, step);
}

void HeapKeeper::uninstall() {
    Watch& w = watch();
    if (w.system >= 0) EngineLoop::removeSystem(w.system);
    w.system = -1;
}

int HeapKeeper::trims() {
    return watch().trims;
}

size_t HeapKeeper::peakResident() {
    return statusField("VmHWM");
}

size_t HeapKeeper::resident() {
    return statusField("VmRSS");
}

}  // namespace engine
