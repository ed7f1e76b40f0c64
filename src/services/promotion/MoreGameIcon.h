#pragma once
// Puts a promoted game's icon, fetched from the web, on a button's image. The download is
// checked before use: only http(s) addresses are fetched, and only a PNG or JPEG picture of
// sensible size is shown (Texture::decode); anything else leaves the scene's own picture, with
// one log line (category "promo"). Downloaded bytes are only ever decoded as a picture.
#include <string>

namespace engine {
class Image;
}

class MoreGameIcon {
  public:
    // Starts the download; the picture appears on `img` when it arrives, if `img` still exists.
    static void Display(const std::string& url, engine::Image* img);
    // The sprite name a picture downloaded from `url` is kept under.
    static std::string SpriteName(const std::string& url);
};
