/*
 * Draws the laid-out UI elements over the current framebuffer, then toasts, the busy indicator and
 * the frame figures. UiRenderer::draw takes the layout, sets the GL state once and sends each
 * image or text down to quads, which all pass through one shader and one vertex buffer. Strings
 * are rendered to white textures, cached by content and tinted when drawn; those unused for a
 * while are dropped at the end of a frame. The helpers share one State object, so init has to come
 * before them and shutdown ends its life.
 */
#include "platform/render/UiRenderer.h"

#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/device/Device.h"
#include "platform/engine/FrameStats.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/GlShader.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

namespace engine {
namespace {

// Positions arrive in pixels with the origin at the bottom left: (0, 0) maps to the clip corner
// (-1, -1) and uScreen to (1, 1).
const char* kUiVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Fill modes 1, 2 and 3 keep the part from the left, from the bottom, or clockwise from the top;
// the point at mid-right lies at 0.25 of the turn. For rounded boxes d is the distance in pixels
// to the outline, negative inside, so the alpha ramp is one pixel wide and the corners look
// smooth. uEdge darkens a strip at the bottom, where vLocal.y is 0.
const char* kUiFs = R"(
in vec2 vUv;
in vec2 vLocal;
out vec4 fragColor;
uniform sampler2D uTex;
uniform int uHasTex;
uniform vec4 uColor;
uniform int uRounded;
uniform vec2 uSize;
uniform float uRadius;
uniform float uEdge;
uniform int uFill;
uniform float uFillAmount;
void main() {
    if (uFill == 1 && vLocal.x > uFillAmount) discard;
    if (uFill == 2 && vLocal.y > uFillAmount) discard;
    if (uFill == 3) {
        vec2 q = vLocal - 0.5;
        float a = atan(q.x, q.y);
        if (a < 0.0) a += 6.2831853;
        if (a / 6.2831853 > uFillAmount) discard;
    }
    vec4 c = uColor;
    if (uHasTex == 1) c *= texture(uTex, vUv);
    if (uRounded == 1) {
        vec2 p = vLocal * uSize;
        vec2 h = uSize * 0.5;
        float r = min(uRadius, min(h.x, h.y));
        vec2 q = abs(p - h) - (h - vec2(r));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
        if (uEdge > 0.0 && p.y < uEdge) c.rgb *= 0.72;
    }
    fragColor = c;
}
)";

// Six packed floats: position, texture coordinates and place across the element. The attribute
// offsets in UiRenderer::init (0, 2 and 4 floats) depend on this order.
struct Vertex {
    float x, y, u, v, lx, ly;
};

struct TextTex {
    unsigned tex = 0;
    int w = 0, h = 0;
    // Frame number of the last lookup; evictTexts measures age from it.
    long lastUsed = 0;
};

// Owns the GL objects and open fonts, which shutdown frees before deleting it.
struct State {
    GlShader shader;
    unsigned vao = 0, vbo = 0;
    // Keyed by bold and pixel size. A null value marks a font that could not be opened.
    std::map<std::pair<bool, int>, TTF_Font*> fonts;
    std::map<std::string, TextTex> texts;
    std::string boldPath, regularPath;
    long frame = 0;
    bool ttfOk = false;
    glm::vec2 screen{1, 1};
    std::string statsText;  // the F3 overlay's, refreshed a few times a second
    double statsAt = 0;
};
State* s = nullptr;

// The data folder wins over the system folder; an empty result means neither has the file.
std::string findFont(const char* file) {
    std::error_code ec;
    for (std::string dir :
         {DataDir::root() + "/fonts/", std::string("/usr/share/fonts/truetype/dejavu/")}) {
        if (std::filesystem::is_regular_file(dir + file, ec)) return dir + file;
    }
    return {};
}

TTF_Font* font(bool bold, int px) {
    auto key = std::make_pair(bold, px);
    if (auto it = s->fonts.find(key); it != s->fonts.end()) return it->second;
    const std::string& path = bold ? s->boldPath : s->regularPath;
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), px);
    if (!f && !path.empty())
        logWarn("ui", "font {} size {} unusable: {}", path, px, TTF_GetError());
    // Failures are stored as well, so an unusable font is tried and logged once per size.
    s->fonts[key] = f;
    return f;
}

