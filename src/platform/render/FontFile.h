#pragma once
// The UI's font files, read once within FileLimits and kept in memory for the rest of the run:
// every size of a font opens from the same bytes, so no font file stays open (a program the game
// starts inherits none) and a pipe or a device in the fonts folder can neither hang the start
// nor fill the memory. SDL_ttf reads glyphs from its source as it needs them, which is why the
// bytes are never freed while the process runs.
#include <SDL.h>

#include <string>

namespace engine {

class FontFile {
  public:
    // The first usable copy of `file` (a name such as "DejaVuSans.ttf"): the data folder's
    // fonts/, else the system's DejaVu folder. A copy that is there but refused or unreadable is
    // logged, with why, and the next one is tried. Empty when none is usable.
    static std::string find(const std::string& file);
    // A stream over the bytes of a font find() gave, for TTF_OpenFontRW(stream, 1, size);
    // nullptr for any other path.
    static SDL_RWops* open(const std::string& path);
};

}  // namespace engine
