#include "platform/render/AtlasPacker.h"

#include <algorithm>

namespace engine {

AtlasPacker::AtlasPacker(int width, int height) : width_(width), height_(height) {}

std::optional<AtlasPacker::Spot> AtlasPacker::place(int w, int h) {
    if (w <= 0 || h <= 0 || w > width_ || h > height_) return std::nullopt;
    // A shelf much higher than the box would waste its height on every box like it.
    const int slack = h / 4 + 2;
    int best = -1;
    for (size_t i = 0; i < shelves_.size(); ++i) {
        const Shelf& s = shelves_[i];
        if (s.h < h || s.h > h + slack || s.x + w > width_) continue;
        if (best < 0 || s.h < shelves_[static_cast<size_t>(best)].h) best = static_cast<int>(i);
    }
    if (best < 0 && top_ + h <= height_) {
        shelves_.push_back(Shelf{top_, h, 0, 0});
        top_ += h;
        best = static_cast<int>(shelves_.size()) - 1;
    }
    if (best < 0) return std::nullopt;
    Shelf& s = shelves_[static_cast<size_t>(best)];
    Spot spot{s.x, s.y, w, h, best};
    s.x += w;
    ++s.live;
    used_ += static_cast<long>(w) * h;
    return spot;
}

void AtlasPacker::release(const Spot& spot) {
    if (spot.shelf < 0 || spot.shelf >= static_cast<int>(shelves_.size())) return;
    Shelf& s = shelves_[static_cast<size_t>(spot.shelf)];
    if (s.live <= 0) return;
    used_ -= static_cast<long>(spot.w) * spot.h;
    if (--s.live > 0) return;
    s.x = 0;
    // Empty shelves at the top give their rows back, so a new shelf may be of any height.
    while (!shelves_.empty() && shelves_.back().live == 0) {
        top_ = shelves_.back().y;
        shelves_.pop_back();
    }
}

void AtlasPacker::clear() {
    shelves_.clear();
    top_ = 0;
    used_ = 0;
}

}  // namespace engine