// Returns a pointer into the cache, or null when the text cannot be rendered. Map entries do not
// move as others are added, so the pointer holds until evictTexts removes the entry.
const TextTex* textTexture(const std::string& text, int px, bool bold, TextAlign align, int wrap) {
    // The key is built before wrap may be set to 0 below, so the next call with the same arguments
    // finds the entry. Colour is left out because the picture is white and tinted in the shader.
    std::string key = std::to_string(px) + (bold ? "b" : "r") +
                      std::to_string(static_cast<int>(align)) + "/" + std::to_string(wrap) + "|" +
                      text;
    if (auto it = s->texts.find(key); it != s->texts.end()) {
        it->second.lastUsed = s->frame;
        return &it->second;
    }
    TTF_Font* f = font(bold, px);
    if (!f) return nullptr;
    // A line that fits is rendered unwrapped, so its picture is as wide as the text (wrapped
    // pictures are as wide as the wrap).
    if (int tw = 0, th = 0; wrap > 0 && text.find('\n') == std::string::npos &&
                            TTF_SizeUTF8(f, text.c_str(), &tw, &th) == 0 && tw <= wrap)
        wrap = 0;
    // Alignment is a setting of the shared font, so the last caller's value would carry over if it
    // were not set before each render.
    TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    // A wrap length of 0 breaks lines only at newlines.
    SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(
        f, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(std::max(wrap, 0)));
    if (!surf) return nullptr;
    // On little-endian machines ABGR8888 lies in memory as R, G, B, A, the byte order the upload
    // below names.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surf);
    if (!rgba) return nullptr;
    TextTex t;
    t.w = rgba->w;
    t.h = rgba->h;
    t.lastUsed = s->frame;
    glGenTextures(1, &t.tex);
    glBindTexture(GL_TEXTURE_2D, t.tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // SDL may pad rows, so pitch can exceed w * 4. Copying row by row gives the tightly packed
    // pixels glTexImage2D reads here.
    std::vector<uint8_t> px_(static_cast<size_t>(t.w) * t.h * 4);
    for (int y = 0; y < t.h; ++y)
        std::memcpy(&px_[static_cast<size_t>(y) * t.w * 4],
                    static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(t.w) * 4);
    SDL_FreeSurface(rgba);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.w, t.h, 0, GL_RGBA, GL_UNSIGNED_BYTE, px_.data());
    // No mipmaps are made, and GL's default minifying filter needs them; without this line the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return &(s->texts[key] = t);
}

// Texts not drawn for a while go, so counters that change every frame do not pile up.
void evictTexts() {
    // Small caches are not swept at all, so old texts may stay while there are fewer than 256.
    if (s->texts.size() < 256) return;
    for (auto it = s->texts.begin(); it != s->texts.end();) {
        // A text last drawn in frame 100 survives the sweep in frame 130 and goes in frame 131.
        if (s->frame - it->second.lastUsed > 30) {
            glDeleteTextures(1, &it->second.tex);
            it = s->texts.erase(it);
        } else {
            ++it;
        }
    }
}

struct Quad {
    glm::vec2 p0, p1;    // screen pixels (origin bottom-left)
    glm::vec2 uv0, uv1;  // texture coordinates (v down the picture)
    glm::vec2 l0, l1;    // position across the whole element, 0..1
};

