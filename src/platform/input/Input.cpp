/*
 * Keeps one process-wide record of the player's devices: the feeding setters write into it and the
 * query functions work out their answers from it on demand. The setters compare each new report
 * with the stored one to find the moment something goes down, and keep that as a flag until
 * beginFrame clears it. So beginFrame has to run before a frame's events are fed, or their presses
 * are lost. Driving and play keys are looked up in KeyBindings::active() at each query, while the
 * menu keys are fixed scancodes.
 */
#include "platform/input/Input.h"

#include <SDL_scancode.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <optional>
#include <utility>

#include "platform/engine/Time.h"
#include "platform/input/KeyBindings.h"

namespace engine {
namespace {

struct State {
    std::bitset<SDL_NUM_SCANCODES> held, pressed;
    bool back = false;
    glm::vec2 mouse{0.0f};
    bool mouseHeld = false;
    glm::vec2 window{1280, 720};
    bool pad = false;
    glm::vec2 stick{0.0f};
    float gas = 0, brake = 0;
    bool a = false, b = false;
    int dpadX = 0;
    bool sensor = false;
    glm::vec3 accel{0.0f};
    // -1 means that no beginFrame has run since the start or the last reset().
    long begunAt = -1;  // engine frame of the last beginFrame
    int dpadY = 0;
    // Controller buttons that went down this frame.
    bool padA = false, padB = false;
    bool padBackHeld = false;
    glm::ivec2 padNav{0};
    bool driving = false;
    // The play-action buttons: held now, and went down this frame.
    bool padX = false, padY = false, padShoulder = false;
    bool padFire = false, padReset = false, padCamera = false;
    Input::Device device = Input::Device::Pointer;
    // A key wanted for a binding: the next key to go down is kept here and nothing else sees it.
    bool capturing = false;
    int captured = 0;
};
float g_sensitivity = 1.0f;  // outlives reset(): it is the player's setting
State& s() {
    static State st;
    return st;
}

// The bitsets' operator[] does no range check, so each scancode passes through here first; 0 is
// SDL's unknown key.
bool valid(int sc) {
    return sc > 0 && sc < SDL_NUM_SCANCODES;
}
using Bound = KeyBindings::Action;
// Fire, Reset and Camera keys are left out, so pressing one does not change which device counts as
// driving.
bool drivingKey(int sc) {
    std::optional<Bound> a = KeyBindings::active().actionOf(sc);
    return a && (*a == Bound::Gas || *a == Bound::Brake || *a == Bound::Left ||
                 *a == Bound::Right || *a == Bound::Handbrake);
}
bool held(Bound a) {
    for (int sc : KeyBindings::active().keys(a))
        if (valid(sc) && s().held[sc]) return true;
    return false;
}
bool pressed(Bound a) {
    for (int sc : KeyBindings::active().keys(a))
        if (valid(sc) && s().pressed[sc]) return true;
    return false;
}
// Subtracting the zone and rescaling the rest avoids a jump at its edge: 0.15 gives 0, 0.575 gives
// 0.5 and 1 still gives 1, with the sign kept.
float deadZone(float v) {
    const float dz = 0.15f;
    if (std::abs(v) < dz) return 0;
    return (v - std::copysign(dz, v)) / (1 - dz);
}

}  // namespace

bool Input::key(int sc) {
    return valid(sc) && s().held[sc];
}
bool Input::keyPressed(int sc) {
    return valid(sc) && s().pressed[sc];
}
// The driving flag is read at query time, so B's press is recorded even while driving and only
// hidden here.
bool Input::backPressed() {
    return s().back || (s().padB && !s().driving);
}

// Keys overwrite the d-pad, and the later test wins: Up and Down pressed in the same frame give
// -1.
glm::ivec2 Input::navigation() {
    glm::ivec2 d = s().padNav;
    if (keyPressed(SDL_SCANCODE_UP)) d.y = 1;
    if (keyPressed(SDL_SCANCODE_DOWN)) d.y = -1;
    if (keyPressed(SDL_SCANCODE_LEFT)) d.x = -1;
    if (keyPressed(SDL_SCANCODE_RIGHT)) d.x = 1;
    return d;
}

bool Input::confirmPressed() {
    return keyPressed(SDL_SCANCODE_RETURN) || keyPressed(SDL_SCANCODE_KP_ENTER) || s().padA;
}

bool Input::actionPressed(Action action) {
    switch (action) {
        case Action::Fire:
            return pressed(Bound::Fire) || s().padFire;
        case Action::Reset:
            return pressed(Bound::Reset) || s().padReset;
        case Action::Camera:
            return pressed(Bound::Camera) || s().padCamera;
        case Action::Left:
            return navigation().x < 0;
        case Action::Right:
            return navigation().x > 0;
        case Action::None:
            break;
    }
    return false;
}

void Input::setDriving(bool driving) {
    s().driving = driving;
}

// Gas and brake cancel each other out. The stick's y is subtracted because it is negative when
// pushed up: -1 adds a full 1 of gas. The sum can pass the range (gas key plus a half-pulled
// trigger is 1.5), hence the clamp.
float Input::throttle() {
    float v = 0;
    if (held(Bound::Gas)) v += 1;
    if (held(Bound::Brake)) v -= 1;
    if (s().pad) v += s().gas - s().brake - deadZone(s().stick.y);
    return std::clamp(v, -1.0f, 1.0f);
}

float Input::steering() {
    return std::clamp(steeringDigital() + steeringAnalog(), -1.0f, 1.0f);
}

float Input::steeringDigital() {
    float v = 0;
    if (held(Bound::Left)) v -= 1;
    if (held(Bound::Right)) v += 1;
    if (s().pad) v += static_cast<float>(s().dpadX);
    return std::clamp(v, -1.0f, 1.0f);
}

float Input::steeringAnalog() {
    return s().pad ? deadZone(s().stick.x) : 0.0f;
}

bool Input::handbrake() {
    return held(Bound::Handbrake) || (s().pad && (s().a || s().b));
}

bool Input::mouseHeld() {
    return s().mouseHeld;
}

// Without a sensor the mouse stands in: at x = 960 in a window 1280 wide the result is 960 / 1280
// * 2 - 1 = 0.5. The lower bound of 1 on the width prevents a division by zero.
float Input::tilt() {
    if (s().sensor) return std::clamp(s().accel.x / 5.0f, -1.0f, 1.0f);  // ~30° = full turn
    float w = std::max(1.0f, s().window.x);
    return std::clamp(s().mouse.x / w * 2.0f - 1.0f, -1.0f, 1.0f);
}
Input::Device Input::lastDevice() {
    return s().device;
}
bool Input::drivesByPointer() {
    return s().device == Device::Pointer;
}
void Input::notePointerDown() {
    s().device = Device::Pointer;
}

bool Input::hasAccelerometer() {
    return s().sensor;
}

// Only the one-frame flags are cleared. Held keys, sticks and the mouse stay as last fed, since a
// held key need not send another event.
void Input::beginFrame() {
    s().pressed.reset();
    s().back = false;
    s().padA = s().padB = false;
    s().padNav = {0, 0};
    s().padFire = s().padReset = s().padCamera = false;
    s().begunAt = Time::frameCount();
}

bool Input::begunThisFrame() {
    return s().begunAt == Time::frameCount();
}

void Input::setKey(int sc, bool down) {
    if (!valid(sc)) return;
    // A key already down when the capture starts is not taken; it has to be released and pressed
    // again. The early return also leaves the captured key out of `held`, so its later release
    // changes nothing.
    if (s().capturing && down && !s().held[sc]) {
        s().capturing = false;
        s().captured = sc;
        return;
    }
    // Comparing with `held` before it is updated below makes a repeated down event for a held key
    // count as no new press.
    if (down && !s().held[sc]) {
        s().pressed[sc] = true;
        if (sc == SDL_SCANCODE_ESCAPE || sc == SDL_SCANCODE_AC_BACK) s().back = true;
        if (drivingKey(sc)) s().device = Device::Keyboard;
    }
    s().held[sc] = down;
}

// Clearing the last result keeps takeCapturedKey from handing out a key from an earlier capture.
void Input::captureNextKey() {
    s().capturing = true;
    s().captured = 0;
}
void Input::cancelCapture() {
    s().capturing = false;
    s().captured = 0;
}
bool Input::capturing() {
    return s().capturing;
}
int Input::takeCapturedKey() {
    return std::exchange(s().captured, 0);
}

// The lower bound keeps the factor positive, so a setting of 0 or below becomes 0.1 and can
// neither switch steering off nor reverse it.
void Input::setSteeringSensitivity(float factor) {
    g_sensitivity = std::clamp(factor, 0.1f, 3.0f);
}
float Input::steeringSensitivity() {
    return g_sensitivity;
}

void Input::pressBack() {
    s().back = true;
}
void Input::setMouse(glm::vec2 screen, bool held) {
    s().mouse = screen;
    s().mouseHeld = held;
}
void Input::setWindowSize(glm::vec2 px) {
    s().window = px;
}
bool Input::controllerConnected() {
    return s().pad;
}

glm::vec2 Input::windowSize() {
    return s().window;
}

void Input::setController(bool connected, glm::vec2 stick, float gas, float brake, bool a, bool b,
                          int dpadX) {
    // A disconnected pad counts as fully released, so a button still reported down on reconnecting
    // is a new press. The comparisons that follow need the previous values and must stay ahead of
    // the stores at the end. A d-pad going straight from -1 to 1 is a new press too.
    dpadX = connected ? std::clamp(dpadX, -1, 1) : 0;
    a = a && connected;
    b = b && connected;
    if (a && !s().a) s().padA = true;
    if (b && !s().b) s().padB = true;
    if (dpadX != 0 && dpadX != s().dpadX) s().padNav.x = dpadX;
    // A resting pad (sticks in their dead zone, nothing pressed) says nothing of whose hands
    // drive: it is fed every frame while connected.
    if (connected && (a || b || dpadX != 0 || gas > 0.1f || brake > 0.1f ||
                      deadZone(std::clamp(stick.x, -1.0f, 1.0f)) != 0 ||
                      deadZone(std::clamp(stick.y, -1.0f, 1.0f)) != 0))
        s().device = Device::Controller;
    // Stick and triggers are stored even when disconnected; the driving queries check `pad` before
    // using them.
    s().pad = connected;
    s().stick = glm::clamp(stick, glm::vec2(-1.0f), glm::vec2(1.0f));
    s().gas = std::clamp(gas, 0.0f, 1.0f);
    s().brake = std::clamp(brake, 0.0f, 1.0f);
    s().a = a;
    s().b = b;
    s().dpadX = std::clamp(dpadX, -1, 1);
}

// This takes no connected flag and setController leaves dpadY alone, so the caller feeds 0 when
// the pad goes away.
void Input::setControllerDpadY(int dpadY) {
    dpadY = std::clamp(dpadY, -1, 1);
    if (dpadY != 0 && dpadY != s().dpadY) s().padNav.y = dpadY;
    s().dpadY = dpadY;
}

void Input::setControllerBack(bool down) {
    if (down && !s().padBackHeld) s().back = true;
    s().padBackHeld = down;
}

void Input::setControllerActions(bool x, bool y, bool shoulder) {
    if (x && !s().padX) s().padFire = true;
    if (y && !s().padY) s().padReset = true;
    if (shoulder && !s().padShoulder) s().padCamera = true;
    s().padX = x;
    s().padY = y;
    s().padShoulder = shoulder;
}

void Input::setAccelerometer(bool has, glm::vec3 ms2) {
    s().sensor = has;
    s().accel = ms2;
}

// The window size survives because tilt() divides by it and it is no input. The rest returns to
// its defaults: a pending capture ends, the driving flag drops and the device is Pointer again.
void Input::reset() {
    glm::vec2 w = s().window;
    s() = State{};
    s().window = w;
}

}  // namespace engine
