#include "platform/render/UiRenderer.h"

#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/engine/FrameStats.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/CopyShader.h"
#include "platform/render/GlShader.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/UiBatcher.h"
#include "platform/render/UiTextCache.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

namespace engine {
namespace {

using Look = UiBatcher::Look;

struct State {
    UiTextCache text;
    UiBatcher batch;
    GlShader layerShader;
    unsigned layerVao = 0;
    // The UI drawn last, kept in its own picture: a frame whose UI is the same (same vertices,
    // same textures, same screen) lays that picture over the 3D view instead of drawing it again.
    unsigned layerFbo = 0, layerTex = 0, layerDepth = 0;
    int layerW = 0, layerH = 0;
    bool layerValid = false;
    bool layerBroken = false;  // the driver cannot render into one: drawn straight
    // What the layer holds. A text picture in it is never dropped while it is (only pictures
    // unused for a while are), so a piece with the same texture and vertices looks the same.
    std::vector<UiBatcher::Vertex> lastVerts;
    std::vector<UiBatcher::Piece> lastPieces;
    UiRenderer::Counters counters;
    bool keepLayer = true;
    bool layerAlways = false;
    bool straightOnce = false;  // the next picture skips the layer (drawStraightOnce)
    bool ttfOk = false;
    glm::vec2 screen{1, 1};
    std::string statsText;  // the F3 overlay's, refreshed a few times a second
    double statsAt = 0;
};
State* s = nullptr;

// 9-slice borders (left, top, right, bottom) of the generated button and card sprites.
glm::vec4 sliceBorders(const std::string& sprite, const Texture& t) {
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole
    // name.
    std::string base = sprite.substr(sprite.find_last_of('/') + 1);
    if (base.starts_with("button_")) return {24, 22, 24, 28};
    if (base == "panel") return {30, 30, 30, 34};
    // Other sprites get a quarter of each side: a 64 by 32 picture has borders 16, 8, 16, 8.
    return glm::vec4(t.width(), t.height(), t.width(), t.height()) * 0.25f;
}

void drawSliced(glm::vec2 p0, glm::vec2 p1, const Texture& t, glm::vec4 border, float pxScale,
                Look l) {
    glm::vec2 size = p1 - p0;
    // Borders on screen, shrunk together when the element is too small for them.
    glm::vec4 b = border * pxScale;
    float kx = (b.x + b.z) > size.x ? size.x / (b.x + b.z) : 1.0f;
    float ky = (b.y + b.w) > size.y ? size.y / (b.y + b.w) : 1.0f;
    b.x *= kx, b.z *= kx, b.y *= ky, b.w *= ky;
    float xs[4] = {p0.x, p0.x + b.x, p1.x - b.z, p1.x};
    float ys[4] = {p0.y, p0.y + b.w, p1.y - b.y, p1.y};  // bottom to top
    float us[4] = {0, border.x / t.width(), 1 - border.z / t.width(), 1};
    float vs[4] = {1, 1 - border.w / t.height(), border.y / t.height(), 0};  // v down
    std::vector<UiBatcher::Vertex> v;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            glm::vec2 q0{xs[i], ys[j]}, q1{xs[i + 1], ys[j + 1]};
            if (q1.x - q0.x <= 0 || q1.y - q0.y <= 0) continue;
            UiBatcher::emit(v, {q0,
                                q1,
                                {us[i], vs[j + 1]},
                                {us[i + 1], vs[j]},
                                (q0 - p0) / size,
                                (q1 - p0) / size});
        }
    s->batch.addPiece(v, l);
}

// The first matching state wins: not interactable, then pressed, then hovered. The hover factor
// above 1 is clamped in drawImage, so 0.5 brightens to 0.55 while pure white stays as it is.
glm::vec4 buttonTint(const Button* b) {
    if (!b || !b->enabled()) return glm::vec4(1);
    if (!b->interactable) return {0.7f, 0.7f, 0.7f, 0.75f};
    if (b->pressed) return {0.85f, 0.85f, 0.85f, 1};
    if (b->hovered) return {1.1f, 1.1f, 1.1f, 1};
    return glm::vec4(1);
}

// A plain rectangle hides everything under it on the whole screen: opaque, square (rounded
// corners of at most a pixel), upright, whole and reaching past every edge. A sprite is never
// counted, opaque as it may look.
bool coversScreen(glm::vec2 p0, glm::vec2 p1, const Look& look, float rotation) {
    constexpr float kSlack = 0.5f;  // pixels: a cover laid out to the screen's edges reaches them
    return look.color.a >= 1.0f && look.radius <= 1.0f && rotation == 0 &&
           look.fill == FillMethod::None && p0.x <= kSlack && p0.y <= kSlack &&
           p1.x >= s->screen.x - kSlack && p1.y >= s->screen.y - kSlack;
}

void drawImage(const UiElement& e, const Image& img, const UiLayoutResult& l) {
    glm::vec2 p0 = e.rect.min * l.canvasScale, p1 = e.rect.max * l.canvasScale;
    if (p1.x - p0.x < 0.5f || p1.y - p0.y < 0.5f) return;
    Look look;
    glm::vec4 tint = buttonTint(e.object->getComponent<Button>());
    look.color = glm::clamp(img.color * tint, glm::vec4(0), glm::vec4(1));
    if (look.color.a <= 0.001f) return;
    look.fill = img.fillMethod;
    look.fillAmount = img.fillMethod == FillMethod::None ? 1.0f : img.fillAmount;
    look.size = p1 - p0;
    std::shared_ptr<Texture> tex = img.sprite.empty() ? nullptr : Texture::load(img.sprite);
    if (!tex) {
        // A plain rounded rectangle; pressable ones get the darker bottom edge.
        look.rounded = true;
        look.radius = img.cornerRadius * e.scale * l.canvasScale;
        if (img.cornerRadius > 0 && e.object->getComponent<Button>())
            look.edge = std::min(8.0f * e.scale * l.canvasScale, look.size.y * 0.2f);
        if (coversScreen(p0, p1, look, e.rotation)) s->counters.screenCovered = true;
        s->batch.rect(p0, p1, look, e.rotation);
        return;
    }
    look.tex = Renderer::textureFor(*tex);
    if (img.sliced) {
        drawSliced(p0, p1, *tex, sliceBorders(img.sprite, *tex), e.scale * l.canvasScale, look);
        return;
    }
    if (img.preserveAspect && tex->height() > 0) {
        float ta = static_cast<float>(tex->width()) / tex->height();
        glm::vec2 size = p1 - p0, c = (p0 + p1) * 0.5f;
        if (size.x / size.y > ta)
            size.x = size.y * ta;
        else
            size.y = size.x / ta;
        p0 = c - size * 0.5f;
        p1 = c + size * 0.5f;
    }
    float shift = img.uvOffsetX - std::floor(img.uvOffsetX);
    if (shift > 0.0f && e.rotation == 0) {
        // A wrapped strip: the picture's right part from `shift` on, then its left part.
        float split = p0.x + (p1.x - p0.x) * (1.0f - shift);
        std::vector<UiBatcher::Vertex> v;
        UiBatcher::emit(v, {p0, {split, p1.y}, {shift, 0}, {1, 1}, {0, 0}, {1 - shift, 1}});
        UiBatcher::emit(v, {{split, p0.y}, p1, {0, 0}, {shift, 1}, {1 - shift, 0}, {1, 1}});
        s->batch.addPiece(v, look);
        return;
    }
    s->batch.rect(p0, p1, look, e.rotation);
}

void drawTextAt(const std::string& str, glm::vec2 p0, glm::vec2 p1, int px, bool bold,
                TextAlign align, glm::vec4 color, bool shadow, int wrap) {
    const TextTex* t = s->text.picture(str, px, bold, align, wrap);
    if (!t) return;
    glm::vec2 size(t->w, t->h);
    float x = align == TextAlign::Left    ? p0.x
              : align == TextAlign::Right ? p1.x - size.x
                                          : (p0.x + p1.x - size.x) * 0.5f;
    float y = (p0.y + p1.y - size.y) * 0.5f;
    glm::vec2 q0 = glm::round(glm::vec2(x, y)), q1 = q0 + size;
    Look look;
    look.text = t;
    // What the text covers is its ink, not its whole picture: texts whose boxes overlap a
    // neighbour's only by blank rows still go in one batch.
    auto inkOnly = [t](glm::vec2 topLeft) {
        UiBatcher::Piece& p = s->batch.lastPiece();
        p.lo = topLeft + glm::vec2(t->ink0.x, -t->ink1.y);
        p.hi = topLeft + glm::vec2(t->ink1.x, -t->ink0.y);
    };
    if (shadow) {
        float off = std::max(1.0f, std::round(px / 14.0f));
        look.color = {0, 0, 0, 0.55f * color.a};
        s->batch.rect(q0 + glm::vec2(off, -off), q1 + glm::vec2(off, -off), look);
        inkOnly(glm::vec2(q0.x + off, q1.y - off));
    }
    look.color = color;
    s->batch.rect(q0, q1, look);
    inkOnly(glm::vec2(q0.x, q1.y));
}

void drawText(const UiElement& e, const Text& text, const UiLayoutResult& l) {
    if (text.text.empty() || text.color.a <= 0.001f) return;
    int px = static_cast<int>(std::lround(text.fontSize * e.scale * l.canvasScale));
    // Tiny text is skipped, and the cap on the next line bounds the size of the font opened and
    // the picture made.
    if (px < 4) return;
    px = std::min(px, 400);
    glm::vec2 p0 = e.rect.min * l.canvasScale, p1 = e.rect.max * l.canvasScale;
    int wrap = std::max(0, static_cast<int>(p1.x - p0.x));
    drawTextAt(text.text, p0, p1, px, text.bold, text.alignment, text.color, text.outline, wrap);
}

void drawOverlay(const UiLayoutResult& l) {
    Device& dev = Device::current();
    float k = l.canvasScale;
    float y = 96 * k;
    for (auto it = dev.toasts().rbegin(); it != dev.toasts().rend(); ++it) {
        int px = static_cast<int>(std::lround(26 * k));
        const TextTex* t = s->text.picture(it->text, px, false, TextAlign::Center,
                                           static_cast<int>(l.screenSize.x * 0.8f));
        if (!t) continue;
        float fade = static_cast<float>(std::clamp(it->remainingSeconds / 0.3, 0.0, 1.0));
        glm::vec2 pad(24 * k, 12 * k);
        glm::vec2 c(l.screenSize.x * 0.5f, y + (t->h + 2 * pad.y) * 0.5f);
        glm::vec2 half = glm::vec2(t->w, t->h) * 0.5f + pad;
        Look back;
        back.color = {0.12f, 0.12f, 0.14f, 0.85f * fade};
        back.rounded = true;
        back.size = half * 2.0f;
        back.radius = half.y;
        s->batch.rect(c - half, c + half, back);
        drawTextAt(it->text, c - half, c + half, px, false, TextAlign::Center, {1, 1, 1, fade},
                   false, static_cast<int>(l.screenSize.x * 0.8f));
        y += half.y * 2 + 12 * k;
    }
    if (dev.busyIndicator()) {
        // Eight dots turning, brightest in front.
        glm::vec2 c = l.screenSize * 0.5f;
        float r = 36 * k, dot = 7 * k;
        double t = Time::unscaledTime();
        for (int i = 0; i < 8; ++i) {
            float a = static_cast<float>(i) / 8.0f * 6.2831853f;
            glm::vec2 p = c + glm::vec2(std::sin(a), std::cos(a)) * r;
            float phase = static_cast<float>(std::fmod(t * 1.2 - i / 8.0 + 8.0, 1.0));
            Look d;
            d.color = {1, 1, 1, 0.25f + 0.75f * (1 - phase)};
            d.rounded = true;
            d.size = glm::vec2(dot * 2);
            d.radius = dot;
            s->batch.rect(p - dot, p + dot, d);
        }
    }
}

// F3: the recent frame figures in a small box at the top left. The text changes four times a
// second, so the text cache does not churn.
void drawFrameStats() {
    double now = Time::unscaledTime();
    if (s->statsText.empty() || now - s->statsAt >= 0.25 || now < s->statsAt) {
        s->statsText = FrameStats::overlayText();
        s->statsAt = now;
    }
    int px = 15;
    float lineH = 20;
    std::vector<std::string> lines;
    for (size_t a = 0; a <= s->statsText.size();) {
        size_t b = s->statsText.find('\n', a);
        if (b == std::string::npos) b = s->statsText.size();
        lines.push_back(s->statsText.substr(a, b - a));
        a = b + 1;
    }
    glm::vec2 screen = s->screen;
    float top = screen.y - 8;
    Look back;
    back.color = {0, 0, 0, 0.6f};
    s->batch.rect({8, top - lineH * static_cast<float>(lines.size()) - 8}, {560, top}, back);
    for (size_t i = 0; i < lines.size(); ++i) {
        float y1 = top - 4 - lineH * static_cast<float>(i);
        drawTextAt(lines[i], {16, y1 - lineH}, {552, y1}, px, false, TextAlign::Left, {1, 1, 1, 1},
                   false, 0);
    }
}

// Eight bits a channel: laid over the 3D view it differs from drawing straight by at most a
// rounding step or two where translucent elements blend.
unsigned layerTexture(int w, int h) {
    unsigned tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

bool makeLayer(int w, int h) {
    if (s->layerBroken) return false;
    if (s->layerFbo && s->layerW == w && s->layerH == h) return true;
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    if (s->layerTex) glDeleteTextures(1, &s->layerTex);
    if (s->layerDepth) glDeleteRenderbuffers(1, &s->layerDepth);
    if (!s->layerFbo) glGenFramebuffers(1, &s->layerFbo);
    s->layerTex = layerTexture(w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, s->layerFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s->layerTex, 0);
    // Never tested against: there so the layer has the view's formats, and a software driver
    // draws the UI into it with the shader variants it compiled for drawing the UI straight.
    glGenRenderbuffers(1, &s->layerDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, s->layerDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              s->layerDepth);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(target));
    s->layerW = w;
    s->layerH = h;
    s->layerValid = false;
    if (!ok) {
        logWarn("ui", "no UI layer of {}x{}: the UI is drawn every frame", w, h);
        glDeleteTextures(1, &s->layerTex);
        glDeleteFramebuffers(1, &s->layerFbo);
        glDeleteRenderbuffers(1, &s->layerDepth);
        s->layerTex = s->layerFbo = s->layerDepth = 0;
        s->layerBroken = true;
    }
    return ok;
}

}  // namespace

