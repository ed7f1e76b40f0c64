#pragma once
// Checks shared by everything that hands a web address to another program or fetches one: the
// scheme is matched in any case ("HTTPS://" is "https://"), and an address holding a character
// that hides what it is, or could break out of a log line, is refused before anything runs.
#include <string>
#include <string_view>

namespace engine {

class Address {
  public:
    // Whether `address` begins with `scheme` ("https://", written in lower case), in any case.
    static bool hasScheme(std::string_view address, std::string_view scheme);
    // The first character of `address` that no address handed on may hold, named for a log line
    // ("a blank or control character (0x0a)", "a bidirectional override (U+202E)"): blanks,
    // C0 and C1 control characters and DEL; bidirectional marks, embeddings, overrides and
    // isolates, invisible joiners and separators (they make an address read other than it is:
    // "https://example.com/\u202Egnp.exe" shows as "exe.png"); bytes that are not UTF-8. Empty
    // when the address holds none.
    static std::string unsafeCharacter(std::string_view address);
    // `text` for a log line: control characters, DEL and every byte past ASCII as "\xNN", so a
    // refused address can neither forge lines nor turn the line around.
    static std::string printable(std::string_view text);
};

}  // namespace engine
