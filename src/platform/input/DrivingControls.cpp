#include "platform/input/DrivingControls.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/CarSettings.h"

namespace engine {
namespace {

// Built on first use, so the order of static initialisation does not matter.
std::vector<DrivingControls*>& liveList() {
    static std::vector<DrivingControls*> v;
    return v;
}

constexpr float kHeldScale = 0.92f;

// handsOn() needs this beside the live list: 0 means the keys may drive, while a positive count
// with nothing live means the controls are hidden.
int g_existing = 0;  // built, shown or not

// Gives the short way round for a difference of two angles. From 179 to -179 the raw difference is
// -358, which becomes 2, so crossing the atan2 seam does not spin the wheel.
float wrapDegrees(float a) {
    while (a > 180) a -= 360;
    while (a < -180) a += 360;
    return a;
}

}  // namespace

DrivingControls::~DrivingControls() {
    --g_existing;
}

DrivingControls::DrivingControls() {
    ++g_existing;
    field("gasHeld", &gasHeld);
    field("brakeHeld", &brakeHeld);
    field("leftHeld", &leftHeld);
    field("rightHeld", &rightHeld);
    field("wheelDegrees", &wheelDegrees);
}

const std::vector<DrivingControls*>& DrivingControls::live() {
    return liveList();
}

void DrivingControls::onEnable() {
    // A component is listed once at most, or combined() would add its input twice.
    if (std::find(liveList().begin(), liveList().end(), this) == liveList().end())
        liveList().push_back(this);
    registerControls();
    applyScheme();
}

// Controls that are still null are skipped, so a builder that fills them in after onEnable has run
// must call this again.
void DrivingControls::registerControls() {
    for (GameObject* g : {btnGas, btnBrake, btnLeft, btnRight, steeringWheel})
        if (g) PointerEvents::add(this, this, g);
}

// A control hidden in mid-press gets no pointer-up here, so every press is dropped by hand.
// Otherwise it would come back still held, shrunk or turned.
void DrivingControls::onDisable() {
    std::erase(liveList(), this);
    PointerEvents::remove(this);
    gasHeld = brakeHeld = leftHeld = rightHeld = false;
    held_.clear();
    wheelHeld_ = false;
    wheelPointer_ = -1;
    wheelDegrees = 0;
    for (GameObject* g : {btnGas, btnBrake, btnLeft, btnRight, steeringWheel})
        if (g) showHeld(g, false);
    if (steeringWheel) steeringWheel->transform().setLocalEulerAngles({0, 0, 0});
}

void DrivingControls::applyScheme() {
    const CarSettings& s = CarSettings::shared();
    // Drawn over the road only for hands that press the screen: a keyboard or controller player
    // sees the road, and the first press on the screen brings the controls back.
    bool touch = Input::drivesByPointer();
    bool wheel = s.useSteeringWheel;
    bool tilt = !wheel && s.useTilt;
    bool buttons = !wheel && !tilt;
    auto showOnly = [](GameObject* g, bool on) {
        if (g && g->activeSelf() != on) g->setActive(on);
    };
    showOnly(steeringWheel, wheel && touch);
    for (GameObject* g : {btnLeft, btnRight}) showOnly(g, buttons && touch);
    for (GameObject* g : {btnGas, btnBrake}) showOnly(g, touch);
    if (!buttons || !touch) leftHeld = rightHeld = false;
    if (!touch && (gasHeld || brakeHeld || wheelHeld_ || !held_.empty())) {
        gasHeld = brakeHeld = false;
        held_.clear();
        wheelHeld_ = false;
        wheelPointer_ = -1;
        for (GameObject* g : {btnGas, btnBrake, btnLeft, btnRight})
            if (g) showHeld(g, false);
    }
}

void DrivingControls::update() {
    applyScheme();
    if (!wheelHeld_ && wheelDegrees != 0) {
        // At 60 frames a second the step is 540 / 60 = 9 degrees, so a wheel let go at 20 goes to
        // 11, 2 and then exactly 0. Without the snap it would swing around 0 and keep counting as
        // input.
        float step = kWheelReturnDegreesPerSecond * Time::unscaledDeltaTime();
        wheelDegrees =
            std::abs(wheelDegrees) <= step ? 0 : wheelDegrees - std::copysign(step, wheelDegrees);
    }
    // Negated because wheelDegrees grows to the right, while a positive z rotation turns
    // counter-clockwise.
    if (steeringWheel) steeringWheel->transform().setLocalEulerAngles({0, 0, -wheelDegrees});
}

void DrivingControls::showHeld(GameObject* g, bool held) {
    if (g == steeringWheel) return;  // the wheel shows its turn instead
    float s = held ? kHeldScale : 1.0f;
    g->transform().setLocalScale({s, s, 1});
}

// The layout is computed afresh on each call, so the centre follows a change of screen size. A
// wheel that is not among the laid-out elements gives {0, 0}.
glm::vec2 DrivingControls::wheelCentre() const {
    UiLayoutResult l = UiLayout::compute(PointerEvents::screenSize(), Time::unscaledTime());
    for (const UiElement& e : l.elements)
        if (e.object == steeringWheel) return e.rect.center();
    return {0, 0};
}

void DrivingControls::onPointerDown(const PointerEvent& e) {
    GameObject* g = e.element;
    if (!g) return;
    // Remembers which control this pointer went down on; onPointerUp releases by this record.
    held_.emplace_back(e.pointerId, g);
    if (g == btnGas) gasHeld = true;
    if (g == btnBrake) brakeHeld = true;
    if (g == btnLeft) leftHeld = true;
    if (g == btnRight) rightHeld = true;
    if (g == steeringWheel) {
        wheelHeld_ = true;
        wheelPointer_ = e.pointerId;
        glm::vec2 d = e.position - wheelCentre();
        // Only the starting direction is stored, so the wheel does not jump to the finger; onDrag
        // adds the changes from here.
        wheelLastAngle_ = glm::degrees(std::atan2(d.y, d.x));
    }
    showHeld(g, true);
}

// Adds up changes of direction around the centre, for the wheel's own pointer alone. A finger
// going from 90 degrees (top) to 60 changes by -30, so wheelDegrees goes from 0 to 30, a right
// turn.
void DrivingControls::onDrag(const PointerEvent& e) {
    if (e.element != steeringWheel || e.pointerId != wheelPointer_) return;
    glm::vec2 d = e.position - wheelCentre();
    if (glm::length(d) < 8.0f) return;  // too close to the centre to read a direction
    float a = glm::degrees(std::atan2(d.y, d.x));
    // Counter-clockwise is positive in the canvas (y up); turning right is clockwise.
    wheelDegrees = std::clamp(wheelDegrees - wrapDegrees(a - wheelLastAngle_), -kWheelMaxDegrees,
                              kWheelMaxDegrees);
    // Stored even when the clamp stopped the wheel, so turning back from the limit moves it at
    // once.
    wheelLastAngle_ = a;
}

// Finds the control by pointer id and not by the element under the finger, so a finger that slid
// off still releases what it pressed. An unknown pointer changes nothing.
void DrivingControls::onPointerUp(const PointerEvent& e) {
    GameObject* g = nullptr;
    for (auto it = held_.begin(); it != held_.end(); ++it)
        if (it->first == e.pointerId) {
            g = it->second;
            held_.erase(it);
            break;
        }
    if (!g) return;
    bool stillHeld = false;
    // With two fingers on one pedal, lifting the first leaves it held until the second goes too.
    for (auto& [id, other] : held_) stillHeld |= other == g;
    if (stillHeld) return;
    if (g == btnGas) gasHeld = false;
    if (g == btnBrake) brakeHeld = false;
    if (g == btnLeft) leftHeld = false;
    if (g == btnRight) rightHeld = false;
    if (g == steeringWheel) {
        wheelHeld_ = false;
        wheelPointer_ = -1;
    }
    showHeld(g, false);
}

CarInputState DrivingControls::input() const {
    CarInputState in;
    in.throttle = (gasHeld ? 1.0f : 0.0f) - (brakeHeld ? 1.0f : 0.0f);
    in.steer = digitalSteer() + analogSteer();
    return in;
}

float DrivingControls::digitalSteer() const {
    const CarSettings& s = CarSettings::shared();
    if (s.useSteeringWheel || s.useTilt) return 0;
    return (rightHeld ? 1.0f : 0.0f) - (leftHeld ? 1.0f : 0.0f);
}

float DrivingControls::analogSteer() const {
    const CarSettings& s = CarSettings::shared();
    if (s.useSteeringWheel) return wheelDegrees / kWheelMaxDegrees;
    if (s.useTilt && Input::drivesByPointer()) return Input::tilt();
    return 0;
}

DrivingControls* buildDrivingControls(GameObject* canvas) {
    if (!canvas) return nullptr;
    GameObject* root = GameObject::create("OptionalItems", canvas);
    root->addComponent<RectTransform>()->stretch();
    auto make = [&](const char* name, const char* sprite, glm::vec2 anchor, glm::vec2 size,
                    glm::vec2 at) {
        GameObject* g = GameObject::create(name, root);
        // Both anchors are the same point, so the control keeps its size and its distance from
        // that corner when the canvas is resized.
        g->addComponent<RectTransform>()->anchor(anchor, anchor).size(size).at(at);
        auto* img = g->addComponent<Image>();
        img->sprite = sprite;
        img->preserveAspect = true;
        img->color = {1, 1, 1, 0.9f};
        return g;
    };
    // Touch targets well above 88 px at the reference size, clear of the road in the middle.
    auto* c = root->addComponent<DrivingControls>();
    c->btnLeft = make("BtnLeft", "left", {0, 0}, {150, 150}, {115, 115});
    // Both buttons are 150 wide and 175 apart, which leaves a gap of 25.
    c->btnRight = make("BtnRight", "right", {0, 0}, {150, 150}, {290, 115});
    c->steeringWheel = make("SteeringWheel", "steering_wheel", {0, 0}, {250, 250}, {185, 170});
    c->btnBrake = make("BtnBrake", "pedal_brake", {1, 0}, {150, 200}, {-300, 125});
    c->btnGas = make("BtnGas", "pedal_gas", {1, 0}, {130, 220}, {-120, 135});
    // Built outside a scene build the component is already enabled: bind the new controls now.
    c->registerControls();
    // The wheel and the buttons share a corner and are all created active, so the unwanted ones
    // are hidden before anything is shown.
    c->applyScheme();
    return c;
}

// --- the merge ------------------------------------------------------------------------------

namespace {
bool g_wrote = false;

// How far the keys have swung the steering (-1..1, linear in time), and the frame it was last
// moved on (apply may run twice in a frame: the window's and the automation's input steps).
float g_keySwing = 0;
long g_keySwingFrame = -1;

struct Axes {
    float throttle = 0, digital = 0, analog = 0;
    bool handbrake = false;
};

// Every hand's input this frame, steering split by kind (each kind within -1..1).
Axes axes() {
    Axes a;
    // Keys and the controller drive only while the on-screen controls would: a scene that hides
    // them (an intro, a result panel) takes the car from every hand at once.
    if (!DrivingInput::handsOn()) return a;
    a.throttle = Input::throttle();
    a.digital = Input::steeringDigital();
    a.analog = Input::steeringAnalog();
    a.handbrake = Input::handbrake();
    for (DrivingControls* c : DrivingControls::live()) {
        if (!c->isActiveAndEnabled()) continue;
        a.throttle += c->input().throttle;
        a.digital += c->digitalSteer();
        a.analog += c->analogSteer();
    }
    a.throttle = std::clamp(a.throttle, -1.0f, 1.0f);
    a.digital = std::clamp(a.digital, -1.0f, 1.0f);
    a.analog = std::clamp(a.analog, -1.0f, 1.0f);
    return a;
}

// Moves the keys' swing one frame towards `wanted` (-1, 0 or 1): out at the swing-in rate,
// back towards the centre (and across it) at the faster swing-out rate.
float swingKeys(float swing, float wanted, float dt) {
    bool out = wanted != 0 && swing * wanted >= 0 && std::abs(wanted) > std::abs(swing);
    float rate = out ? 1.0f / DrivingInput::kKeySteerIn : 1.0f / DrivingInput::kKeySteerOut;
    float step = rate * dt;
    return swing + std::clamp(wanted - swing, -step, step);
}
}  // namespace

bool DrivingInput::handsOn() {
    if (g_existing == 0) return true;
    for (DrivingControls* c : DrivingControls::live())
        if (c->isActiveAndEnabled()) return true;
    return false;
}

CarInputState DrivingInput::combined() {
    Axes a = axes();
    return {a.throttle, std::clamp(a.digital + a.analog, -1.0f, 1.0f), a.handbrake};
}

float DrivingInput::keySteerSwing(float kmh) {
    float t =
        std::clamp((kmh - kKeySteerEaseFrom) / (kKeySteerEaseTo - kKeySteerEaseFrom), 0.0f, 1.0f);
    return 1.0f + (kKeySteerFastSwing - 1.0f) * t;
}

float DrivingInput::keySteer() {
    // Eased in: the first part of a swing steers little, so a tap is a small correction, while
    // a held key still reaches the full swing.
    return std::copysign(g_keySwing * g_keySwing, g_keySwing) * keySteerSwing(CarInput::carSpeed());
}

void DrivingInput::apply() {
    Input::setDriving(!DrivingControls::live().empty());
    Axes a = axes();
    if (!handsOn()) {
        g_keySwing = 0;  // taken from the hands at once, like every other input
    } else if (g_keySwingFrame != Time::frameCount()) {
        g_keySwingFrame = Time::frameCount();
        g_keySwing = swingKeys(g_keySwing, a.digital, Time::deltaTime());
    }
    const float steer = (keySteer() + a.analog) * Input::steeringSensitivity();
    CarInputState in{a.throttle, std::clamp(steer, -1.0f, 1.0f), a.handbrake};
    bool tilting = false;
    for (DrivingControls* c : DrivingControls::live())
        tilting |= c->isActiveAndEnabled() && CarSettings::shared().useTilt &&
                   !CarSettings::shared().useSteeringWheel && Input::drivesByPointer();
    bool active = in.throttle != 0 || in.steer != 0 || in.handbrake || tilting;
    if (active || g_wrote) CarInput::set(in.throttle, in.steer, in.handbrake);
    g_wrote = active;
}

void DrivingInput::reset() {
    g_wrote = false;
    g_keySwing = 0;
    g_keySwingFrame = -1;
}

}  // namespace engine