bool UiRenderer::init() {
    if (s) return true;
    s = new State();
    if (!TTF_WasInit() && TTF_Init() != 0)
        logWarn("ui", "text disabled: SDL_ttf does not start ({})", TTF_GetError());
    s->ttfOk = TTF_WasInit() != 0;
    s->text.findFonts();
    if (!s->batch.init()) return false;
    if (!s->layerShader.build("ui layer", kCopyVs, kCopyFs)) return false;
    glGenVertexArrays(1, &s->layerVao);
    return true;
}

void UiRenderer::shutdown() {
    if (!s) return;
    s->batch.shutdown();
    if (s->layerVao) glDeleteVertexArrays(1, &s->layerVao);
    if (s->layerTex) glDeleteTextures(1, &s->layerTex);
    if (s->layerDepth) glDeleteRenderbuffers(1, &s->layerDepth);
    if (s->layerFbo) glDeleteFramebuffers(1, &s->layerFbo);
    delete s;  // the texts' textures and fonts with it, before SDL_ttf stops
    s = nullptr;
    if (TTF_WasInit()) TTF_Quit();
}

int UiRenderer::cachedTexts() {
    return s ? s->text.cachedTexts() : 0;
}

int UiRenderer::textPages() {
    return s ? s->text.pageCount() : 0;
}