// Screen y runs up but v runs down the picture, so the bottom corners take uv1.y and the top ones
// uv0.y. The two triangles share the diagonal from a to c.
void emit(std::vector<Vertex>& v, const Quad& q) {
    Vertex a{q.p0.x, q.p0.y, q.uv0.x, q.uv1.y, q.l0.x, q.l0.y};
    Vertex b{q.p1.x, q.p0.y, q.uv1.x, q.uv1.y, q.l1.x, q.l0.y};
    Vertex c{q.p1.x, q.p1.y, q.uv1.x, q.uv0.y, q.l1.x, q.l1.y};
    Vertex d{q.p0.x, q.p1.y, q.uv0.x, q.uv0.y, q.l0.x, q.l1.y};
    v.insert(v.end(), {a, b, c, a, c, d});
}

// Replaces the whole buffer on each call, so nothing from an earlier draw has to be kept. The
// shader and its uniforms must already be set; an empty list draws nothing.
void drawVerts(const std::vector<Vertex>& v) {
    glBindVertexArray(s->vao);
    glBindBuffer(GL_ARRAY_BUFFER, s->vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(Vertex)), v.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<int>(v.size()));
}

// The uniforms of one draw. The defaults mean an untextured white rectangle with square corners,
// shown in full; size, radius and edge are in pixels and count only when rounded is set.
struct Look {
    glm::vec4 color{1};
    unsigned tex = 0;
    bool rounded = false;
    glm::vec2 size{0};
    float radius = 0, edge = 0;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
};

// Uniforms keep their values between draws, so each one is written every time; otherwise a fill or
// rounding would leak into the next element.
void setLook(const Look& l) {
    s->shader.set("uColor", l.color);
    s->shader.set("uHasTex", l.tex ? 1 : 0);
    if (l.tex) glBindTexture(GL_TEXTURE_2D, l.tex);
    s->shader.set("uRounded", l.rounded ? 1 : 0);
    s->shader.set("uSize", l.size);
    s->shader.set("uRadius", l.radius);
    s->shader.set("uEdge", l.edge);
    // The enum's number goes to the shader unchanged, so FillMethod and the uFill cases in kUiFs
    // have to agree.
    s->shader.set("uFill", static_cast<int>(l.fill));
    s->shader.set("uFillAmount", l.fillAmount);
}

void rect(glm::vec2 p0, glm::vec2 p1, const Look& l, float degrees = 0) {
    setLook(l);
    std::vector<Vertex> v;
    emit(v, {p0, p1, {0, 0}, {1, 1}, {0, 0}, {1, 1}});
    // Turns the corners about the centre, counter-clockwise for positive angles: at 90 degrees a
    // corner offset of (10, 0) becomes (0, 10). Local coordinates are untouched, so rounding and
    // fill turn with the element.
    if (degrees != 0) {
        glm::vec2 c = (p0 + p1) * 0.5f;
        float a = glm::radians(degrees), cs = std::cos(a), sn = std::sin(a);
        for (Vertex& x : v) {
            glm::vec2 d(x.x - c.x, x.y - c.y);
            x.x = c.x + cs * d.x - sn * d.y;
            x.y = c.y + sn * d.x + cs * d.y;
        }
    }
    drawVerts(v);
}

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

