/*
 * Makes RGBA textures from picture files, from encoded bytes in memory or from simple patterns,
 * and keeps the named ones in one map for the whole process. load() answers from that map first
 * and otherwise tries two paths under the data folder, storing whatever comes out. decode(),
 * checker() and stripes() leave the map alone; remember() is the way to put such a texture under a
 * name. The destructor gives the GL texture back only while the GPU generation it was made in is
 * still current.
 */
#include "platform/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "platform/engine/DataDir.h"
#include "platform/engine/FileLimits.h"
#include "platform/engine/Log.h"
#include "platform/render/GpuResources.h"

namespace engine {
namespace {

std::map<std::string, std::shared_ptr<Texture>>& cache() {
    static std::map<std::string, std::shared_ptr<Texture>> c;
    return c;
}

// A sprite name stays inside the data folder: relative, no "..", no drive or root.
bool safeName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    std::filesystem::path p(name);
    // Compared part by part, so a name such as "a..b" passes while "a/../b" does not.
    for (auto& part : p)
        if (part == "..") return false;
    // Where the platform does not treat backslash and colon as path syntax, the loop above would
    // see them as ordinary letters, so the text itself is searched.
    return name.find('\\') == std::string::npos && name.find(':') == std::string::npos;
}

// A data file's picture, read within the picture limits and checked by its header before any
// pixel is decoded; nullptr with the reason in `why`.
std::shared_ptr<Texture> loadFile(const std::string& path, const std::string& name,
                                  std::string& why) {
    auto bytes = FileLimits::read(path, FileLimits::kPictureBytes, why);
    if (!bytes) return nullptr;
    // The assignment also empties `why` when the header passes, which load() relies on when it
    // compares the reason afterwards.
    if (why = FileLimits::pictureRefusal(*bytes); !why.empty()) return nullptr;
    int w = 0, h = 0, n = 0;
    // The final 4 asks for RGBA whatever the file holds; n receives the file's own channel count
    // and is not used.
    unsigned char* data =
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes->data()),
                              static_cast<int>(bytes->size()), &w, &h, &n, 4);
    if (!data) {
        why = "not a readable picture";
        return nullptr;
    }
    std::vector<uint8_t> px(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return std::make_shared<Texture>(w, h, std::move(px), name);
}

// Clamps, then rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128.
uint8_t byte(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba, std::string name)
    : width_(width), height_(height), pixels_(std::move(rgba)), name_(std::move(name)) {}

// Averages each 2 by 2 block into one pixel. An odd last row or column is left out: width 5 gives
// 2 pixels, read from columns 0 to 3. A side of 1 stays 1 and samples the same row or column
// twice.
std::vector<uint8_t> Texture::halved(const std::vector<uint8_t>& rgba, int width, int height) {
    const int w = std::max(width, 1), h = std::max(height, 1);
    const int nw = std::max(w / 2, 1), nh = std::max(h / 2, 1);
    std::vector<uint8_t> out(static_cast<size_t>(nw) * nh * 4);
    // Too few bytes for the stated size gives an all-zero picture of the halved size instead of a
    // read past the end.
    if (rgba.size() < static_cast<size_t>(w) * h * 4) return out;
    for (int y = 0; y < nh; ++y) {
        const int y0 = std::min(2 * y, h - 1), y1 = std::min(2 * y + 1, h - 1);
        const uint8_t* r0 = &rgba[static_cast<size_t>(y0) * w * 4];
        const uint8_t* r1 = &rgba[static_cast<size_t>(y1) * w * 4];
        uint8_t* o = &out[static_cast<size_t>(y) * nw * 4];
        for (int x = 0; x < nw; ++x) {
            const int x0 = std::min(2 * x, w - 1) * 4, x1 = std::min(2 * x + 1, w - 1) * 4;
            for (int c = 0; c < 4; ++c)
                o[x * 4 + c] = static_cast<uint8_t>(
                    (r0[x0 + c] + r0[x1 + c] + r1[x0 + c] + r1[x1 + c] + 2) / 4);
        }
    }
    return out;
}

Texture::~Texture() {
    // A zero handle means there is nothing to release; the shader warm-up zeroes it to keep the GL
    // texture for itself. A handle from an earlier generation is dropped, as its number may mean
    // something else by now.
    if (glTexture && glGeneration == GpuResources::generation())
        GpuResources::releaseTexture(glTexture);
}