int UiRenderer::ownTextTextures() {
    return s ? s->text.ownTextures() : 0;
}

long UiRenderer::textRepacks() {
    return s ? s->text.repacks() : 0;
}

void UiRenderer::setTextPages(int size, int maxPages) {
    if (!s) return;
    s->text.setPages(size, maxPages);
    s->layerValid = false;
}

UiRenderer::Counters UiRenderer::counters() {
    return s ? s->counters : Counters{};
}

void UiRenderer::setLayerKept(bool on, bool everyScene) {
    if (!s) return;
    s->keepLayer = on;
    s->layerAlways = on && everyScene;
}

void UiRenderer::drawStraightOnce() {
    if (s) s->straightOnce = true;
}

void UiRenderer::warmUp() {
    GlShader copy;
    if (!copy.build("ui layer", kCopyVs, kCopyFs)) return;
    // The layer's texture, and a target of the view's format to lay it over; not a power of two
    // in size, as a window is not (a software driver compiles such lookups apart).
    unsigned tex[2] = {layerTexture(3, 3), layerTexture(3, 3)}, fbo = 0, vao = 0, depth = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex[1], 0);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, 3, 3);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        glViewport(0, 0, 3, 3);
        glGenVertexArrays(1, &vao);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        copy.use();
        copy.set("uTex", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex[0]);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glDisable(GL_BLEND);
        glBindVertexArray(0);
        glDeleteVertexArrays(1, &vao);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &depth);
    glDeleteTextures(2, tex);
}

