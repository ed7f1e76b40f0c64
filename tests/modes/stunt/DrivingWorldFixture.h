#pragma once
// An empty world for building cars and levels and driving them: no log on stderr, no objects or
// registered scenes, the default layer matrix, a fresh physics world and no car input held.
#include <gtest/gtest.h>

#include "platform/engine/EngineLoop.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Physics.h"
#include "platform/vehicle/CarInput.h"

class DrivingWorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        clean();
    }
    void TearDown() override { clean(); }
    static void clean() {
        engine::EngineLoop::reset();
        engine::SceneManager::clearRegistry();
        engine::Physics::resetLayerCollisions();
        engine::Physics::resetWorld();
        engine::CarInput::clear();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::EngineLoop::frame(0.02);
    }
};
