#include "platform/render/UiRenderer.h"

#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/device/Device.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/FrameStats.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/AtlasPacker.h"
#include "platform/render/CopyShader.h"
#include "platform/render/FontFile.h"
#include "platform/render/GlShader.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"

namespace engine {
namespace {

const char* kUiVs = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;  // size (2), corner radius, dark edge
layout(location = 5) in vec4 aMode;   // has texture, rounded, fill method, fill amount
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
flat out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vMode;
void main() {
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    vMode = aMode;
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Every element's look comes with its vertices, so one draw call covers any run of elements
// that share a texture.
const char* kUiFs = R"(
in vec2 vUv;
in vec2 vLocal;
flat in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vMode;
out vec4 fragColor;
uniform sampler2D uTex;
void main() {
    int fill = int(vMode.z + 0.5);
    float fillAmount = vMode.w;
    if (fill == 1 && vLocal.x > fillAmount) discard;
    if (fill == 2 && vLocal.y > fillAmount) discard;
    if (fill == 3) {
        vec2 q = vLocal - 0.5;
        float a = atan(q.x, q.y);
        if (a < 0.0) a += 6.2831853;
        if (a / 6.2831853 > fillAmount) discard;
    }
    vec4 c = vColor;
    if (vMode.x > 0.5) c *= texture(uTex, vUv);
    if (vMode.y > 0.5) {
        vec2 size = vShape.xy;
        vec2 p = vLocal * size;
        vec2 h = size * 0.5;
        float r = min(vShape.z, min(h.x, h.y));
        vec2 q = abs(p - h) - (h - vec2(r));
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        c.a *= clamp(0.5 - d, 0.0, 1.0);
        if (vShape.w > 0.0 && p.y < vShape.w) c.rgb *= 0.72;
    }
    fragColor = c;
}
)";

struct Vertex {
    float x, y, u, v, lx, ly;
    float r = 1, g = 1, b = 1, a = 1;
    float sx = 0, sy = 0, radius = 0, edge = 0;
    float hasTex = 0, rounded = 0, fill = 0, fillAmount = 1;
};

// A rendered text. Its picture lives on one of the shared atlas pages (page >= 0) or, when it
// cannot go on one (bigger than a page, or this frame's texts fill every page), in a texture
// of its own. The atlas keeps the pixels, so a page can be packed again.
struct TextTex {
    int w = 0, h = 0;
    long lastUsed = 0;
    uint64_t stamp = 0;  // a new one for every text rendered: what the kept layer compares
    int page = -1;
    AtlasPacker::Spot spot;
    unsigned ownTex = 0;
    std::vector<uint8_t> px;  // w * h RGBA, while on a page
    // The box of its pixels that are not clear (rows down from the top), a pixel wider all
    // round; empty when it has none. Outside it the text leaves the picture as it was.
    glm::ivec2 ink0{0}, ink1{0};
};

// A text not drawn for this many frames may give up its place.
constexpr long kStaleFrames = 30;

// A square atlas page; each text on it takes its box plus a clear pixel round it.
struct Page {
    unsigned tex = 0;
    AtlasPacker packer;
    explicit Page(int size) : packer(size, size) {}
};

// A run of vertices with one texture (0: none) and the screen box it covers.
struct Piece {
    unsigned tex = 0;
    const TextTex* text = nullptr;  // a text: its place in the atlas is set last
    uint64_t stamp = 0;
    size_t first = 0, count = 0;
    glm::vec2 lo{0}, hi{0};
};

// Pieces drawn by one call: they share a texture (untextured pieces go with any).
struct Batch {
    unsigned tex = 0;
    std::vector<size_t> pieces;
};

bool overlaps(glm::vec2 alo, glm::vec2 ahi, glm::vec2 blo, glm::vec2 bhi) {
    // Boxes that only touch share no pixel (each pixel on a shared edge belongs to one side).
    return alo.x < bhi.x && blo.x < ahi.x && alo.y < bhi.y && blo.y < ahi.y;
}

struct State {
    GlShader shader, layerShader;
    unsigned vao = 0, vbo = 0, layerVao = 0;
    size_t vboBytes = 0;
    // This frame's pieces, in draw order, and the batches they were sorted into.
    std::vector<Vertex> verts, sorted;
    std::vector<Piece> pieces;
    std::vector<Batch> batches;
    // The UI drawn last, kept in its own picture: a frame whose UI is the same (same vertices,
    // same textures, same screen) lays that picture over the 3D view instead of drawing it again.
    unsigned layerFbo = 0, layerTex = 0, layerDepth = 0;
    int layerW = 0, layerH = 0;
    bool layerValid = false;
    bool layerBroken = false;  // the driver cannot render into one: drawn straight
    // What the layer holds. A text picture in it is never dropped while it is (only pictures
    // unused for a while are), so a piece with the same texture and vertices looks the same.
    std::vector<Vertex> lastVerts;
    std::vector<Piece> lastPieces;
    UiRenderer::Counters counters;
    bool keepLayer = true;
    bool layerAlways = false;
    bool straightOnce = false;  // the next picture skips the layer (drawStraightOnce)
    bool batching = true;
    std::map<std::pair<bool, int>, TTF_Font*> fonts;
    std::unordered_map<std::string, TextTex> texts;
    std::vector<Page> pages;
    int pageSize = 1024, maxPages = 4;
    long repackedFrame = -1;
    long repacks = 0;
    uint64_t nextStamp = 1;
    std::string boldPath, regularPath;
    long frame = 0;
    bool ttfOk = false;
    glm::vec2 screen{1, 1};
    std::string statsText;  // the F3 overlay's, refreshed a few times a second
    double statsAt = 0;
};
State* s = nullptr;

std::string findFont(const char* file) {
    return FontFile::find(file);
}

TTF_Font* font(bool bold, int px) {
    auto key = std::make_pair(bold, px);
    if (auto it = s->fonts.find(key); it != s->fonts.end()) return it->second;
    const std::string& path = bold ? s->boldPath : s->regularPath;
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFontRW(FontFile::open(path), 1, px);
    if (!f && !path.empty())
        logWarn("ui", "font {} size {} unusable: {}", path, px, TTF_GetError());
    s->fonts[key] = f;
    return f;
}

unsigned newTexture(int w, int h, const uint8_t* rgba, bool smooth) {
    unsigned tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // A text is drawn at its own size on whole pixels, so each pixel takes one texel: linear
    // sampling gives the same, and on a page nearest cannot reach a neighbour's texels.
    GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return tex;
}

// Copies a text's picture into its place on its page, with the clear pixel round it.
void uploadToPage(const TextTex& t) {
    const int bw = t.w + 2, bh = t.h + 2;
    std::vector<uint8_t> box(static_cast<size_t>(bw) * bh * 4, 0);
    for (int y = 0; y < t.h; ++y)
        std::memcpy(&box[(static_cast<size_t>(y + 1) * bw + 1) * 4],
                    &t.px[static_cast<size_t>(y) * t.w * 4], static_cast<size_t>(t.w) * 4);
    glBindTexture(GL_TEXTURE_2D, s->pages[static_cast<size_t>(t.page)].tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, t.spot.x, t.spot.y, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE,
                    box.data());
}

bool placeOnPage(TextTex& t, int page) {
    auto spot = s->pages[static_cast<size_t>(page)].packer.place(t.w + 2, t.h + 2);
    if (!spot) return false;
    t.page = page;
    t.spot = *spot;
    uploadToPage(t);
    return true;
}

bool placeOnAnyPage(TextTex& t) {
    for (size_t i = 0; i < s->pages.size(); ++i)
        if (placeOnPage(t, static_cast<int>(i))) return true;
    return false;
}

// Texts on pages not drawn since that frame give their places up; they are rendered again if
// they come back.
void dropFromPages(long unusedSince) {
    for (auto it = s->texts.begin(); it != s->texts.end();) {
        TextTex& t = it->second;
        if (t.page >= 0 && t.lastUsed < unusedSince) {
            s->pages[static_cast<size_t>(t.page)].packer.release(t.spot);
            it = s->texts.erase(it);
        } else {
            ++it;
        }
    }
}

// Packs every page again with the texts left on it, tallest first, and uploads it whole. A
// text that no longer fits goes to a texture of its own (it may be on screen this frame).
void repackPages() {
    s->repackedFrame = s->frame;
    ++s->repacks;
    std::vector<std::vector<TextTex*>> onPage(s->pages.size());
    for (auto& [key, t] : s->texts)
        if (t.page >= 0) onPage[static_cast<size_t>(t.page)].push_back(&t);
    const int n = s->pageSize;
    std::vector<uint8_t> image;
    for (size_t p = 0; p < s->pages.size(); ++p) {
        auto& list = onPage[p];
        std::sort(list.begin(), list.end(), [](const TextTex* a, const TextTex* b) {
            return a->h != b->h ? a->h > b->h : a->w > b->w;
        });
        Page& page = s->pages[p];
        page.packer.clear();
        image.assign(static_cast<size_t>(n) * n * 4, 0);
        for (TextTex* t : list) {
            auto spot = page.packer.place(t->w + 2, t->h + 2);
            if (!spot) {
                t->page = -1;
                t->ownTex = newTexture(t->w, t->h, t->px.data(), true);
                t->px.clear();
                t->px.shrink_to_fit();
                continue;
            }
            t->spot = *spot;
            for (int y = 0; y < t->h; ++y)
                std::memcpy(&image[(static_cast<size_t>(spot->y + 1 + y) * n + spot->x + 1) * 4],
                            &t->px[static_cast<size_t>(y) * t->w * 4],
                            static_cast<size_t>(t->w) * 4);
        }
        glBindTexture(GL_TEXTURE_2D, page.tex);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, n, n, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    }
}

// Finds the text a place: on a page with room; else on one made free by texts not drawn for a
// while; else on a new page; else on pages packed again with only this frame's texts; else in
// a texture of its own.
void placeText(TextTex& t) {
    const int n = s->pageSize;
    if (t.w + 2 <= n && t.h + 2 <= n) {
        if (placeOnAnyPage(t)) return;
        dropFromPages(s->frame - kStaleFrames);
        if (placeOnAnyPage(t)) return;
        if (static_cast<int>(s->pages.size()) < s->maxPages) {
            Page page(n);
            std::vector<uint8_t> clear(static_cast<size_t>(n) * n * 4, 0);
            page.tex = newTexture(n, n, clear.data(), false);
            s->pages.push_back(std::move(page));
            if (placeOnPage(t, static_cast<int>(s->pages.size()) - 1)) return;
        }
        // Packing again costs a page upload each: once a frame at most.
        if (s->repackedFrame != s->frame) {
            dropFromPages(s->frame);
            repackPages();
            if (placeOnAnyPage(t)) return;
        }
    }
    t.page = -1;
    t.ownTex = newTexture(t.w, t.h, t.px.data(), true);
    t.px.clear();
    t.px.shrink_to_fit();
}

const TextTex* textTexture(const std::string& text, int px, bool bold, TextAlign align, int wrap) {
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
    TTF_SetFontWrappedAlign(f, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(
        f, text.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(std::max(wrap, 0)));
    if (!surf) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surf);
    if (!rgba) return nullptr;
    TextTex t;
    t.w = rgba->w;
    t.h = rgba->h;
    t.lastUsed = s->frame;
    t.stamp = s->nextStamp++;
    t.px.resize(static_cast<size_t>(t.w) * t.h * 4);
    for (int y = 0; y < t.h; ++y)
        std::memcpy(&t.px[static_cast<size_t>(y) * t.w * 4],
                    static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(t.w) * 4);
    SDL_FreeSurface(rgba);
    if (t.w <= 0 || t.h <= 0) return nullptr;
    glm::ivec2 lo(t.w, t.h), hi(0);
    for (int y = 0; y < t.h; ++y)
        for (int x = 0; x < t.w; ++x)
            if (t.px[(static_cast<size_t>(y) * t.w + x) * 4 + 3]) {
                lo = glm::min(lo, glm::ivec2(x, y));
                hi = glm::max(hi, glm::ivec2(x + 1, y + 1));
            }
    if (hi.x > lo.x) {
        t.ink0 = glm::max(lo - 1, glm::ivec2(0));
        t.ink1 = glm::min(hi + 1, glm::ivec2(t.w, t.h));
    }
    placeText(t);
    return &(s->texts[key] = std::move(t));
}

// Texts not drawn for a while go, so counters that change every frame do not pile up: a text
// in a texture of its own at once, the others when there are many (on a page they cost only
// their place, which a new text takes when it needs it).
void evictTexts() {
    const bool many = s->texts.size() >= 256;
    for (auto it = s->texts.begin(); it != s->texts.end();) {
        TextTex& t = it->second;
        if (s->frame - t.lastUsed > kStaleFrames && (t.page < 0 || many)) {
            if (t.page >= 0) s->pages[static_cast<size_t>(t.page)].packer.release(t.spot);
            if (t.ownTex) glDeleteTextures(1, &t.ownTex);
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

void emit(std::vector<Vertex>& v, const Quad& q) {
    Vertex a{q.p0.x, q.p0.y, q.uv0.x, q.uv1.y, q.l0.x, q.l0.y};
    Vertex b{q.p1.x, q.p0.y, q.uv1.x, q.uv1.y, q.l1.x, q.l0.y};
    Vertex c{q.p1.x, q.p1.y, q.uv1.x, q.uv0.y, q.l1.x, q.l1.y};
    Vertex d{q.p0.x, q.p1.y, q.uv0.x, q.uv0.y, q.l0.x, q.l1.y};
    v.insert(v.end(), {a, b, c, a, c, d});
}

struct Look {
    glm::vec4 color{1};
    unsigned tex = 0;
    const TextTex* text = nullptr;  // instead of tex: the text's picture, wherever it ends up
    bool rounded = false;
    glm::vec2 size{0};
    float radius = 0, edge = 0;
    FillMethod fill = FillMethod::None;
    float fillAmount = 1;
};

// Adds the vertices as one piece of the frame with that look.
void addPiece(std::vector<Vertex>& v, const Look& l) {
    if (v.empty()) return;
    Piece p;
    p.tex = l.tex;
    p.text = l.text;
    p.stamp = l.text ? l.text->stamp : 0;
    p.first = s->verts.size();
    p.count = v.size();
    p.lo = p.hi = glm::vec2(v[0].x, v[0].y);
    for (Vertex& x : v) {
        x.r = l.color.r, x.g = l.color.g, x.b = l.color.b, x.a = l.color.a;
        x.sx = l.size.x, x.sy = l.size.y, x.radius = l.radius, x.edge = l.edge;
        x.hasTex = l.tex || l.text ? 1.0f : 0.0f;
        x.rounded = l.rounded ? 1.0f : 0.0f;
        x.fill = static_cast<float>(static_cast<int>(l.fill));
        x.fillAmount = l.fillAmount;
        p.lo = glm::min(p.lo, glm::vec2(x.x, x.y));
        p.hi = glm::max(p.hi, glm::vec2(x.x, x.y));
    }
    s->verts.insert(s->verts.end(), v.begin(), v.end());
    s->pieces.push_back(p);
}

void rect(glm::vec2 p0, glm::vec2 p1, const Look& l, float degrees = 0) {
    std::vector<Vertex> v;
    emit(v, {p0, p1, {0, 0}, {1, 1}, {0, 0}, {1, 1}});
    if (degrees != 0) {
        glm::vec2 c = (p0 + p1) * 0.5f;
        float a = glm::radians(degrees), cs = std::cos(a), sn = std::sin(a);
        for (Vertex& x : v) {
            glm::vec2 d(x.x - c.x, x.y - c.y);
            x.x = c.x + cs * d.x - sn * d.y;
            x.y = c.y + sn * d.x + cs * d.y;
        }
    }
    addPiece(v, l);
}

// 9-slice borders (left, top, right, bottom) of the generated button and card sprites.
glm::vec4 sliceBorders(const std::string& sprite, const Texture& t) {
    std::string base = sprite.substr(sprite.find_last_of('/') + 1);
    if (base.starts_with("button_")) return {24, 22, 24, 28};
    if (base == "panel") return {30, 30, 30, 34};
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
    std::vector<Vertex> v;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            glm::vec2 q0{xs[i], ys[j]}, q1{xs[i + 1], ys[j + 1]};
            if (q1.x - q0.x <= 0 || q1.y - q0.y <= 0) continue;
            emit(v, {q0,
                     q1,
                     {us[i], vs[j + 1]},
                     {us[i + 1], vs[j]},
                     (q0 - p0) / size,
                     (q1 - p0) / size});
        }
    addPiece(v, l);
}

glm::vec4 buttonTint(const Button* b) {
    if (!b || !b->enabled()) return glm::vec4(1);
    if (!b->interactable) return {0.7f, 0.7f, 0.7f, 0.75f};
    if (b->pressed) return {0.85f, 0.85f, 0.85f, 1};
    if (b->hovered) return {1.1f, 1.1f, 1.1f, 1};
    return glm::vec4(1);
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
        std::vector<Vertex> v;
        emit(v, {p0, {split, p1.y}, {shift, 0}, {1, 1}, {0, 0}, {1 - shift, 1}});
        emit(v, {{split, p0.y}, p1, {0, 0}, {shift, 1}, {1 - shift, 0}, {1, 1}});
        addPiece(v, look);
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
    glm::vec2 q0 = glm::round(glm::vec2(x, y)), q1 = q0 + size;
    Look look;
    look.text = t;
    // What the text covers is its ink, not its whole picture: texts whose boxes overlap a
    // neighbour's only by blank rows still go in one batch.
    auto inkOnly = [t](glm::vec2 topLeft) {
        Piece& p = s->pieces.back();
        p.lo = topLeft + glm::vec2(t->ink0.x, -t->ink1.y);
        p.hi = topLeft + glm::vec2(t->ink1.x, -t->ink0.y);
    };
    if (shadow) {
        float off = std::max(1.0f, std::round(px / 14.0f));
        look.color = {0, 0, 0, 0.55f * color.a};
        rect(q0 + glm::vec2(off, -off), q1 + glm::vec2(off, -off), look);
        inkOnly(glm::vec2(q0.x + off, q1.y - off));
    }
    look.color = color;
    rect(q0, q1, look);
    inkOnly(glm::vec2(q0.x, q1.y));
}

void drawText(const UiElement& e, const Text& text, const UiLayoutResult& l) {
    if (text.text.empty() || text.color.a <= 0.001f) return;
    int px = static_cast<int>(std::lround(text.fontSize * e.scale * l.canvasScale));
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
        const TextTex* t = textTexture(it->text, px, false, TextAlign::Center,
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
            float a = static_cast<float>(i) / 8.0f * 6.2831853f;
            glm::vec2 p = c + glm::vec2(std::sin(a), std::cos(a)) * r;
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
    rect({8, top - lineH * static_cast<float>(lines.size()) - 8}, {560, top}, back);
    for (size_t i = 0; i < lines.size(); ++i) {
        float y1 = top - 4 - lineH * static_cast<float>(i);
        drawTextAt(lines[i], {16, y1 - lineH}, {552, y1}, px, false, TextAlign::Left, {1, 1, 1, 1},
                   false, 0);
    }
}

// A text's place on its page is known once the frame's last text has found one (a page packed
// again moves the texts on it): its pieces get their texture and texture coordinates now.
void placeTextPieces() {
    const float n = static_cast<float>(s->pageSize);
    for (Piece& p : s->pieces) {
        const TextTex* t = p.text;
        if (!t) continue;
        if (t->page < 0) {
            p.tex = t->ownTex;
            continue;
        }
        p.tex = s->pages[static_cast<size_t>(t->page)].tex;
        const glm::vec2 o(static_cast<float>(t->spot.x + 1), static_cast<float>(t->spot.y + 1));
        const glm::vec2 size(static_cast<float>(t->w), static_cast<float>(t->h));
        for (size_t i = p.first; i < p.first + p.count; ++i) {
            Vertex& v = s->verts[i];
            v.u = (o.x + v.u * size.x) / n;
            v.v = (o.y + v.v * size.y) / n;
        }
    }
}

// Sorts the frame's pieces into batches, one draw call each. Only pieces that overlap must keep
// their order, so a piece may be drawn as soon as every earlier piece it overlaps is: batch by
// batch, every piece that may be drawn and has the batch's texture (or none) goes in. The next
// batch takes the texture with the fewest pieces still waiting, so a texture under which other
// pieces lie (texts on button sprites) waits until those are drawn and its pieces go together.
void sortIntoBatches() {
    s->batches.clear();
    const size_t n = s->pieces.size();
    auto& ps = s->pieces;
    if (!s->batching) {
        for (size_t i = 0; i < n; ++i) {
            s->batches.emplace_back();
            s->batches.back().tex = ps[i].tex;
            s->batches.back().pieces.push_back(i);
        }
    } else {
        // Overlapping pairs, found by a sweep across x.
        std::vector<size_t> byX(n);
        for (size_t i = 0; i < n; ++i) byX[i] = i;
        std::sort(byX.begin(), byX.end(),
                  [&](size_t a, size_t b) { return ps[a].lo.x < ps[b].lo.x; });
        std::vector<int> waits(n, 0);
        std::vector<std::vector<size_t>> after(n);
        for (size_t a = 0; a < n; ++a) {
            const Piece& p = ps[byX[a]];
            for (size_t b = a + 1; b < n && ps[byX[b]].lo.x < p.hi.x; ++b) {
                const Piece& q = ps[byX[b]];
                if (!overlaps(p.lo, p.hi, q.lo, q.hi)) continue;
                size_t lo = std::min(byX[a], byX[b]), hi = std::max(byX[a], byX[b]);
                after[lo].push_back(hi);
                ++waits[hi];
            }
        }
        std::vector<char> done(n, 0);
        std::map<unsigned, int> left;  // pieces not drawn yet, by texture
        for (const Piece& p : ps) ++left[p.tex];
        std::vector<size_t> ready;
        for (size_t i = 0; i < n; ++i)
            if (waits[i] == 0) ready.push_back(i);
        size_t drawn = 0;
        while (drawn < n) {
            // The texture with the fewest pieces still waiting, first come on a tie.
            std::map<unsigned, int> readyOf;
            for (size_t i : ready) ++readyOf[ps[i].tex];
            unsigned tex = 0;
            int best = -1;
            size_t first = n;
            for (size_t i : ready) {
                unsigned t = ps[i].tex;
                if (t == 0) continue;
                int waiting = left[t] - readyOf[t];
                if (best < 0 || waiting < best || (waiting == best && i < first)) {
                    best = waiting;
                    tex = t;
                    first = i;
                }
            }
            s->batches.emplace_back();
            Batch& batch = s->batches.back();
            batch.tex = tex;
            // Pieces freed by this batch's may join it, in draw order among themselves.
            std::sort(ready.begin(), ready.end());
            std::vector<size_t> rest;
            for (size_t k = 0; k < ready.size(); ++k) {
                size_t i = ready[k];
                if (ps[i].tex != 0 && ps[i].tex != tex) {
                    rest.push_back(i);
                    continue;
                }
                done[i] = 1;
                ++drawn;
                --left[ps[i].tex];
                batch.pieces.push_back(i);
                for (size_t j : after[i])
                    if (--waits[j] == 0) {
                        // Later in the list than i: kept sorted by inserting in place.
                        ready.insert(std::upper_bound(ready.begin() + static_cast<long>(k) + 1,
                                                      ready.end(), j),
                                     j);
                    }
            }
            ready.swap(rest);
        }
    }
    s->sorted.clear();
    s->sorted.reserve(s->verts.size());
    for (const Batch& b : s->batches)
        for (size_t k : b.pieces) {
            const Piece& p = s->pieces[k];
            s->sorted.insert(s->sorted.end(), s->verts.begin() + static_cast<long>(p.first),
                             s->verts.begin() + static_cast<long>(p.first + p.count));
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

// Draws the sorted batches into the bound frame buffer: one vertex upload, one call a batch.
void drawBatches() {
    glBindVertexArray(s->vao);
    glBindBuffer(GL_ARRAY_BUFFER, s->vbo);
    const size_t bytes = s->sorted.size() * sizeof(Vertex);
    if (bytes > s->vboBytes) {
        s->vboBytes = std::max(bytes, s->vboBytes * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(s->vboBytes), nullptr,
                     GL_STREAM_DRAW);
    }
    if (bytes)
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), s->sorted.data());
    s->shader.use();
    s->shader.set("uScreen", s->screen);
    s->shader.set("uTex", 0);
    glActiveTexture(GL_TEXTURE0);
    size_t first = 0;
    unsigned bound = ~0u;
    for (const Batch& b : s->batches) {
        size_t n = 0;
        for (size_t k : b.pieces) n += s->pieces[k].count;
        if (b.tex && b.tex != bound) {
            glBindTexture(GL_TEXTURE_2D, b.tex);
            bound = b.tex;
        }
        glDrawArrays(GL_TRIANGLES, static_cast<int>(first), static_cast<int>(n));
        ++s->counters.drawCalls;
        first += n;
    }
}

}  // namespace

bool UiRenderer::init() {
    if (s) return true;
    s = new State();
    if (!TTF_WasInit() && TTF_Init() != 0)
        logWarn("ui", "text disabled: SDL_ttf does not start ({})", TTF_GetError());
    s->ttfOk = TTF_WasInit() != 0;
    s->boldPath = findFont("DejaVuSans-Bold.ttf");
    s->regularPath = findFont("DejaVuSans.ttf");
    if (s->regularPath.empty()) s->regularPath = s->boldPath;
    if (s->boldPath.empty()) s->boldPath = s->regularPath;
    if (s->boldPath.empty())
        logWarn("ui", "no font in {}/fonts or /usr/share/fonts/truetype/dejavu: texts not drawn",
                DataDir::root());
    if (!s->shader.build("ui", kUiVs, kUiFs)) return false;
    if (!s->layerShader.build("ui layer", kCopyVs, kCopyFs)) return false;
    glGenVertexArrays(1, &s->layerVao);
    glGenVertexArrays(1, &s->vao);
    glGenBuffers(1, &s->vbo);
    glBindVertexArray(s->vao);
    glBindBuffer(GL_ARRAY_BUFFER, s->vbo);
    const int n[] = {2, 2, 2, 4, 4, 4};
    size_t offset = 0;
    for (unsigned i = 0; i < 6; ++i) {
        glEnableVertexAttribArray(i);
        glVertexAttribPointer(i, n[i], GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(n[i]);
    }
    return true;
}

void UiRenderer::shutdown() {
    if (!s) return;
    for (auto& [k, t] : s->texts)
        if (t.ownTex) glDeleteTextures(1, &t.ownTex);
    for (Page& p : s->pages) glDeleteTextures(1, &p.tex);
    for (auto& [k, f] : s->fonts)
        if (f) TTF_CloseFont(f);
    if (s->vao) glDeleteVertexArrays(1, &s->vao);
    if (s->layerVao) glDeleteVertexArrays(1, &s->layerVao);
    if (s->vbo) glDeleteBuffers(1, &s->vbo);
    if (s->layerTex) glDeleteTextures(1, &s->layerTex);
    if (s->layerDepth) glDeleteRenderbuffers(1, &s->layerDepth);
    if (s->layerFbo) glDeleteFramebuffers(1, &s->layerFbo);
    delete s;
    s = nullptr;
    if (TTF_WasInit()) TTF_Quit();
}

int UiRenderer::cachedTexts() {
    return s ? static_cast<int>(s->texts.size()) : 0;
}

int UiRenderer::textPages() {
    return s ? static_cast<int>(s->pages.size()) : 0;
}

int UiRenderer::ownTextTextures() {
    if (!s) return 0;
    int n = 0;
    for (auto& [k, t] : s->texts) n += t.page < 0 ? 1 : 0;
    return n;
}

long UiRenderer::textRepacks() {
    return s ? s->repacks : 0;
}

void UiRenderer::setTextPages(int size, int maxPages) {
    if (!s) return;
    for (auto& [k, t] : s->texts)
        if (t.ownTex) glDeleteTextures(1, &t.ownTex);
    for (Page& p : s->pages) glDeleteTextures(1, &p.tex);
    s->texts.clear();
    s->pages.clear();
    s->layerValid = false;
    s->pageSize = std::max(size, 16);
    s->maxPages = std::max(maxPages, 0);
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
    if (s) s->batching = on;
}

int UiRenderer::draw(int w, int h) {
    if (!s) return 0;
    ++s->frame;
    s->screen = glm::vec2(w, h);
    s->counters = Counters{};
    s->verts.clear();
    s->pieces.clear();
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
    placeTextPieces();
    sortIntoBatches();
    s->counters.pieces = static_cast<int>(s->pieces.size());
    s->counters.batches = static_cast<int>(s->batches.size());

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
        drawBatches();
        s->layerValid = false;
    } else {
        // Only the part of the layer under pieces that changed is drawn again: a small
        // animated icon costs its own box, not the screen.
        glm::vec2 lo(1e9f), hi(-1e9f);
        const bool full = !s->layerValid || s->pieces.size() != s->lastPieces.size();
        if (!full) {
            for (size_t i = 0; i < s->pieces.size(); ++i) {
                const Piece& a = s->pieces[i];
                const Piece& b = s->lastPieces[i];
                bool same = a.tex == b.tex && a.stamp == b.stamp && a.count == b.count &&
                            std::memcmp(&s->verts[a.first], &s->lastVerts[b.first],
                                        a.count * sizeof(Vertex)) == 0;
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
            drawBatches();
            glDisable(GL_SCISSOR_TEST);
            std::swap(s->lastVerts, s->verts);
            std::swap(s->lastPieces, s->pieces);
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
    evictTexts();
    glDisable(GL_BLEND);
    FrameStats::addUi(s->counters.drawCalls, s->counters.layerRedrawn || !layered);
    return drawn;
}

}  // namespace engine