// Draws a 3 by 3 grid in which the corners keep their scaled size and the edges and middle
// stretch. border is in picture pixels; pxScale turns it into screen pixels.
void drawSliced(glm::vec2 p0, glm::vec2 p1, const Texture& t, glm::vec4 border, float pxScale,
                Look l) {
    glm::vec2 size = p1 - p0;
    // Borders on screen, shrunk together when the element is too small for them.
    glm::vec4 b = border * pxScale;
    // Borders of 24 + 24 on an element 32 wide give kx = 2/3, so each becomes 16 and the middle
    // column vanishes.
    float kx = (b.x + b.z) > size.x ? size.x / (b.x + b.z) : 1.0f;
    float ky = (b.y + b.w) > size.y ? size.y / (b.y + b.w) : 1.0f;
    b.x *= kx, b.z *= kx, b.y *= ky, b.w *= ky;
    float xs[4] = {p0.x, p0.x + b.x, p1.x - b.z, p1.x};
    float ys[4] = {p0.y, p0.y + b.w, p1.y - b.y, p1.y};  // bottom to top
    // Taken from the unshrunk border, so a small element squeezes the whole corner art instead of
    // cropping it.
    float us[4] = {0, border.x / t.width(), 1 - border.z / t.width(), 1};
    float vs[4] = {1, 1 - border.w / t.height(), border.y / t.height(), 0};  // v down
    std::vector<Vertex> v;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            glm::vec2 q0{xs[i], ys[j]}, q1{xs[i + 1], ys[j + 1]};
            if (q1.x - q0.x <= 0 || q1.y - q0.y <= 0) continue;
            // Local coordinates span the whole element rather than the cell, so a partial fill
            // runs on across the grid.
            emit(v, {q0,
                     q1,
                     {us[i], vs[j + 1]},
                     {us[i + 1], vs[j]},
                     (q0 - p0) / size,
                     (q1 - p0) / size});
        }
    setLook(l);
    drawVerts(v);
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

void drawImage(const UiElement& e, const Image& img, const UiLayoutResult& l) {
    glm::vec2 p0 = e.rect.min * l.canvasScale, p1 = e.rect.max * l.canvasScale;
    // Also keeps the size divisions further down away from zero.
    if (p1.x - p0.x < 0.5f || p1.y - p0.y < 0.5f) return;
    Look look;
    glm::vec4 tint = buttonTint(e.object->getComponent<Button>());
    look.color = glm::clamp(img.color * tint, glm::vec4(0), glm::vec4(1));
    if (look.color.a <= 0.001f) return;
    look.fill = img.fillMethod;
    look.fillAmount = img.fillMethod == FillMethod::None ? 1.0f : img.fillAmount;
    look.size = p1 - p0;
    // Runs every frame, but after the first time it is a cache lookup. A sprite that fails to load
    // is drawn like an empty name, as a plain box.
    std::shared_ptr<Texture> tex = img.sprite.empty() ? nullptr : Texture::load(img.sprite);
    if (!tex) {
        // A plain rounded rectangle; pressable ones get the darker bottom edge.
        look.rounded = true;
        look.radius = img.cornerRadius * e.scale * l.canvasScale;
        // The edge is 8 units, but at most a fifth of the height: at scale 1 a button 30 pixels
        // high gets 6.
        if (img.cornerRadius > 0 && e.object->getComponent<Button>())
            look.edge = std::min(8.0f * e.scale * l.canvasScale, look.size.y * 0.2f);
        rect(p0, p1, look, e.rotation);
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
        // Fits the picture inside the element, centred: a square picture in 200 by 100 is narrowed
        // to 100 by 100.
        if (size.x / size.y > ta)
            size.x = size.y * ta;
        else
            size.y = size.x / ta;
        p0 = c - size * 0.5f;
        p1 = c + size * 0.5f;
    }
    // Keeps the fractional part, also for negative offsets: -0.25 becomes 0.75.
    float shift = img.uvOffsetX - std::floor(img.uvOffsetX);
    if (shift > 0.0f && e.rotation == 0) {
        // A wrapped strip: the picture's right part from `shift` on, then its left part.
        float split = p0.x + (p1.x - p0.x) * (1.0f - shift);
        std::vector<Vertex> v;
        // With shift 0.25 over 200 pixels the split is at 150: the left quad shows u from 0.25 to
        // 1, the right one 0 to 0.25. The local ranges join at 0.75, so a fill crosses the split
        // unbroken.
        emit(v, {p0, {split, p1.y}, {shift, 0}, {1, 1}, {0, 0}, {1 - shift, 1}});
        emit(v, {{split, p0.y}, p1, {0, 0}, {shift, 1}, {1 - shift, 0}, {1, 1}});
        setLook(look);
        drawVerts(v);
        return;
    }
    rect(p0, p1, look, e.rotation);
}

