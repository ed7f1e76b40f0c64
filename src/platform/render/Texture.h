#pragma once
// An RGBA8 picture kept on the CPU and uploaded by the renderer on first use. Pictures come from
// PNG files under data/ (by name, without ".png") or are generated (checker, stripes) for tracks
// and gates.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Texture {
  public:
    Texture(int width, int height, std::vector<uint8_t> rgba, std::string name = {});
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // A picture by name: data/<name>.png, else data/sprites/<name>.png ("sprites/coin", "coin",
    // "Flags/us_64", "ImageCar/Car_3"). Loaded once and cached; nullptr (one log line per name,
    // and the caller draws its plain picture) when the file is missing, not a picture, not a
    // regular file, or over FileLimits' size or side limits by its header. Names may not leave
    // the data folder.
    static std::shared_ptr<Texture> load(const std::string& name);
    // Generated tiling patterns.
    static std::shared_ptr<Texture> checker(int cells, glm::vec4 a, glm::vec4 b);
    static std::shared_ptr<Texture> stripes(int count, glm::vec4 a, glm::vec4 b,
                                            bool vertical = false);
    // A picture decoded from PNG or JPEG bytes (a download), checked before it is decoded: at
    // most kMaxEncodedBytes long and kMaxSide pixels a side. nullptr with the reason otherwise.
    static constexpr size_t kMaxEncodedBytes = 2u << 20;
    static constexpr int kMaxSide = 1024;
    static std::shared_ptr<Texture> decode(const std::string& bytes, std::string name,
                                           std::string* why = nullptr);
    // Makes a picture reachable by name (Image::sprite) until the cache is cleared; the name
    // must not be one of the data folder's.
    static void remember(const std::string& name, std::shared_ptr<Texture> texture);
    // Forgets the cache (tests).
    static void clearCache();

    // The next smaller mipmap level of an RGBA8 picture: each side halved (rounded down, at
    // least 1), each texel the rounded mean of the 2x2 block it covers (an odd last row or column
    // is left out, as GL does). Made on the CPU because a software GL driver builds its own
    // mipmaps with a blit shader it must first compile, which cost a first start over 0.1 s.
    static std::vector<uint8_t> halved(const std::vector<uint8_t>& rgba, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    const std::string& name() const { return name_; }
    bool repeat = true;  // tiling (3D) or clamped (UI)
    bool smooth = true;

    // Renderer side.
    unsigned glTexture = 0;
    int glGeneration = -1;

  private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
    std::string name_;
};

}  // namespace engine
