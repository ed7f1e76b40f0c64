/*
 * Collects frame times in a short and a long window. The median of a full window decides whether
 * the scale moves one step. Stepping down is tested first and ends the call, and a move restarts
 * both windows.
 */
#include "platform/render/AutoResolution.h"

#include <algorithm>

namespace engine {
namespace {

template <std::size_t N>
double medianOf(std::array<float, N>& v) {
    auto mid = v.begin() + static_cast<std::ptrdiff_t>(N / 2);
    // Reorders the array, which does no harm because a full window is refilled from index 0.
    std::nth_element(v.begin(), mid, v.end());
    return *mid;
}

}  // namespace

void AutoResolution::frameTook(double ms, double budgetMs) {
    // Written as negations so that NaN is refused too.
    if (!(ms >= 0) || !(budgetMs > 0)) return;
    short_[static_cast<std::size_t>(shortCount_++)] = static_cast<float>(ms);
    long_[static_cast<std::size_t>(longCount_++)] = static_cast<float>(ms);
    const int last = static_cast<int>(kScales.size()) - 1;
    if (sinceUp_ >= 0 && ++sinceUp_ > kUpFrames) {
        sinceUp_ = -1;  // the step up held
        upRunsNeeded_ = 1;
    }
    if (shortCount_ == kDownFrames) {
        shortCount_ = 0;
        if (medianOf(short_) > budgetMs && step_ < last) {
            // Dropping within 100 frames of a step up doubles the wait: 1, 2, 4, then 8 runs.
            if (sinceUp_ >= 0) upRunsNeeded_ = std::min(upRunsNeeded_ * 2, kMaxUpRuns);
            sinceUp_ = -1;
            moveTo(step_ + 1);
            return;
        }
    }
    if (longCount_ == kUpFrames) {
        longCount_ = 0;
        if (step_ > 0) {
            float now = kScales[static_cast<std::size_t>(step_)];
            float up = kScales[static_cast<std::size_t>(step_ - 1)];
            // From 0.85 to 1.0 the pixels grow 1.38 times, so a 10 ms median predicts about 13.8
            // ms.
            double expected = medianOf(long_) * (up * up) / (now * now);
            fastRuns_ = expected <= budgetMs * kUpHeadroom ? fastRuns_ + 1 : 0;
            if (fastRuns_ >= upRunsNeeded_) {
                moveTo(step_ - 1);
                sinceUp_ = 0;
            }
        }
    }
}

void AutoResolution::moveTo(int step) {
    step_ = step;
    // The frames drawn at the old size say nothing of the new one.
    shortCount_ = longCount_ = fastRuns_ = 0;
}

void AutoResolution::reset() {
    moveTo(0);
    upRunsNeeded_ = 1;
    sinceUp_ = -1;
}

}  // namespace engine