void drawTextAt(const std::string& str, glm::vec2 p0, glm::vec2 p1, int px, bool bold,
                TextAlign align, glm::vec4 color, bool shadow, int wrap) {
    const TextTex* t = textTexture(str, px, bold, align, wrap);
    if (!t) return;
    glm::vec2 size(t->w, t->h);
    float x = align == TextAlign::Left    ? p0.x
              : align == TextAlign::Right ? p1.x - size.x
                                          : (p0.x + p1.x - size.x) * 0.5f;
    float y = (p0.y + p1.y - size.y) * 0.5f;
    // Whole-pixel corners match texels to screen pixels one to one, which keeps the glyphs sharp
    // under linear filtering.
    glm::vec2 q0 = glm::round(glm::vec2(x, y)), q1 = q0 + size;
    Look look;
    look.tex = t->tex;
    if (shadow) {
        // The shadow falls right and down by about a fourteenth of the font size: 1 pixel at size
        // 14, 2 at 28. Its alpha follows the text's, so both fade together.
        float off = std::max(1.0f, std::round(px / 14.0f));
        look.color = {0, 0, 0, 0.55f * color.a};
        rect(q0 + glm::vec2(off, -off), q1 + glm::vec2(off, -off), look);
    }
    look.color = color;
    rect(q0, q1, look);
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
    // Goes from the last toast to the first while y climbs, so the last one in the list sits
    // lowest.
    for (auto it = dev.toasts().rbegin(); it != dev.toasts().rend(); ++it) {
        int px = static_cast<int>(std::lround(26 * k));
        // Fetched here to measure the box. drawTextAt below passes the same text, size and wrap,
        // so it gets this same cached picture.
        const TextTex* t = textTexture(it->text, px, false, TextAlign::Center,
                                       static_cast<int>(l.screenSize.x * 0.8f));
        if (!t) continue;
        // Full strength until the last 0.3 seconds, then a linear fade: 0.15 left gives 0.5.
        float fade = static_cast<float>(std::clamp(it->remainingSeconds / 0.3, 0.0, 1.0));
        glm::vec2 pad(24 * k, 12 * k);
        glm::vec2 c(l.screenSize.x * 0.5f, y + (t->h + 2 * pad.y) * 0.5f);
        glm::vec2 half = glm::vec2(t->w, t->h) * 0.5f + pad;
        Look back;
        back.color = {0.12f, 0.12f, 0.14f, 0.85f * fade};
        back.rounded = true;
        back.size = half * 2.0f;
        // A radius of half the height makes the ends semicircles.
        back.radius = half.y;
        rect(c - half, c + half, back);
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
            // Dot 0 is at the top and the numbers run clockwise, because x uses the sine and y the
            // cosine.
            float a = static_cast<float>(i) / 8.0f * 6.2831853f;
            glm::vec2 p = c + glm::vec2(std::sin(a), std::cos(a)) * r;
            // Adding 8 keeps fmod's input positive, as it would return negative values otherwise.
            // The dot with phase 0 is brightest and the one behind it has 0.125, so the bright
            // spot circles clockwise 1.2 times a second.
            float phase = static_cast<float>(std::fmod(t * 1.2 - i / 8.0 + 8.0, 1.0));
            Look d;
            d.color = {1, 1, 1, 0.25f + 0.75f * (1 - phase)};
            d.rounded = true;
            d.size = glm::vec2(dot * 2);
            d.radius = dot;
            rect(p - dot, p + dot, d);
        }
    }
}

