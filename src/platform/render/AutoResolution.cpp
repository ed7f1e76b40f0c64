#include "platform/render/AutoResolution.h"

namespace engine {

void AutoResolution::frameTook(double ms, double budgetMs) {
    if (!(ms >= 0) || !(budgetMs > 0)) return;
    shortSum_ += ms;
    longSum_ += ms;
    ++shortCount_;
    ++longCount_;
    const int last = static_cast<int>(kScales.size()) - 1;
    if (shortCount_ >= kDownFrames) {
        double mean = shortSum_ / shortCount_;
        shortSum_ = 0;
        shortCount_ = 0;
        if (mean > budgetMs && step_ < last) {
            moveTo(step_ + 1);
            return;
        }
    }
    if (longCount_ >= kUpFrames) {
        double mean = longSum_ / longCount_;
        longSum_ = 0;
        longCount_ = 0;
        if (step_ > 0) {
            float now = kScales[static_cast<std::size_t>(step_)];
            float up = kScales[static_cast<std::size_t>(step_ - 1)];
            double expected = mean * (up * up) / (now * now);
            if (expected <= budgetMs * kUpHeadroom) moveTo(step_ - 1);
        }
    }
}

void AutoResolution::moveTo(int step) {
    step_ = step;
    // The frames drawn at the old size say nothing of the new one.
    shortSum_ = longSum_ = 0;
    shortCount_ = longCount_ = 0;
}

void AutoResolution::reset() {
    moveTo(0);
}

}  // namespace engine
