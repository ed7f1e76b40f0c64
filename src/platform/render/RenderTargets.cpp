/*
 * Makes and deletes the off-screen buffers the renderer draws into. makeFbo() is cheap to call
 * every frame: it returns at once while the size and sampling stand, and otherwise releases the
 * old buffer and builds a new one. makeDepthMap() builds anew on each call. Both leave what they
 * built bound, so a caller binds its own target afterwards.
 */
#include "platform/render/RenderTargets.h"

#include <epoxy/gl.h>

#include "platform/engine/Log.h"

namespace engine::rendering {

// The colour name is a texture or a render buffer, and the flag decides which delete call it gets.
// Ends empty, so releasing twice does nothing more.
void Fbo::release() {
    if (fbo) glDeleteFramebuffers(1, &fbo);
    if (colorIsTexture && color) glDeleteTextures(1, &color);
    if (!colorIsTexture && color) glDeleteRenderbuffers(1, &color);
    if (depth) glDeleteRenderbuffers(1, &depth);
    *this = Fbo{};
}

bool makeFbo(Fbo& f, int w, int h, int samples, bool depth, bool colorTexture) {
    // Neither `depth` nor `colorTexture` is compared, so a caller keeps both the same for one Fbo
    // at a given sampling.
    if (f.fbo && f.w == w && f.h == h && f.samples == samples) return true;
    f.release();
    f.w = w;
    f.h = h;
    f.samples = samples;
    f.colorIsTexture = colorTexture;
    glGenFramebuffers(1, &f.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, f.fbo);
    if (colorTexture) {
        glGenTextures(1, &f.color);
        glBindTexture(GL_TEXTURE_2D, f.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, f.color, 0);
    } else {
        glGenRenderbuffers(1, &f.color);
        glBindRenderbuffer(GL_RENDERBUFFER, f.color);
        // With 0 samples this is plain storage. Colour and depth need equal sample counts to be
        // complete, so a texture colour goes with 0.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, f.color);
    }
    if (depth) {
        glGenRenderbuffers(1, &f.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, f.depth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, w, h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                                  f.depth);
    }
    GLenum st = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (st != GL_FRAMEBUFFER_COMPLETE) {
        logError("render", "frame buffer {}x{} ({} samples) incomplete: 0x{:x}", w, h, samples,
                 static_cast<unsigned>(st));
        // Emptied, so the next call tries again rather than keeping a broken buffer.
        f.release();
        return false;
    }
    return true;
}

bool makeDepthMap(unsigned& fbo, unsigned& tex, int res) {
    // Overwrites both names, so the caller deletes an older map first.
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, res, res, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // A shader's lookup then gives the result of the depth comparison, not the depth, and linear
    // filtering blends neighbouring results into a softer edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, tex, 0);
    GLenum none = GL_NONE;
    // With no colour attachment, the draw and read buffers have to be none for the frame buffer to
    // count as complete on desktop GL 3.3.
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) return true;
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &tex);
    fbo = tex = 0;
    return false;
}

}  // namespace engine::rendering
