/*
 * Drives the tutorial card and three rotating components in a PlayTest world and checks what they
 * leave behind: time scale, stored seen flag, visible objects and angles. The tutorial tests build
 * the card on the fixture's canvas, show it, let time pass until the first step appears, then step
 * with clicks or Back. A step holds play at time scale 0, and ending the card sets it back to 1.
 * The rotator tests run frames before they read a transform.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "PlayFixture.h"
#include "menu/garage/Roate3D.h"
#include "menu/hud/InGameHud.h"
#include "menu/hud/TutorialHandler.h"
#include "menu/motions/RoateObject.h"
#include "menu/motions/UIrotate.h"
#include "platform/ui/KeyboardNavigation.h"
#include "ui/WidgetKit.h"

using engine::GameObject;

namespace {

class TutorialTest : public PlayTest {
  protected:
    TutorialHandler* build() {
        // Texts and pointer positions pair up by index, so step i shows text i and pointer i.
        TutorialHandler* t =
            menu::buildTutorial(canvas, {"TAP TO STEER", "HOLD TO BRAKE", "REACH THE FINISH"},
                                {{-500, -250}, {500, -250}, {0, 200}});
        return t;
    }
    static bool pointer(TutorialHandler* t, int i) {
        return t->objectsToShow[static_cast<size_t>(i)]->activeSelf();
    }
};

TEST_F(TutorialTest, AFirstPlayPausesAfterOneAndAHalfSecondsAndStepsThroughTheTexts) {
    TutorialHandler* t = build();
    GameObject* root = &t->gameObject();
    root->setActive(true);  // the controller shows it after the intro
    // 1.4 s and then 0.12 s more make 1.52 s, so the two groups of checks lie on either side of
    // the 1.5 s pause.
    seconds(1.4);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(store().getInt(GameManager::TutShow), 0);
    EXPECT_EQ(t->textField->text, "");
    seconds(0.12);
    EXPECT_EQ(store().getInt(GameManager::TutShow), 1);  // seen from the first step on
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_EQ(t->textField->text, "TAP TO STEER");
    EXPECT_TRUE(pointer(t, 0));
    EXPECT_FALSE(pointer(t, 1));

    click(root, "TextBox/next");
    EXPECT_EQ(t->textField->text, "HOLD TO BRAKE");
    EXPECT_FALSE(pointer(t, 0));
    EXPECT_TRUE(pointer(t, 1));
    click(root, "TextBox/next");
    EXPECT_EQ(t->textField->text, "REACH THE FINISH");
    EXPECT_TRUE(pointer(t, 2));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);

    click(root, "TextBox/next");  // the last step resumes play
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(pointer(t, 2));
}

// Skip ends it from any step; the keys have the card only while a step holds play still.
TEST_F(TutorialTest, SkipEndsItAtOnceAndTheKeysHaveTheCardOnlyWhileAStepShows) {
    TutorialHandler* t = build();
    GameObject* root = &t->gameObject();
    root->setActive(true);
    frames(1);
    EXPECT_EQ(engine::UiCard::topModal(), nullptr);  // play goes on: the arrows drive
    seconds(1.6);
    ASSERT_NE(engine::UiCard::topModal(), nullptr);
    EXPECT_EQ(engine::UiCard::topModal()->mainButton()->gameObject().name(), "next");
    EXPECT_EQ(engine::UiCard::topModal()->backButton()->gameObject().name(), "skip");
    click(root, "TextBox/next");
    // Back presses the card's back button, here "skip". The second step is up at this point, so
    // pointer 1 is the one that has to go.
    EXPECT_TRUE(engine::UiCard::pressBack());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(pointer(t, 1));
    EXPECT_EQ(store().getInt(GameManager::TutShow), 1);
    frames(1);
    EXPECT_EQ(engine::UiCard::top(), nullptr);
}

TEST_F(TutorialTest, ATutorialAlreadySeenHidesAtOnceAndPlayRunsAtNormalSpeed) {
    store().setInt(GameManager::TutShow, 1);
    TutorialHandler* t = build();
    // Freezing time first makes the later 1.0 meaningful: the handler must have set it, since it
    // was not already the scale.
    engine::Time::setTimeScale(0);
    t->gameObject().setActive(true);
    frames(1);
    EXPECT_FALSE(t->gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    seconds(3);
    EXPECT_EQ(t->textField->text, "");
}

TEST_F(TutorialTest, LeavingDuringTheTutorialStillCountsItAsSeen) {
    TutorialHandler* t = build();
    t->gameObject().setActive(true);
    seconds(1.6);
    clearWorld();  // the level is left mid-tutorial; the store stays
    EXPECT_EQ(store().getInt(GameManager::TutShow), 1);
}

class RotatorTest : public PlayTest {};

// A pure turn by a about Z has z = sin(a/2) and w = cos(a/2). For -60 degrees these are -0.5 and
// 0.866, and twice atan2 gives -60 back. Any tilt off the Z axis would make the result wrong.
float angleAboutZ(const engine::Transform& t) {
    glm::quat q = t.localRotation();
    return glm::degrees(2.0f * std::atan2(q.z, q.w));
}

TEST_F(RotatorTest, SpinnersTurnAtTheirSpeedsInOppositeSensesOnGameTime) {
    auto* spin = GameObject::create("Ring")->addComponent<UIrotate>();
    auto* obj = GameObject::create("Wheel")->addComponent<RoateObject>();
    seconds(0.5);
    // UIrotate turns +120°/s about its forward axis (-Z), RoateObject -10°/s.
    EXPECT_NEAR(angleAboutZ(spin->transform()), -60.0f, 0.05f);
    EXPECT_NEAR(angleAboutZ(obj->transform()), 5.0f, 0.05f);
    // The ring is stopped by its own flag and the wheel by the frozen clock. Once the clock runs
    // again, the ring must still stand at -60.
    spin->rotate = false;
    engine::Time::setTimeScale(0);
    seconds(0.5);
    EXPECT_NEAR(angleAboutZ(obj->transform()), 5.0f, 0.05f);
    engine::Time::setTimeScale(1);
    seconds(0.5);
    EXPECT_NEAR(angleAboutZ(spin->transform()), -60.0f, 0.05f);
}

TEST_F(RotatorTest, DraggingTurnsTheCarAboutItsUpAxisOnlyWhileUprightAndHeld) {
    auto* car = GameObject::create("Car")->addComponent<Roate3D>();
    frames(1);
    car->OnPress(0, {100, 100});
    engine::PointerEvent drag;
    drag.pointerId = 0;
    drag.position = {160, 130};  // 60 px to the right (the y travel is off the camera's right)
    car->onDrag(drag);
    frames(1);
    // No camera: the right axis is world X; -(60 × 0.5) = -30° of yaw, read as 330°.
    EXPECT_NEAR(car->transform().eulerAngles().y, 330.0f, 0.01f);
    frames(3);  // no travel, no turn
    EXPECT_NEAR(car->transform().eulerAngles().y, 330.0f, 0.01f);
    car->OnRelease(1);  // another finger
    EXPECT_TRUE(car->isPress);
    car->OnRelease(0);
    // A further 240 px would turn the car by another 120 degrees if the press were still held.
    drag.position = {400, 130};
    car->onDrag(drag);
    frames(1);
    EXPECT_NEAR(car->transform().eulerAngles().y, 330.0f, 0.01f);

    car->transform().setEulerAngles({180, 0, 0});  // upside down: dragging does nothing
    glm::quat before = car->transform().rotation();
    car->OnPress(0, {0, 0});
    drag.position = {100, 0};
    car->onDrag(drag);
    frames(1);
    // The dot product of two equal unit quaternions is 1. It avoids comparing Euler angles, which
    // can describe one upside-down pose in several ways.
    EXPECT_NEAR(glm::dot(before, car->transform().rotation()), 1.0f, 1e-5);
}

}  // namespace