// F3: the recent frame figures in a small box at the top left. The text changes four times a
// second, so the text cache does not churn.
void drawFrameStats() {
    double now = Time::unscaledTime();
    // The last test covers a clock that has gone back, after which the text would otherwise stay
    // frozen until time caught up.
    if (s->statsText.empty() || now - s->statsAt >= 0.25 || now < s->statsAt) {
        s->statsText = FrameStats::overlayText();
        s->statsAt = now;
    }
    int px = 15;
    float lineH = 20;
    std::vector<std::string> lines;
    // Using <= keeps the piece after the last newline, even an empty one. Once b is the text's
    // size, a moves past it and the loop ends.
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
    // y runs upwards, so the box hangs down from top: three lines make it 3 * 20 + 8 = 68 pixels
    // high.
    rect({8, top - lineH * static_cast<float>(lines.size()) - 8}, {560, top}, back);
    for (size_t i = 0; i < lines.size(); ++i) {
        float y1 = top - 4 - lineH * static_cast<float>(i);
        drawTextAt(lines[i], {16, y1 - lineH}, {552, y1}, px, false, TextAlign::Left, {1, 1, 1, 1},
                   false, 0);
    }
}

}  // namespace

bool UiRenderer::init() {
    if (s) return true;
    s = new State();
    // A failed start is not fatal: ttfOk stays false and draw goes on with the images alone.
    if (!TTF_WasInit() && TTF_Init() != 0)
        logWarn("ui", "text disabled: SDL_ttf does not start ({})", TTF_GetError());
    s->ttfOk = TTF_WasInit() != 0;
    s->boldPath = findFont("DejaVuSans-Bold.ttf");
    s->regularPath = findFont("DejaVuSans.ttf");
    // Either font stands in for the other; with neither, both paths stay empty and font returns
    // null without trying to open anything.
    if (s->regularPath.empty()) s->regularPath = s->boldPath;
    if (s->boldPath.empty()) s->boldPath = s->regularPath;
    if (s->boldPath.empty())
        logWarn("ui", "no font in {}/fonts or /usr/share/fonts/truetype/dejavu: texts not drawn",
                DataDir::root());
    if (!s->shader.build("ui", kUiVs, kUiFs)) return false;
    glGenVertexArrays(1, &s->vao);
    glGenBuffers(1, &s->vbo);
    // The vertex array records the buffer and layout set below, so drawVerts does not repeat them.
    glBindVertexArray(s->vao);
    glBindBuffer(GL_ARRAY_BUFFER, s->vbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(4 * sizeof(float)));
    return true;
}

// The GL context must still be current for the deletes, and the fonts have to be closed before
// TTF_Quit. Calling it again does nothing.
void UiRenderer::shutdown() {
    if (!s) return;
    for (auto& [k, t] : s->texts) glDeleteTextures(1, &t.tex);
    for (auto& [k, f] : s->fonts)
        if (f) TTF_CloseFont(f);
    if (s->vao) glDeleteVertexArrays(1, &s->vao);
    if (s->vbo) glDeleteBuffers(1, &s->vbo);
    delete s;
    s = nullptr;
    if (TTF_WasInit()) TTF_Quit();
}

int UiRenderer::cachedTexts() {
    return s ? static_cast<int>(s->texts.size()) : 0;
}

int UiRenderer::draw(int w, int h) {
    if (!s) return 0;
    // Counted before drawing, so the texts used now carry this frame's number.
    ++s->frame;
    s->screen = glm::vec2(w, h);
    UiLayoutResult l = UiLayout::compute({w, h}, Time::unscaledTime());
    // Without depth testing the order of drawing decides what covers what, so later elements lie
    // on top.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha uses GL_ONE for the source, so the frame stays opaque: 0.5 over 1 gives 0.5 + 0.5 = 1,
    // where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    s->shader.use();
    s->shader.set("uScreen", glm::vec2(w, h));
    // Sampler 0 reads texture unit 0, the unit made active next, which is where setLook binds.
    s->shader.set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    int drawn = 0;
    for (const UiElement& e : l.elements) {
        // An object's image comes before its text, so a label lies on its own background. The
        // count also includes those the helpers skip as too small or transparent.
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
    // Runs last because the drawing above holds pointers into the text cache.
    evictTexts();
    glDisable(GL_BLEND);
    return drawn;
}

}  // namespace engine
