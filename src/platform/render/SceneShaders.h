#pragma once
// Inside the renderer: the programs of the 3D view, built in variants so that a draw pays only
// for what its surface shows (a texture, the sun's shadow, lighting), and the vertex layout they
// read. The passes and the shader warm-up build them the same way.
#include "platform/render/GlShader.h"

namespace engine {

struct SkyLook;

namespace rendering {

// Mesh program variants: the bits below, or-ed.
enum Variant { kTextured = 1, kShadowed = 2, kUnlit = 4, kSoftShadow = 8, kVariantCount = 16 };
// Sky program variants.
enum SkyVariant { kSkyDisc = 1, kSkyMoon = 2, kSkyStars = 4, kSkyVariantCount = 8 };

// The sky variant that draws the look.
int skyVariantOf(const SkyLook& look);
// Whether a mesh variant is one the renderer builds.
bool meshVariantExists(int v);

// Build a program in the current context; false with a log line.
bool buildMesh(GlShader& sh, int v);
bool buildSky(GlShader& sh, int v);
bool buildDepth(GlShader& sh);  // the shadow map's depth-only program

// Position, normal and uv of a MeshVertex (locations 0, 1, 2 of the mesh programs), for the
// buffer bound to the current vertex array.
void setMeshVertexLayout();

}  // namespace rendering
}  // namespace engine
