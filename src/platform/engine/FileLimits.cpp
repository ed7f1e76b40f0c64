/*
 * Decides whether a file may be read, reads it within a byte limit, and checks a picture's type
 * and size before anyone decodes it. Refusals are plain sentences and an empty string means
 * accepted, which is how the steps chain: read() asks refusal() about the path, judges the opened
 * descriptor again, then enforces the limit once more while bytes arrive.
 */
#include "platform/engine/FileLimits.h"

#include <fcntl.h>
#include <stb_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace engine {
namespace {

std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

// The reason a file with this status is refused; empty when it may be read.
std::string judge(const struct stat& st, uint64_t maxBytes) {
    // stat() follows symbolic links, so a link is judged by what it points to.
    if (!S_ISREG(st.st_mode)) return "not a regular file (" + kindOf(st.st_mode) + ")";
    const auto size = static_cast<uint64_t>(st.st_size);
    if (size > maxBytes)
        return "too large (" + std::to_string(size) + " bytes; at most " +
               std::to_string(maxBytes) + ")";
    return {};
}

std::string systemError(int err) {
    // ENOTDIR means a parent in the path is not a folder, so the file is just as absent as with
    // ENOENT.
    if (err == ENOENT || err == ENOTDIR) return std::string(FileLimits::kMissing);
    return std::string("cannot be read: ") + std::strerror(err);
}

}  // namespace

std::string FileLimits::refusal(const std::string& path, uint64_t maxBytes) {
    struct stat st {};
    if (path.empty()) return std::string(kMissing);
    if (::stat(path.c_str(), &st) != 0) return systemError(errno);
    return judge(st, maxBytes);
}

std::optional<std::string> FileLimits::read(const std::string& path, uint64_t maxBytes,
                                            std::string& why) {
    // Judged before it is opened: opening some devices does something by itself.
    why = refusal(path, maxBytes);
    if (!why.empty()) return std::nullopt;
    // O_NONBLOCK keeps the open from hanging if the path has become a pipe with no writer;
    // O_NOCTTY keeps a terminal from becoming the controlling one.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        why = systemError(errno);
        return std::nullopt;
    }
    // Judged again on what was opened: the path may have been swapped meanwhile.
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        why = systemError(errno);
        ::close(fd);
        return std::nullopt;
    }
    why = judge(st, maxBytes);
    std::string bytes;
    if (why.empty()) {
        bytes.resize(static_cast<size_t>(st.st_size));
        size_t got = 0;
        // One byte past the limit is asked for, so a file that grew meanwhile is still refused.
        while (true) {
            if (got == bytes.size()) {
                if (bytes.size() > maxBytes) break;
                // Reaching the stated size doesn't prove the end, so the buffer grows and reading
                // goes on until read() returns 0. With a limit of 1000000, a 10000-byte file grows
                // the buffer to 24096, reads 0 and is trimmed back to 10000.
                bytes.resize(std::min<uint64_t>(maxBytes + 1, bytes.size() + 4096 + bytes.size()));
            }
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            // A signal interrupted the call before any byte came; errno is looked at only when n
            // is negative.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                why = systemError(errno);
                break;
            }
            if (n == 0) break;
            got += static_cast<size_t>(n);
        }
        if (why.empty() && got > maxBytes)
            why = "too large (it grew past " + std::to_string(maxBytes) + " bytes while read)";
        bytes.resize(got);
    }
    ::close(fd);
    if (!why.empty()) return std::nullopt;
    return bytes;
}

std::string FileLimits::pictureRefusal(std::string_view bytes, int maxSide) {
    if (bytes.empty()) return "no data";
    // Other formats stb_image might accept are turned away by these leading bytes before its
    // parser sees them.
    const bool png = bytes.size() >= 8 && bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
    const bool jpeg = bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                      static_cast<unsigned char>(bytes[1]) == 0xD8 &&
                      static_cast<unsigned char>(bytes[2]) == 0xFF;
    if (!png && !jpeg) return "not a PNG or JPEG picture";
    // stb_image takes the length as an int, so a larger size would not survive the cast below.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return "too large a picture";
    int w = 0, h = 0, n = 0;
    // Only the header is parsed: no pixel is decoded to learn the size.
    if (!stbi_info_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size()), &w, &h, &n))
        return "not a readable picture";
    // A side of exactly maxSide passes.
    if (w <= 0 || h <= 0 || w > maxSide || h > maxSide)
        return "too large a picture (" + std::to_string(w) + " x " + std::to_string(h) +
               " pixels; at most " + std::to_string(maxSide) + " a side)";
    return {};
}

}  // namespace engine
