#pragma once
// Places rectangles on one atlas page in shelves: rows as high as the first box put on them,
// filled left to right. A box goes on the lowest-waste shelf it fits; a shelf whose boxes have
// all been released is emptied for new ones, and the top shelf gives its height back. Boxes
// that change every frame (a timer's texts) live and die together on their shelves, so a page
// serves them for ever without being packed again; `clear` starts the page over for a repack.
#include <optional>
#include <vector>

namespace engine {

class AtlasPacker {
  public:
    AtlasPacker(int width, int height);

    struct Spot {
        int x = 0, y = 0, w = 0, h = 0;
        int shelf = -1;
    };
    // A free place of w × h pixels, or nothing when the page has none.
    std::optional<Spot> place(int w, int h);
    // The box placed at that spot is gone.
    void release(const Spot& spot);
    void clear();

    int width() const { return width_; }
    int height() const { return height_; }
    // Pixels in boxes still placed.
    long usedArea() const { return used_; }

  private:
    struct Shelf {
        int y = 0, h = 0, x = 0;
        int live = 0;
    };
    int width_, height_;
    std::vector<Shelf> shelves_;
    int top_ = 0;  // the first row above the last shelf
    long used_ = 0;
};

}  // namespace engine