void UiRenderer::setBatching(bool on) {
    if (s) s->batch.setBatching(on);
}

int UiRenderer::draw(int w, int h) {
    if (!s) return 0;
    s->text.nextFrame();
    s->screen = glm::vec2(w, h);
    s->counters = Counters{};
    s->batch.begin();
    const UiLayoutResult& l = UiLayout::current({w, h}, Time::unscaledTime());
    int drawn = 0;
    for (const UiElement& e : l.elements) {
        if (auto* img = e.object->getComponent<Image>(); img && img->enabled()) {
            drawImage(e, *img, l);
            ++drawn;
        }
        if (auto* txt = e.object->getComponent<Text>(); txt && txt->enabled() && s->ttfOk) {
            drawText(e, *txt, l);
            ++drawn;
        }
    }
    if (s->ttfOk) drawOverlay(l);
    if (s->ttfOk && FrameStats::overlayVisible()) drawFrameStats();
    s->batch.placeTexts(s->text);
    s->batch.sort();
    s->counters.pieces = static_cast<int>(s->batch.pieces().size());
    s->counters.batches = static_cast<int>(s->batch.batchCount());

    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The layer pays where the UI stands still while the picture is drawn again: a scene that
    // keeps an idle rate (the menu). A playing HUD changes every frame; laying a layer over the
    // view would cost a screen's worth of pixels more, so it is drawn straight.
    const bool wanted =
        s->keepLayer &&
        (s->layerAlways || (!s->straightOnce && RenderSettings::idleRedrawRate() > 0));
    s->straightOnce = false;
    const bool layered = wanted && makeLayer(w, h);
    if (!layered) {
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        s->counters.drawCalls += s->batch.draw(s->screen);
        s->layerValid = false;
    } else {
        // Only the part of the layer under pieces that changed is drawn again: a small
        // animated icon costs its own box, not the screen.
        glm::vec2 lo(1e9f), hi(-1e9f);
        const auto& pieces = s->batch.pieces();
        const auto& verts = s->batch.vertices();
        const bool full = !s->layerValid || pieces.size() != s->lastPieces.size();
        if (!full) {
            for (size_t i = 0; i < pieces.size(); ++i) {
                const UiBatcher::Piece& a = pieces[i];
                const UiBatcher::Piece& b = s->lastPieces[i];
                bool same = a.tex == b.tex && a.stamp == b.stamp && a.count == b.count &&
                            std::memcmp(&verts[a.first], &s->lastVerts[b.first],
                                        a.count * sizeof(UiBatcher::Vertex)) == 0;
                if (same) continue;
                lo = glm::min(lo, glm::min(a.lo, b.lo));
                hi = glm::max(hi, glm::max(a.hi, b.hi));
            }
        }
        const bool dirty = full || hi.x >= lo.x;
        if (dirty) {
            glBindFramebuffer(GL_FRAMEBUFFER, s->layerFbo);
            glViewport(0, 0, w, h);
            if (!full) {
                // Whole pixels around the changed boxes (a pixel is drawn when its centre is in).
                int x0 = std::max(0, static_cast<int>(std::floor(lo.x)) - 1);
                int y0 = std::max(0, static_cast<int>(std::floor(lo.y)) - 1);
                int x1 = std::min(w, static_cast<int>(std::ceil(hi.x)) + 1);
                int y1 = std::min(h, static_cast<int>(std::ceil(hi.y)) + 1);
                glEnable(GL_SCISSOR_TEST);
                glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
                s->counters.layerArea = static_cast<double>(std::max(0, x1 - x0)) *
                                        std::max(0, y1 - y0) / (static_cast<double>(w) * h);
            } else {
                s->counters.layerArea = 1;
            }
            // Drawn into a clear layer with the same blending, the layer holds the UI's colours
            // premultiplied by its coverage; laid over the 3D view it gives the same picture.
            glClearColor(0, 0, 0, 0);
            glClear(GL_COLOR_BUFFER_BIT);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
            s->counters.drawCalls += s->batch.draw(s->screen);
            glDisable(GL_SCISSOR_TEST);
            s->batch.swapFrame(s->lastVerts, s->lastPieces);
            s->layerValid = true;
            s->counters.layerRedrawn = true;
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<unsigned>(target));
            glViewport(0, 0, w, h);
        }
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        s->layerShader.use();
        s->layerShader.set("uTex", 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, s->layerTex);
        glBindVertexArray(s->layerVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++s->counters.drawCalls;
    }
    s->text.evict();
    glDisable(GL_BLEND);
    FrameStats::addUi(s->counters.drawCalls, s->counters.layerRedrawn || !layered);
    return drawn;
}

}  // namespace engine