// Returns nullptr on failure, with the reason in `why` if the caller passed one; on success `why`
// is left untouched. The byte count and the header are checked before stb_image allocates any
// pixels.
std::shared_ptr<Texture> Texture::decode(const std::string& bytes, std::string name,
                                         std::string* why) {
    auto fail = [&](const char* reason) -> std::shared_ptr<Texture> {
        if (why) *why = reason;
        return nullptr;
    };
    if (bytes.empty()) return fail("no data");
    if (bytes.size() > kMaxEncodedBytes) return fail("larger than a picture may be");
    if (std::string refused = FileLimits::pictureRefusal(bytes, kMaxSide); !refused.empty()) {
        if (why) *why = refused;
        return nullptr;
    }
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load_from_memory(data, len, &w, &h, &n, 4);
    if (!px) return fail("not a readable picture");
    std::vector<uint8_t> rgba(px, px + static_cast<size_t>(w) * h * 4);
    stbi_image_free(px);
    return std::make_shared<Texture>(w, h, std::move(rgba), std::move(name));
}

// Replaces any entry of that name, including a remembered miss. Holders of the old texture keep it
// through their own pointer.
void Texture::remember(const std::string& name, std::shared_ptr<Texture> texture) {
    cache()[name] = std::move(texture);
}

std::shared_ptr<Texture> Texture::load(const std::string& name) {
    auto& c = cache();
    // A hit may be nullptr: that name failed before and is not tried again until clearCache() or
    // remember().
    if (auto it = c.find(name); it != c.end()) return it->second;
    std::shared_ptr<Texture> tex;
    if (safeName(name)) {
        bool found = false;
        std::string root = DataDir::root();
        for (const std::string& path :
             {root + "/" + name + ".png", root + "/sprites/" + name + ".png"}) {
            std::string why;
            tex = loadFile(path, name, why);
            // Only a missing file leads on to the second path. A file that exists but is refused
            // ends the search, so a picture of the same name under sprites does not stand in for
            // it.
            if (why == FileLimits::kMissing) continue;
            // Refused or unreadable: one line, and the plain picture from here on.
            if (!tex) logWarn("render", "picture {} refused ({}: {})", name, path, why);
            // Set for a refused file too, so that it is not also logged as not found.
            found = true;
            break;
        }
        if (!found) logWarn("render", "picture {} not found under {}", name, root);
    } else {
        logWarn("render", "picture name {} refused: it must stay inside the data folder", name);
    }
    if (tex) tex->repeat = false;
    c[name] = tex;  // remember misses too, so a missing picture logs once
    return tex;
}

// Each cell is 8 pixels wide: 4 cells make a 32 by 32 picture. Pixel (8, 0) has cell sum 1, which
// is odd, and takes b; pixel (8, 8) has sum 2 and takes a.
std::shared_ptr<Texture> Texture::checker(int cells, glm::vec4 a, glm::vec4 b) {
    cells = std::max(1, cells);
    const int cell = 8, size = cells * cell;
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const glm::vec4& c = ((x / cell + y / cell) & 1) ? b : a;
            uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = byte(c.a);
        }
    auto t = std::make_shared<Texture>(size, size, std::move(px), "checker");
    t->smooth = false;
    return t;
}

// `count` is the number of a and b pairs: 2 gives four bands of 8 pixels, 32 in all. The even
// number of bands starts with a and ends with b, so the pattern continues unbroken when tiled.
std::shared_ptr<Texture> Texture::stripes(int count, glm::vec4 a, glm::vec4 b, bool vertical) {
    count = std::max(1, count);
    const int band = 8, size = count * 2 * band;
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int k = vertical ? x : y;
            const glm::vec4& c = ((k / band) & 1) ? b : a;
            uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = byte(c.a);
        }
    auto t = std::make_shared<Texture>(size, size, std::move(px), "stripes");
    t->smooth = false;
    return t;
}

// Drops the map's own references: textures held elsewhere live on, the others are destroyed here.
// Misses are forgotten too, so the next load() looks on disk again.
void Texture::clearCache() {
    cache().clear();
}

}  // namespace engine
