#pragma once
// Files that a damaged or planted data folder may hold in place of a real one: a pipe (a read
// blocks until someone writes), a link to an endless device, a file far over any limit (sparse,
// so it costs no disk), and the header of a PNG picture of any size with no pixels behind it.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace testutil {

inline void makePipe(const std::filesystem::path& p) {
    if (::mkfifo(p.c_str(), 0644) != 0)
        throw std::runtime_error("cannot make a pipe " + p.string());
}

inline void linkToZero(const std::filesystem::path& p) {
    std::filesystem::create_symlink("/dev/zero", p);
}

inline void sparseFile(const std::filesystem::path& p, uint64_t bytes) {
    std::ofstream(p, std::ios::binary).put('x');
    std::filesystem::resize_file(p, bytes);
}

// The signature and IHDR chunk of an 8-bit RGBA PNG of `width` x `height` pixels.
inline std::string pngHeader(uint32_t width, uint32_t height) {
    auto be32 = [](uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    std::string png = "\x89PNG\r\n\x1a\n";
    png += be32(13) + "IHDR" + be32(width) + be32(height);
    png += std::string("\x08\x06\x00\x00\x00", 5);
    png += be32(0);  // the reader does not check the CRC
    return png;
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
}

}  // namespace testutil
