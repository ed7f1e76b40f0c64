#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/tween/Tween.h"

// Every engine test starts from an empty world with fresh clocks.
class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        reset();
    }
    void TearDown() override { reset(); }
    static void reset() {
        engine::tween::reset();
        engine::EngineLoop::reset();
        engine::SceneManager::clearRegistry();
        engine::Time::setTimeScale(1);
    }
    // Hooks write here; it outlives the objects (they are torn down after the test body).
    std::vector<std::string> journal;
    static void frames(int n, double dt = 0.02) {
        for (int i = 0; i < n; ++i) engine::EngineLoop::frame(dt);
    }
};

// Records every hook it gets into a shared journal as "name:hook".
class Recorder : public engine::Component {
  public:
    explicit Recorder(std::vector<std::string>* journal) : journal_(journal) {}
    void awake() override { log("awake"); }
    void onEnable() override { log("onEnable"); }
    void start() override { log("start"); }
    void fixedUpdate() override { log("fixedUpdate"); }
    void update() override { log("update"); }
    void lateUpdate() override { log("lateUpdate"); }
    void onDisable() override { log("onDisable"); }
    void onDestroy() override { log("onDestroy"); }

    int count(const std::string& hook) const {
        int n = 0;
        for (auto& e : *journal_)
            if (e == name() + ":" + hook) ++n;
        return n;
    }

  private:
    void log(const char* hook) { journal_->push_back(name() + ":" + hook); }
    std::vector<std::string>* journal_;
};
