#include "platform/render/UiTextCache.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"
#include "platform/render/FontFile.h"

namespace engine {
namespace {

// A text not drawn for this many frames may give up its place.
constexpr long kStaleFrames = 30;

std::string findFont(const char* file) {
    return FontFile::find(file);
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

}  // namespace

UiTextCache::~UiTextCache() {
    releaseTextures();
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

void UiTextCache::releaseTextures() {
    for (auto& [k, t] : texts_)
        if (t.ownTex) glDeleteTextures(1, &t.ownTex);
    for (Page& p : pages_) glDeleteTextures(1, &p.tex);
}

void UiTextCache::findFonts() {
    boldPath_ = findFont("DejaVuSans-Bold.ttf");
    regularPath_ = findFont("DejaVuSans.ttf");
    if (regularPath_.empty()) regularPath_ = boldPath_;
    if (boldPath_.empty()) boldPath_ = regularPath_;
    if (boldPath_.empty())
        logWarn("ui", "no font in {}/fonts or /usr/share/fonts/truetype/dejavu: texts not drawn",
                DataDir::root());
}

void UiTextCache::setPages(int size, int maxPages) {
    releaseTextures();
    texts_.clear();
    pages_.clear();
    pageSize_ = std::max(size, 16);
    maxPages_ = std::max(maxPages, 0);
}

int UiTextCache::ownTextures() const {
    int n = 0;
    for (auto& [k, t] : texts_) n += t.page < 0 ? 1 : 0;
    return n;
}

TTF_Font* UiTextCache::font(bool bold, int px) {
    auto key = std::make_pair(bold, px);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    const std::string& path = bold ? boldPath_ : regularPath_;
    TTF_Font* f = path.empty() ? nullptr : TTF_OpenFontRW(FontFile::open(path), 1, px);
    if (!f && !path.empty())
        logWarn("ui", "font {} size {} unusable: {}", path, px, TTF_GetError());
    fonts_[key] = f;
    return f;
}

void TextTex::rgbaRow(int y, uint8_t* out) const {
    const size_t n = static_cast<size_t>(w);
    if (!whiteInk) {
        std::memcpy(out, &px[static_cast<size_t>(y) * n * 4], n * 4);
        return;
    }
    const uint8_t* a = &px[static_cast<size_t>(y) * n];
    for (size_t x = 0; x < n; ++x) {
        out[4 * x] = out[4 * x + 1] = out[4 * x + 2] = 255;
        out[4 * x + 3] = a[x];
    }
}

std::vector<uint8_t> TextTex::rgba() const {
    std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) rgbaRow(y, &out[static_cast<size_t>(y) * w * 4]);
    return out;
}

// Copies a text's picture into its place on its page, with the clear pixel round it.
void UiTextCache::uploadToPage(const TextTex& t) {
    const int bw = t.w + 2, bh = t.h + 2;
    std::vector<uint8_t> box(static_cast<size_t>(bw) * bh * 4, 0);
    for (int y = 0; y < t.h; ++y) t.rgbaRow(y, &box[(static_cast<size_t>(y + 1) * bw + 1) * 4]);
    glBindTexture(GL_TEXTURE_2D, pages_[static_cast<size_t>(t.page)].tex);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, t.spot.x, t.spot.y, bw, bh, GL_RGBA, GL_UNSIGNED_BYTE,
                    box.data());
}

bool UiTextCache::placeOnPage(TextTex& t, int page) {
    auto spot = pages_[static_cast<size_t>(page)].packer.place(t.w + 2, t.h + 2);
    if (!spot) return false;
    t.page = page;
    t.spot = *spot;
    uploadToPage(t);
    return true;
}

bool UiTextCache::placeOnAnyPage(TextTex& t) {
    for (size_t i = 0; i < pages_.size(); ++i)
        if (placeOnPage(t, static_cast<int>(i))) return true;
    return false;
}

// Texts on pages not drawn since that frame give their places up; they are rendered again if
// they come back.
void UiTextCache::dropFromPages(long unusedSince) {
    for (auto it = texts_.begin(); it != texts_.end();) {
        TextTex& t = it->second;
        if (t.page >= 0 && t.lastUsed < unusedSince) {
            pages_[static_cast<size_t>(t.page)].packer.release(t.spot);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

// Packs every page again with the texts left on it, tallest first, and uploads it whole. A
// text that no longer fits goes to a texture of its own (it may be on screen this frame).
void UiTextCache::repackPages() {
    repackedFrame_ = frame_;
    ++repacks_;
    std::vector<std::vector<TextTex*>> onPage(pages_.size());
    for (auto& [key, t] : texts_)
        if (t.page >= 0) onPage[static_cast<size_t>(t.page)].push_back(&t);
    const int n = pageSize_;
    std::vector<uint8_t> image;
    for (size_t p = 0; p < pages_.size(); ++p) {
        auto& list = onPage[p];
        std::sort(list.begin(), list.end(), [](const TextTex* a, const TextTex* b) {
            return a->h != b->h ? a->h > b->h : a->w > b->w;
        });
        Page& page = pages_[p];
        page.packer.clear();
        image.assign(static_cast<size_t>(n) * n * 4, 0);
        for (TextTex* t : list) {
            auto spot = page.packer.place(t->w + 2, t->h + 2);
            if (!spot) {
                t->page = -1;
                t->ownTex = newTexture(t->w, t->h, t->rgba().data(), true);
                t->px.clear();
                t->px.shrink_to_fit();
                continue;
            }
            t->spot = *spot;
            for (int y = 0; y < t->h; ++y)
                t->rgbaRow(y, &image[(static_cast<size_t>(spot->y + 1 + y) * n + spot->x + 1) * 4]);
        }
        glBindTexture(GL_TEXTURE_2D, page.tex);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, n, n, GL_RGBA, GL_UNSIGNED_BYTE, image.data());
    }
}

// Finds the text a place: on a page with room; else on one made free by texts not drawn for a
// while; else on a new page; else on pages packed again with only this frame's texts; else in
// a texture of its own.
void UiTextCache::placeText(TextTex& t) {
    const int n = pageSize_;
    if (t.w + 2 <= n && t.h + 2 <= n) {
        if (placeOnAnyPage(t)) return;
        dropFromPages(frame_ - kStaleFrames);
        if (placeOnAnyPage(t)) return;
        if (static_cast<int>(pages_.size()) < maxPages_) {
            Page page(n);
            std::vector<uint8_t> clear(static_cast<size_t>(n) * n * 4, 0);
            page.tex = newTexture(n, n, clear.data(), false);
            pages_.push_back(std::move(page));
            if (placeOnPage(t, static_cast<int>(pages_.size()) - 1)) return;
        }
        // Packing again costs a page upload each: once a frame at most.
        if (repackedFrame_ != frame_) {
            dropFromPages(frame_);
            repackPages();
            if (placeOnAnyPage(t)) return;
        }
    }
    t.page = -1;
    t.ownTex = newTexture(t.w, t.h, t.rgba().data(), true);
    t.px.clear();
    t.px.shrink_to_fit();
}

const TextTex* UiTextCache::picture(const std::string& text, int px, bool bold, TextAlign align,
                                    int wrap) {
    std::string key = std::to_string(px) + (bold ? "b" : "r") +
                      std::to_string(static_cast<int>(align)) + "/" + std::to_string(wrap) + "|" +
                      text;
    if (auto it = texts_.find(key); it != texts_.end()) {
        it->second.lastUsed = frame_;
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
    t.lastUsed = frame_;
    t.stamp = nextStamp_++;
    t.px.resize(static_cast<size_t>(t.w) * t.h * 4);
    for (int y = 0; y < t.h; ++y)
        std::memcpy(&t.px[static_cast<size_t>(y) * t.w * 4],
                    static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(t.w) * 4);
    SDL_FreeSurface(rgba);
    if (t.w <= 0 || t.h <= 0) return nullptr;
    glm::ivec2 lo(t.w, t.h), hi(0);
    bool white = true;
    for (int y = 0; y < t.h; ++y)
        for (int x = 0; x < t.w; ++x) {
            const uint8_t* p = &t.px[(static_cast<size_t>(y) * t.w + x) * 4];
            white = white && p[0] == 255 && p[1] == 255 && p[2] == 255;
            if (p[3]) {
                lo = glm::min(lo, glm::ivec2(x, y));
                hi = glm::max(hi, glm::ivec2(x + 1, y + 1));
            }
        }
    if (white) {
        for (size_t i = 0, n = static_cast<size_t>(t.w) * t.h; i < n; ++i)
            t.px[i] = t.px[i * 4 + 3];
        t.px.resize(static_cast<size_t>(t.w) * t.h);
        t.px.shrink_to_fit();
        t.whiteInk = true;
    }
    if (hi.x > lo.x) {
        t.ink0 = glm::max(lo - 1, glm::ivec2(0));
        t.ink1 = glm::min(hi + 1, glm::ivec2(t.w, t.h));
    }
    placeText(t);
    return &(texts_[key] = std::move(t));
}

// Texts not drawn for a while go, so counters that change every frame do not pile up: a text
// in a texture of its own at once, the others when there are many (on a page they cost only
// their place, which a new text takes when it needs it).
void UiTextCache::evict() {
    const bool many = texts_.size() >= 256;
    for (auto it = texts_.begin(); it != texts_.end();) {
        TextTex& t = it->second;
        if (frame_ - t.lastUsed > kStaleFrames && (t.page < 0 || many)) {
            if (t.page >= 0) pages_[static_cast<size_t>(t.page)].packer.release(t.spot);
            if (t.ownTex) glDeleteTextures(1, &t.ownTex);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}
}  // namespace engine
