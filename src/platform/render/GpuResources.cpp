/*
 * Keeps the process-wide context flag and counter that decide whether GPU names may still be
 * deleted.
 */
#include "platform/render/GpuResources.h"

#include <epoxy/gl.h>

namespace engine {
namespace {
bool g_alive = false;
int g_generation = 0;
}  // namespace

bool GpuResources::contextAlive() {
    return g_alive;
}
void GpuResources::setContextAlive(bool alive) {
    // Only a change from dead to live counts: the first context is generation 1, and repeating
    // true leaves it at 1.
    if (alive && !g_alive) ++g_generation;
    g_alive = alive;
}
int GpuResources::generation() {
    return g_generation;
}

void GpuResources::releaseMesh(unsigned vao, unsigned vbo) {
    if (!g_alive) return;
    if (vao) glDeleteVertexArrays(1, &vao);
    if (vbo) glDeleteBuffers(1, &vbo);
}

void GpuResources::releaseTexture(unsigned texture) {
    if (g_alive && texture) glDeleteTextures(1, &texture);
}

}  // namespace engine
