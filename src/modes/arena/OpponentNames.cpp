#include "modes/arena/OpponentNames.h"

#include <algorithm>

#include "platform/engine/Random.h"

OpponentNames::OpponentNames(std::vector<std::string> list) {
    for (auto& n : list) {
        // A name listed twice is one name: drawing it twice would show two equal names.
        if (!n.empty() && std::find(all_.begin(), all_.end(), n) == all_.end()) all_.push_back(n);
    }
    unused_ = all_;
}

std::string OpponentNames::drawUnused() {
    if (all_.empty()) return {};
    // A short list runs out: start over, so names repeat only once every name was used.
    if (unused_.empty()) unused_ = all_;
    const int k = engine::Random::range(0, static_cast<int>(unused_.size()));
    std::string name = unused_[static_cast<size_t>(k)];
    unused_.erase(unused_.begin() + k);
    drawn_.push_back(name);
    return name;
}
