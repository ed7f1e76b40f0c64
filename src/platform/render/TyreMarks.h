#pragma once
// Dark marks a sliding tyre leaves on the road. One strip a wheel: a ring of at most `budget`
// segments (when it is full the oldest segment goes to make room), each fading out over
// `fadeSeconds` of game time (a paused game keeps its marks as they are).
//
// A strip grows while its wheel slides (extend, once a frame) and breaks where the wheel grips
// again or leaves the ground (lift): the next extend starts a new mark. Points closer together
// than `spacing` move the mark's head instead of adding a segment, so a slow slide does not
// eat the budget.
//
// Every live strip registers itself; TyreMarkRenderer draws them all in one draw call, after
// the opaque meshes, just above the road (depth-tested, not depth-written, a small polygon
// offset). Building the strip's points never allocates after construction.
#include <glm/glm.hpp>
#include <vector>

namespace engine {

class TyreMarkStrip {
  public:
    struct Point {
        glm::vec3 left{0.0f}, right{0.0f};  // the print's two edges
        double born = 0;                    // game time it was laid
        float strength = 1;                 // darkness at birth, 0..1
        bool joined = false;                // a segment links it to the point before
    };

    explicit TyreMarkStrip(int budget = 96, float fadeSeconds = 8.0f, float spacing = 0.3f);
    ~TyreMarkStrip();
    TyreMarkStrip(const TyreMarkStrip&) = delete;
    TyreMarkStrip& operator=(const TyreMarkStrip&) = delete;

    // The tyre's print is at `centre` on ground of normal `normal`, rolling along `along`.
    void extend(const glm::vec3& centre, const glm::vec3& normal, const glm::vec3& along,
                float width, float strength, double now);
    // The tyre grips again: the mark ends here.
    void lift() { open_ = false; }
    void clear();

    int budget() const { return budget_; }
    float fadeSeconds() const { return fade_; }
    // Segments still to be seen at `now` (not yet faded out).
    int segmentCount(double now) const;
    // The darkness of a point at `now`: its strength, fading to 0 over the fade time.
    float alphaAt(const Point& p, double now) const;

    // Calls f(a, b, alphaA, alphaB) for each segment still to be seen, oldest first.
    template <class F>
    void forEachSegment(double now, F&& f) const {
        int n = count_;
        for (int i = 1; i < n; ++i) {
            const Point& b = at(i);
            if (!b.joined) continue;
            const Point& a = at(i - 1);
            float aa = alphaAt(a, now), ab = alphaAt(b, now);
            if (aa <= 0 && ab <= 0) continue;
            f(a, b, aa, ab);
        }
    }

    // Every strip alive (the renderer walks these).
    static const std::vector<TyreMarkStrip*>& all();

  private:
    // The i-th point counted from the oldest.
    const Point& at(int i) const {
        return points_[static_cast<size_t>((first_ + i) % static_cast<int>(points_.size()))];
    }
    Point& at(int i) {
        return points_[static_cast<size_t>((first_ + i) % static_cast<int>(points_.size()))];
    }
    void push(const Point& p);

    int budget_;
    float fade_;
    float spacing_;
    std::vector<Point> points_;  // budget + 1 points hold `budget` segments
    int first_ = 0, count_ = 0;
    bool open_ = false;  // the last point is a mark's head that may grow on
};

class TyreMarkRenderer {
  public:
    // Draws every strip's visible segments at game time `now`; returns the draw calls made.
    // Needs the renderer's GL context.
    static int draw(const glm::mat4& viewProj, double now);
    static void shutdown();
};

}  // namespace engine
