#pragma once
// Names for one match's opponents: drawn at random from the game's name list, never the same
// one twice while the list still holds a name not drawn yet. Empty entries of the list are not
// names. Once every name was drawn (a short list), names may repeat; with no names at all, the
// game manager's generated ones are used.
#include <string>
#include <vector>

class OpponentNames {
  public:
    explicit OpponentNames(std::vector<std::string> list);

    // The next name; `fallback` is asked when the list has no name left to give.
    template <typename Fallback>
    std::string next(Fallback fallback) {
        std::string n = drawUnused();
        return n.empty() ? fallback() : n;
    }

    const std::vector<std::string>& drawn() const { return drawn_; }

  private:
    std::string drawUnused();

    std::vector<std::string> unused_;
    std::vector<std::string> all_;
    std::vector<std::string> drawn_;
};
