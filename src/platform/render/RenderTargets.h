#pragma once
// Inside the renderer: the frame buffers it draws into, the 3D view's and the shadow map's, and
// the warm-up's small ones of the same formats.
namespace engine::rendering {

struct Fbo {
    unsigned fbo = 0, color = 0, depth = 0;
    int w = 0, h = 0, samples = 0;
    bool colorIsTexture = false;
    // Deletes what it holds (in the current context) and empties it.
    void release();
};

// Makes (or keeps, when it has that size and sampling) a frame buffer of w×h with a colour
// target (a texture, or a multisampled render buffer) and optionally depth and stencil. False,
// with a log line and nothing made, when the driver refuses it.
bool makeFbo(Fbo& f, int w, int h, int samples, bool depth, bool colorTexture);
// A depth texture of res² that draws can render into and shaders compare against.
bool makeDepthMap(unsigned& fbo, unsigned& tex, int res);

}  // namespace engine::rendering
