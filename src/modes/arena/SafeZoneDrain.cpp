#include "modes/arena/SafeZoneDrain.h"

#include "platform/engine/Component.h"
#include "platform/engine/Routine.h"

namespace {

engine::Routine MinusBlood(std::function<bool()> step, const float* every) {
    while (true) {
        if (!step()) co_return;
        co_await engine::wait(*every);
    }
}

}  // namespace

bool SafeZoneDrain::start(engine::Component& owner, std::function<bool()> step) {
    if (drainRunning) return false;
    // Set first: the first step runs inside startRoutine and tests that a drain runs.
    drainRunning = true;
    owner.startRoutine(kRoutine, MinusBlood(std::move(step), &timeNextMinusBlood));
    return true;
}

bool SafeZoneDrain::stop(engine::Component& owner) {
    if (!drainRunning) return false;
    owner.stopRoutine(kRoutine);
    drainRunning = false;
    return true;
}

bool SafeZoneDrain::outsideAsItAppears(bool zoneUp) {
    if (!zoneUp || zoneSteps_ >= 2) return false;
    // The first call comes before the zone's first physics step, the second after it.
    return ++zoneSteps_ == 2 && !inZone;
}
