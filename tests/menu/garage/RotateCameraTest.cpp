// The garage orbit camera: placement on its orbit, idle orbit, drags with the mouse and on a
// mobile device, the coast-out after a release, and the EnableTouch gate.
#include <glm/gtx/norm.hpp>

#include "menu/MenuFixture.h"

namespace {

class OrbitTest : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        engine::BuildScope scope;
        target = engine::GameObject::create("CameraTarget");
        target->transform().setPosition({1, 2, 3});
        engine::GameObject* camObj = engine::GameObject::create("Main Camera");
        cam = camObj->addComponent<RotateCamera>();
        cam->target = target;
        cam->EnableTouch = true;
        cam->rotationSpeed = 0;
    }
    static void press(int id, glm::vec2 at) { engine::PointerEvents::pointerDown(id, at); }
    static void move(int id, glm::vec2 at) { engine::PointerEvents::pointerMove(id, at); }
    static void release(int id, glm::vec2 at) { engine::PointerEvents::pointerUp(id, at); }
    // A drag of `by` screen pixels in `steps` frames, ending without a release.
    void drag(int id, glm::vec2 from, glm::vec2 by, int steps = 5) {
        press(id, from);
        for (int i = 1; i <= steps; ++i) {
            move(id, from + by * (static_cast<float>(i) / steps));
            frames(1);
        }
    }

    engine::GameObject* target = nullptr;
    RotateCamera* cam = nullptr;
};

}  // namespace

TEST_F(OrbitTest, StartsLevelAtItsDistanceLookingAtTheTarget) {
    frames(1);
    EXPECT_FLOAT_EQ(cam->y, 3.0f);
    EXPECT_FALSE(RotateCamera::isDrag);
    const glm::vec3 pos = cam->transform().position();
    EXPECT_NEAR(glm::distance(pos, target->transform().position()), cam->distance, 1e-3);
    // It looks at the target: its forward points from it to the target.
    const glm::vec3 toTarget = glm::normalize(target->transform().position() - pos);
    EXPECT_GT(glm::dot(cam->transform().forward(), toTarget), 0.999f);
    // Positive pitch puts the camera above the target.
    EXPECT_GT(pos.y, target->transform().position().y);
}

TEST_F(OrbitTest, IdleOrbitTurnsAtTheSceneRate) {
    cam->rotationSpeed = 10;
    frames(1);
    const float x0 = cam->x;
    frames(50);
    // rotationSpeed × frame time × xSpeed × 0.02 per frame: 10 × 0.02 × 100 × 0.02 × 50.
    EXPECT_NEAR(cam->x - x0, 20.0f, 1e-3);
}

TEST_F(OrbitTest, MouseDragTurnsTheViewAndClampsThePitch) {
    frames(1);
    const float x0 = cam->x, y0 = cam->y;
    drag(0, {400, 400}, {50, 0});
    EXPECT_TRUE(RotateCamera::isDrag);
    EXPECT_TRUE(RotateCamera::isMousePressed);
    // 50 px × 0.1 axis per px × xSpeed 100 × 0.02.
    EXPECT_NEAR(cam->x - x0, 10.0f, 1e-3);
    EXPECT_NEAR(cam->y, y0, 1e-3);
    // Dragging the mouse down (screen y grows) lowers the "Mouse Y" axis: the pitch rises.
    move(0, {450, 1400});
    frames(1);
    EXPECT_FLOAT_EQ(cam->y, cam->yMaxLimit);
    move(0, {450, -3000});
    frames(1);
    EXPECT_FLOAT_EQ(cam->y, cam->yMinLimit);
}

TEST_F(OrbitTest, LongReleaseCoastsOutAndShortReleaseStopsAtOnce) {
    frames(1);
    drag(0, {400, 400}, {60, 40});
    release(0, {460, 440});
    EXPECT_FALSE(RotateCamera::isMousePressed);
    EXPECT_FLOAT_EQ(cam->xMouseMoved, 60.0f);
    EXPECT_FLOAT_EQ(cam->yMouseMoved, 40.0f);
    EXPECT_TRUE(RotateCamera::isDrag);  // coasting
    frames(3);
    EXPECT_FALSE(RotateCamera::isDrag);

    // A mostly horizontal release (under 5 px of vertical travel) ends the drag right away.
    drag(0, {400, 400}, {80, 3});
    release(0, {480, 403});
    EXPECT_FALSE(RotateCamera::isDrag);
}

TEST_F(OrbitTest, DraggingWaitsForEnableTouch) {
    cam->EnableTouch = false;
    frames(1);
    const float x0 = cam->x;
    drag(0, {400, 400}, {100, 0});
    EXPECT_FALSE(RotateCamera::isDrag);
    EXPECT_FLOAT_EQ(cam->x, x0);
    release(0, {500, 400});
}

TEST_F(OrbitTest, PressesOnTheMenuUiDoNotTurnTheCamera) {
    engine::BuildScope scope;
    engine::GameObject* canvas = engine::GameObject::create("Canvas");
    canvas->addComponent<engine::Canvas>();
    canvas->addComponent<engine::RectTransform>()->stretch();
    engine::GameObject* panel = engine::GameObject::create("Panel", canvas);
    panel->addComponent<engine::RectTransform>()->size({400, 400}).at({0, 0});
    panel->addComponent<engine::Image>();
    frames(1);
    drag(0, {640, 360}, {100, 0});  // the centre of the screen is covered by the panel
    EXPECT_FALSE(RotateCamera::isDrag);
    release(0, {740, 360});
    drag(0, {50, 50}, {100, 0});  // the corner is not
    EXPECT_TRUE(RotateCamera::isDrag);
}

TEST_F(OrbitTest, OnMobileTheFirstFingerTurnsAndTwoFingersStop) {
    RotateCamera::mobileDevice = true;
    frames(1);
    const float x0 = cam->x;
    drag(1, {400, 400}, {50, 0});
    // 50 px × xSpeed 100 × 0.008.
    EXPECT_NEAR(cam->x - x0, 40.0f, 1e-3);
    EXPECT_TRUE(RotateCamera::isDrag);
    press(2, {900, 400});
    frames(1);
    EXPECT_FALSE(RotateCamera::isDrag);
    const float x1 = cam->x;
    move(2, {950, 400});
    frames(1);
    EXPECT_FALSE(RotateCamera::isDrag);
    EXPECT_FLOAT_EQ(cam->x, x1);
}
