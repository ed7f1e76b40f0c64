#include "platform/input/ScriptedInput.h"

#include <set>
#include <utility>
#include <vector>

#include "platform/engine/EngineLoop.h"
#include "platform/input/DrivingControls.h"
#include "platform/input/Input.h"

namespace engine {
namespace {

struct State {
    bool installed = false;
    std::vector<std::pair<int, bool>> queued;
    std::set<int> held;
    bool pointerPlaced = false;
};
State& st() {
    static State s;
    return s;
}

void inputStep() {
    // A window's Input step has already begun the frame and read its events; without one,
    // this is where the frame begins.
    bool windowed = Input::begunThisFrame();
    if (!windowed) {
        Input::beginFrame();
        // No mouse: the pointer rests mid-screen, which reads as a level device for tilt.
        if (!st().pointerPlaced) Input::setMouse(Input::windowSize() * 0.5f, false);
        st().pointerPlaced = true;
    }
    auto queued = std::move(st().queued);
    st().queued.clear();
    for (auto [sc, down] : queued) {
        Input::setKey(sc, down);
        if (down)
            st().held.insert(sc);
        else
            st().held.erase(sc);
    }
    if (!windowed || !queued.empty()) DrivingInput::apply();
}

}  // namespace

void ScriptedInput::install() {
    if (st().installed) return;
    st().installed = true;
    EngineLoop::addSystem(EngineLoop::Phase::Input, inputStep);
}

void ScriptedInput::queueKey(int scancode, bool down) {
    st().queued.emplace_back(scancode, down);
}

void ScriptedInput::reset() {
    st().queued.clear();
    for (int sc : st().held) Input::setKey(sc, false);
    st().held.clear();
}

}  // namespace engine
