/*
 * Gives each UI test an empty engine and helpers to build a tree, press on it and read back its
 * layout. The engine, pointer and motion state is static rather than held by the fixture, so it is
 * reset around each test. A subclass with its own SetUp must call this one before it creates
 * objects. Tests work in reference pixels with y up, and go through screen() for the pointer
 * calls, which take y down.
 */
#pragma once
#include <gtest/gtest.h>

#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiMotion.h"
#include "platform/ui/Widgets.h"

// A fresh world and a 1280×720 screen (canvas scale 1, y flipped) for each test.
class UiTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        engine::EngineLoop::reset();
        engine::PointerEvents::reset();
        engine::UiMotion::reset();
        engine::PointerEvents::setScreenSize({1280, 720});
    }
    void TearDown() override {
        engine::EngineLoop::reset();
        engine::PointerEvents::reset();
    }

    static engine::GameObject* canvas(const char* name = "Canvas", int order = 0) {
        auto* g = engine::GameObject::create(name);
        g->addComponent<engine::Canvas>()->sortingOrder = order;
        g->addComponent<engine::RectTransform>()->stretch();
        return g;
    }
    // An image at a centre (reference pixels from the canvas's bottom-left) and size.
    static engine::GameObject* box(engine::GameObject* parent, const char* name, glm::vec2 centre,
                                   glm::vec2 size) {
        auto* g = engine::GameObject::create(name, parent);
        // Both anchors sit on the parent's bottom-left corner, so in a nested box the centre
        // counts from the parent, not the canvas.
        g->addComponent<engine::RectTransform>()->anchor({0, 0}, {0, 0}).size(size).at(centre);
        g->addComponent<engine::Image>();
        return g;
    }
    // Reference point → screen pixels on the 1280×720 test screen.
    static glm::vec2 screen(glm::vec2 ref) { return {ref.x, 720 - ref.y}; }
    static void tap(glm::vec2 ref, int id = 0) {
        engine::PointerEvents::pointerDown(id, screen(ref));
        engine::PointerEvents::pointerUp(id, screen(ref));
    }
    // The result points into l, so l must outlive it. With duplicate names the first in draw order
    // is returned.
    static const engine::UiElement* find(const engine::UiLayoutResult& l, const char* name) {
        for (auto& e : l.elements)
            if (e.object->name() == name) return &e;
        return nullptr;
    }
};
