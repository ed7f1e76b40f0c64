#pragma once
// What the in-game overlay (UIGamePlay) asks of the level controller that runs the current play
// scene when the lives run out, are bought back with a video, or the player gives up. The stunt
// and race controllers implement it and register themselves when they wake; the overlay finds
// them through active() and never needs to know which mode is running.
//
// Contract: main thread only. A registration lives as long as the registering object: once that
// object is destroyed (or its scene unloaded) active() reads null. setActive replaces an earlier
// registration; clearActive only clears the registration of the controller passed in.
#include <memory>

#include "platform/engine/Object.h"

class LevelController {
  public:
    virtual ~LevelController() { clearActive(this); }

    // Lives are gone: stop the timer, freeze the car, set the time scale to 0.
    virtual void LifeLost() = 0;
    // A video granted extra lives: unfreeze the run and respawn the car.
    virtual void ExtraLifeSuccess() = 0;
    // The player gave up after losing every life: show the failure panel.
    virtual void LevelFailLives() = 0;

    // The registered controller, or null when none is registered or its object is gone.
    static LevelController* active() {
        auto& r = slot();
        return r.token.expired() ? nullptr : r.controller;
    }
    // `owner` is the object (normally the controller component itself) whose life bounds the
    // registration.
    static void setActive(LevelController* controller, const engine::Object& owner) {
        slot().controller = controller;
        slot().token = controller ? owner.lifeToken() : std::weak_ptr<char>{};
    }
    static void clearActive(const LevelController* controller) {
        if (slot().controller == controller) {
            slot().controller = nullptr;
            slot().token.reset();
        }
    }

  private:
    struct Slot {
        LevelController* controller = nullptr;
        std::weak_ptr<char> token;
    };
    static Slot& slot() {
        static Slot s;
        return s;
    }
};
