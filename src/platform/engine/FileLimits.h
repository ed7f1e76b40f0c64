#pragma once
// Reading the game's data files (sounds, pictures, fonts, text lists) so that no file can hang
// or swamp the game: only a regular file is read (a pipe blocks a read for ever, a link to a
// device such as /dev/zero never ends), never more than its kind's limit, and a picture's size
// is taken from its header before anything is decoded. Files are opened without blocking (a
// pipe swapped in after the check cannot hang the read) and close-on-exec (a program the game
// starts never holds them). Callers name the file in their own log line and go on with silence,
// a plain picture or their fallback; nothing here logs.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class FileLimits {
  public:
    // The most a data file of each kind may hold. The shipped ones are far smaller (the largest
    // sound is under 1 MB, the largest picture 21 KB): the limits only stop a damaged or
    // planted file from taking the machine's memory.
    static constexpr uint64_t kSoundBytes = 32u << 20;
    static constexpr uint64_t kPictureBytes = 16u << 20;
    static constexpr uint64_t kFontBytes = 32u << 20;
    // The widest and tallest a picture from a data file may be (4096 x 4096 RGBA decodes to
    // 64 MB); a GL 3.3 or GLES 3.0 driver need not take more as one texture.
    static constexpr int kPictureSide = 4096;

    // The reason given for a path with nothing there (or a link to nothing): callers that try
    // several places go on to the next one on it.
    static constexpr std::string_view kMissing = "no such file";

    // Why `path` cannot be read as a data file of at most `maxBytes`, as a phrase for a log
    // line ("no such file", "not a regular file (a pipe)", "too large (52428800 bytes; at most
    // 1048576)"); empty when it can. Follows links: a link is judged by what it points to.
    static std::string refusal(const std::string& path, uint64_t maxBytes);
    // The whole file; nothing, with the reason in `why` (as refusal(), or the system's read
    // error), when it cannot be read within `maxBytes`. Never blocks on a pipe or a device.
    static std::optional<std::string> read(const std::string& path, uint64_t maxBytes,
                                           std::string& why);
    // Why the picture in `bytes` may not be decoded, read from its header alone: not a PNG or
    // JPEG picture, not a readable one, or wider or taller than `maxSide`. Empty when it may.
    static std::string pictureRefusal(std::string_view bytes, int maxSide = kPictureSide);
};

}  // namespace engine
