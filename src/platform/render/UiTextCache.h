#pragma once
// Inside the UI renderer: the rendered texts. A text is rendered with SDL2_ttf (DejaVu Sans,
// bold or regular) a whole string at a time, and kept per string, size, weight, alignment and
// wrap width on a few shared atlas pages, so the texts of a screen share one texture. A text
// bigger than a page, or one that finds no room this frame, has a texture of its own.
//
// Needs a current GL context for all but the counters. Main thread only.
#include <SDL_ttf.h>

#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/render/AtlasPacker.h"
#include "platform/ui/Widgets.h"

namespace engine {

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
    // While on a page: w * h RGBA, or w * h alphas when every pixel is white (as rendered
    // texts are: their colour comes with the draw), a quarter of the size.
    std::vector<uint8_t> px;
    bool whiteInk = false;
    // Row y of the picture as RGBA (w * 4 bytes) into `out`.
    void rgbaRow(int y, uint8_t* out) const;
    // The whole picture as RGBA.
    std::vector<uint8_t> rgba() const;
    // The box of its pixels that are not clear (rows down from the top), a pixel wider all
    // round; empty when it has none. Outside it the text leaves the picture as it was.
    glm::ivec2 ink0{0}, ink1{0};
};

class UiTextCache {
  public:
    UiTextCache() = default;
    UiTextCache(const UiTextCache&) = delete;
    UiTextCache& operator=(const UiTextCache&) = delete;
    // Deletes the textures and closes the fonts (before TTF_Quit).
    ~UiTextCache();

    // Finds the fonts in the game's data, else the system's DejaVu; logs when there is none.
    void findFonts();

    // A new frame: texts drawn in it are marked with it.
    void nextFrame() { ++frame_; }
    // The text's picture, rendered and placed the first time it is asked for in that look;
    // nullptr when it cannot be rendered (no font, nothing to show). Its place on a page may
    // move until the frame's last text is placed (a page packed again).
    const TextTex* picture(const std::string& text, int px, bool bold, TextAlign align, int wrap);
    // Texts not drawn for a while go, so counters that change every frame do not pile up.
    void evict();

    // The texture of an atlas page, and the pages' size in pixels.
    unsigned pageTexture(int page) const { return pages_[static_cast<size_t>(page)].tex; }
    int pageSize() const { return pageSize_; }
    // Starts over with pages of that size, at most that many.
    void setPages(int size, int maxPages);

    int cachedTexts() const { return static_cast<int>(texts_.size()); }
    int pageCount() const { return static_cast<int>(pages_.size()); }
    int ownTextures() const;
    long repacks() const { return repacks_; }

  private:
    // A square atlas page; each text on it takes its box plus a clear pixel round it.
    struct Page {
        unsigned tex = 0;
        AtlasPacker packer;
        explicit Page(int size) : packer(size, size) {}
    };

    TTF_Font* font(bool bold, int px);
    void uploadToPage(const TextTex& t);
    bool placeOnPage(TextTex& t, int page);
    bool placeOnAnyPage(TextTex& t);
    void dropFromPages(long unusedSince);
    void repackPages();
    void placeText(TextTex& t);
    void releaseTextures();

    std::map<std::pair<bool, int>, TTF_Font*> fonts_;
    std::unordered_map<std::string, TextTex> texts_;
    std::vector<Page> pages_;
    int pageSize_ = 1024, maxPages_ = 4;
    long repackedFrame_ = -1;
    long repacks_ = 0;
    uint64_t nextStamp_ = 1;
    std::string boldPath_, regularPath_;
    long frame_ = 0;
};

}  // namespace engine
