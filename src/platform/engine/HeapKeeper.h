#pragma once
// What the process keeps of the memory it freed. glibc gives every thread that allocates an
// arena of its own and raises its threshold for mapping big blocks each time one is freed, so
// the buffers a load needs only until upload (decoded pictures and sounds, the GL driver's
// compile work on the warm-up's threads) stay in the heap after they are freed. The game caps
// the arenas and keeps big blocks mapped apart (freed at once) from its start; a windowed run
// also hands the free pages back once a scene has loaded and once the shader warm-up is over.
#include <cstddef>

namespace engine {

class HeapKeeper {
  public:
    // Big blocks from this size up are mapped apart and unmapped when freed.
    static constexpr size_t kMapFrom = 128 * 1024;
    static constexpr int kArenas = 2;
    // Before any thread starts: the arena cap and the fixed mapping threshold.
    static void configure();
    // Hands the free pages of every arena back now; true when it could.
    static bool trim();
    // Trims a few frames after the active scene changes and after the warm-up ends.
    static void install();
    static void uninstall();
    // Trims done by the installed system (tests).
    static int trims();
    // The process's peak resident size so far, in bytes (VmHWM); 0 when unknown.
    static size_t peakResident();
    // Its resident size now, in bytes (VmRSS); 0 when unknown.
    static size_t resident();
};

}  // namespace engine
