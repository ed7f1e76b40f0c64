/*
 * Builds the main menu's objects and wires them to one MainMenuManager: the 3D garage stage, the
 * home page, the garage view, the settings card, and the loading and quit covers.
 * buildMainMenuParts drives it all. It creates the manager, fills its car lists, calls the
 * builders, which store what they make in the manager's fields, and then binds the moves between
 * screens. Buttons reach the manager through method names given as strings, and later steps find
 * objects by name, so those names must stay in step. Car index i means the same car in the
 * manager's lists, the garage tiles and the ChangeCar argument.
 */
#include "scenes/GarageBuilder.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "menu/garage/MainMenuManager.h"
#include "menu/garage/RotateCamera.h"
#include "menu/levels/LevelButton.h"
#include "menu/levels/ModesLocksHandler.h"
#include "menu/meta/MenuController.h"
#include "menu/motions/RoateObject.h"
#include "modes/common/CarBuilder.h"
#include "modes/common/CarCatalog.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/CarBuilder.h"
#include "platform/vehicle/CarController.h"
#include "scenes/HomeOverlayBuilder.h"
#include "scenes/MenuStyle.h"
#include "ui/AnimationPopup.h"
#include "ui/WidgetKit.h"

namespace menu {

using engine::GameObject;
using namespace style;

namespace {

// Prices rise with the car's strength; the later family of cars costs about the same.
constexpr int kDefaultPrices[MainMenuManager::kCarCount] = {
    0,     1500,  3000,  5000,  8000,  12000, 18000, 20000, 15000,
    15000, 10000, 10000, 11000, 11000, 12000, 12000, 13000, 13000};
// Used only by the toy cars. Names, prices and colours are read with the same index, so the three
// tables must keep the same order.
const char* const kDefaultNames[MainMenuManager::kCarCount] = {
    "Pebble", "Bumble", "Ranger",  "Trekker", "Vapor", "Comet", "Thunder", "Blaze", "Viper",
    "Storm",  "Hopper", "Bigfoot", "Brick",   "Dart",  "Cabby", "Patrol",  "Kart",  "Rocket"};
const glm::vec4 kDefaultColors[MainMenuManager::kCarCount] = {
    rgb(155, 176, 106), rgb(242, 193, 46), rgb(255, 140, 26), rgb(31, 163, 160), rgb(120, 200, 255),
    rgb(160, 90, 230),  rgb(40, 70, 200),  rgb(230, 40, 40),  rgb(40, 190, 80),  rgb(90, 100, 120),
    rgb(250, 110, 170), rgb(200, 120, 50), rgb(180, 40, 60),  rgb(255, 220, 0),  rgb(250, 200, 40),
    rgb(30, 30, 40),    rgb(0, 200, 200),  rgb(255, 90, 0)};

// A toy display car: body, cabin (a wedge on the sporty ones), four dark wheels. The root sits
// on the ground; forward is -Z.
engine::Template displayCar(int index, std::shared_ptr<engine::Material> paint) {
    // The builder function is stored in the template and runs later, so it captures index and
    // paint by value. The paint is a shared pointer: a car built from the template wears the same
    // material object that the caller keeps.
    return engine::Template("Car" + std::to_string(index), [index, paint](GameObject& root) {
        // The remainders vary the sizes a little from car to car. Car 7 is 3.4 + 0.05 × 2 = 3.5
        // long and 1.7 + 0.04 × 1 = 1.74 wide.
        const float length = 3.4f + 0.05f * static_cast<float>(index % 5);
        const float width = 1.7f + 0.04f * static_cast<float>(index % 3);
        const bool sporty = index >= 4 && index <= 9;
        const float bodyH = sporty ? 0.5f : 0.65f;
        const float wheelR = index == 11 ? 0.55f : 0.36f;  // the monster truck stands tall
        // Puts the underside of the body 0.05 above the wheel centres. For a sporty car that is
        // 0.36 + 0.25 + 0.05 = 0.66 for the body's middle.
        const float bodyY = wheelR + bodyH * 0.5f + 0.05f;
        auto dark = engine::Material::create("Standard", {0.12f, 0.12f, 0.14f, 1});
        auto glass = engine::Material::create("Reflective/Bumped Specular", {0.2f, 0.3f, 0.4f, 1});
        engine::MeshRenderer::addPrimitiveChild(&root, "Body", engine::Primitive::Box, paint,
                                                {0, bodyY, 0}, {width, bodyH, length});
        // The cabin is 0.56 high, so lifting it by half of that, 0.28, rests it on the body's
        // roof. The 0.25 along +Z moves it towards the rear.
        engine::MeshRenderer::addPrimitiveChild(
            &root, "Cabin", sporty ? engine::Primitive::Wedge : engine::Primitive::Box, glass,
            {0, bodyY + bodyH * 0.5f + 0.28f, 0.25f}, {width * 0.85f, 0.56f, length * 0.5f});
        if (sporty)
            engine::MeshRenderer::addPrimitiveChild(&root, "Spoiler", engine::Primitive::Box, dark,
                                                    {0, bodyY + bodyH, length * 0.46f},
                                                    {width * 0.9f, 0.08f, 0.35f});
        // Wheel centres lie 0.05 outside the body's sides, so the 0.3 wide tyres show. Front
        // wheels take -Z because the car faces that way.
        const float wx = width * 0.5f + 0.05f, wz = length * 0.33f;
        const char* names[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
        const glm::vec3 at[4] = {
            {-wx, wheelR, -wz}, {wx, wheelR, -wz}, {-wx, wheelR, wz}, {wx, wheelR, wz}};
        for (int i = 0; i < 4; ++i)
            engine::MeshRenderer::addPrimitiveChild(&root, names[i], engine::Primitive::CylinderX,
                                                    dark, at[i],
                                                    {0.3f, wheelR * 2.0f, wheelR * 2.0f});
    });
}

// Adds a sound on a child object of its own. Music loops and starts by itself; anything else is
// silent until it is played, and plays once.
engine::AudioSource* sound(GameObject* parent, std::string name, const std::string& clip,
                           bool music) {
    GameObject* g = GameObject::create(std::move(name), parent);
    auto* s = g->addComponent<engine::AudioSource>();
    s->clip = engine::AudioClip::load(clip);
    s->loop = music;
    s->playOnAwake = music;
    return s;
}

}  // namespace

// A catalogue car as the turntable shows it: the drivable car, resting on its wheels at the
// spawn point, held still and deaf to the driving keys.
static engine::Template showroomCar(int index, const CarModel& model) {
    const float rest = engine::CarBuilder::restHeight(model.parameters());
    // The model is copied into the builder function, so the template does not depend on the
    // caller's reference staying alive when a car is built later.
    return engine::Template("Car" + std::to_string(index), [index, model, rest](GameObject& root) {
        // Raises the root by the rest height before the car is built on it. The move is relative,
        // so it adds to wherever the root already stands.
        root.transform().translate({0, rest, 0});
        ::CarBuilder::build(root, model, index);
        // Kinematic stops physics from moving the car on the turntable. Both lookups tolerate a
        // car without that component.
        if (auto* body = root.getComponent<engine::Rigidbody>()) body->setKinematic(true);
        if (auto* car = root.getComponent<engine::CarController>()) {
            // Input is cut as well as the controller being disabled, so the keys that browse the
            // menu do not also drive the displayed car.
            car->setControlInput(false);
            car->setEnabled(false);
        }
    });
}

// Gives the garage its cars when the caller supplies none. The catalogue is used only if it holds
// exactly kCarCount cars; a shorter or longer one is passed over whole, so real and toy cars are
// never mixed.
std::vector<GarageCar> defaultGarageCars() {
    std::vector<GarageCar> cars;
    const CarCatalog& catalog = CarCatalog::shipped();
    if (catalog.count() == MainMenuManager::kCarCount) {
        for (int i = 0; i < catalog.count(); ++i) {
            // The dereference relies on car(i) being valid for every i below count().
            const CarModel& model = *catalog.car(i);
            GarageCar c;
            c.name = model.name;
            c.price = model.price;
            c.paint = ::CarBuilder::paintMaterial(i);
            c.model = showroomCar(i, model);
            cars.push_back(std::move(c));
        }
        return cars;
    }
    // Without a usable catalogue the garage still works, with toy cars of its own.
    for (int i = 0; i < MainMenuManager::kCarCount; ++i) {
        GarageCar c;
        c.name = kDefaultNames[i];
        c.price = kDefaultPrices[i];
        c.paint = engine::Material::create("Reflective/Bumped Specular", kDefaultColors[i]);
        // The model gets the same material that is kept in c.paint, so a colour change on c.paint
        // shows on the body of the toy car.
        c.model = displayCar(i, c.paint);
        cars.push_back(std::move(c));
    }
    return cars;
}

// --- 3D stage --------------------------------------------------------------------------------

GameObject* buildGarageStage(engine::Scene& scene, MainMenuManager& menu, float orbitRate) {
    // The stage parts hang under this one object. The manager needs three of them, the spawn
    // point, the orbiting camera and the helicopter, and receives them at the end of the function.
    GameObject* stage = scene.createObject("GarageStage");
    auto floor = engine::Material::create("Standard", {0.36f, 0.42f, 0.52f, 1});
    auto table = engine::Material::create("Reflective/Bumped Specular", {0.85f, 0.86f, 0.9f, 1});
    auto rim = engine::Material::create("Standard", {1.0f, 0.78f, 0.18f, 1});
    engine::MeshRenderer::addPrimitiveChild(stage, "Floor", engine::Primitive::Box, floor,
                                            {0, -0.5f, 0}, {60, 1, 60});
    // The rim is wider but lower than the table: its top is at 0.08 + 0.08 = 0.16 and the table's
    // at 0.12 + 0.1 = 0.22. That leaves a coloured ring 0.2 wide around the table.
    engine::MeshRenderer::addPrimitiveChild(stage, "TurntableRim", engine::Primitive::Cylinder, rim,
                                            {0, 0.08f, 0}, {7.4f, 0.16f, 7.4f});
    engine::MeshRenderer::addPrimitiveChild(stage, "Turntable", engine::Primitive::Cylinder, table,
                                            {0, 0.12f, 0}, {7.0f, 0.2f, 7.0f});

    // The height 0.22 is the top face of the turntable, so a model whose root is at ground level
    // stands on it. Change the two together. The 35 degree turn shows the car at an angle.
    GameObject* spawn = scene.createObject("SpawnObject", stage);
    spawn->transform().setLocalPosition({0, 0.22f, 0});
    spawn->transform().setLocalEulerAngles({0, 35, 0});
    // The camera orbits this point, 0.9 above the floor, rather than the spawn point, which keeps
    // the view centred on the car's body instead of its wheels.
    GameObject* target = scene.createObject("CameraTarget", stage);
    target->transform().setLocalPosition({0, 0.9f, 0});

    GameObject* sun = scene.createObject("Sun", stage);
    sun->addComponent<engine::Light>()->intensity = 1.1f;
    sun->transform().setEulerAngles({-50, 30, 0});

    GameObject* camObj = scene.createObject("Main Camera", stage);
    camObj->setTag("MainCamera");
    auto* cam = camObj->addComponent<engine::Camera>();
    cam->fieldOfView = 50.0f;
    camObj->transform().setEulerAngles({-12, 25, 0});
    // The orbit script gets its target and distance here, while the turning rate comes from the
    // caller's options.
    auto* orbit = camObj->addComponent<RotateCamera>();
    orbit->target = target;
    orbit->distance = 10.0f;
    orbit->rotationSpeed = orbitRate;
    orbit->EnableTouch = false;  // the garage view turns dragging on

    // A helicopter hovering over the set once the loading cover is gone: a rounded cabin with
    // a glass nose, a tail boom with fin and tail rotor, skids, and a four-blade main rotor.
    GameObject* heli = scene.createObject("heli", stage);
    heli->transform().setLocalPosition({1.5f, 4.4f, 8.0f});
    heli->transform().setLocalEulerAngles({-6, 60, 0});  // nose a little down, as if hovering
    heli->transform().setLocalScale(glm::vec3(0.8f));
    auto paint = engine::Material::create("Reflective/Bumped Specular", {0.95f, 0.3f, 0.22f, 1});
    auto white = engine::Material::create("Reflective/Bumped Specular", {0.94f, 0.94f, 0.92f, 1});
    auto glass = engine::Material::create("Reflective/Bumped Specular", {0.12f, 0.17f, 0.24f, 1});
    auto metal = engine::Material::create("Standard", {0.2f, 0.2f, 0.23f, 1});
    auto blade = engine::Material::create("Standard", {0.13f, 0.13f, 0.15f, 1});
    using engine::Primitive;
    // Shortens the helicopter's part list. Positions and sizes are in the parent's space, so the
    // 0.8 scale on the helicopter shrinks every part along with the rotors.
    auto part = [&](GameObject* parent, const char* name, Primitive p,
                    std::shared_ptr<engine::Material> m, glm::vec3 at, glm::vec3 size,
                    glm::vec3 euler = {0, 0, 0}) {
        engine::MeshRenderer::addPrimitiveChild(parent, name, p, m, at, size, euler);
    };
    part(heli, "Cabin", Primitive::Sphere, paint, {0, 0, 0.1f}, {1.5f, 1.35f, 2.6f});
    part(heli, "Canopy", Primitive::Sphere, glass, {0, 0.12f, -0.72f}, {1.25f, 1.05f, 1.3f});
    part(heli, "Stripe", Primitive::Box, white, {0, -0.12f, 0.3f}, {1.42f, 0.16f, 1.6f});
    part(heli, "EngineCowl", Primitive::Box, paint, {0, 0.62f, 0.45f}, {0.7f, 0.34f, 1.1f});
    part(heli, "TailBoom", Primitive::Box, paint, {0, 0.28f, 2.35f}, {0.26f, 0.26f, 2.6f},
         {4, 0, 0});
    part(heli, "Fin", Primitive::Box, paint, {0, 0.72f, 3.55f}, {0.08f, 0.85f, 0.42f}, {-18, 0, 0});
    part(heli, "Stabiliser", Primitive::Box, white, {0, 0.3f, 3.2f}, {0.95f, 0.06f, 0.26f});
    // Builds both sides from one set of numbers. The sign mirrors the position and the 12 degree
    // tilt, so the left and right struts splay in opposite directions.
    for (float side : {-1.0f, 1.0f}) {
        part(heli, side < 0 ? "SkidL" : "SkidR", Primitive::Box, metal, {side * 0.62f, -0.98f, 0},
             {0.08f, 0.08f, 2.3f});
        part(heli, side < 0 ? "StrutFL" : "StrutFR", Primitive::Box, metal,
             {side * 0.55f, -0.78f, -0.5f}, {0.06f, 0.42f, 0.06f}, {0, 0, side * 12});
        part(heli, side < 0 ? "StrutRL" : "StrutRR", Primitive::Box, metal,
             {side * 0.55f, -0.78f, 0.55f}, {0.06f, 0.42f, 0.06f}, {0, 0, side * 12});
    }
    part(heli, "Mast", Primitive::Cylinder, metal, {0, 0.92f, 0.2f}, {0.14f, 0.3f, 0.14f});
    // The rotor is an object of its own so that it can spin without turning the cabin. The mast's
    // top is at 0.92 + 0.15 = 1.07, just under the hub at 1.1.
    GameObject* rotor = scene.createObject("Rotor", heli);
    rotor->transform().setLocalPosition({0, 1.1f, 0.2f});
    rotor->transform().setLocalEulerAngles({-90, 0, 0});  // its forward points up: spins flat
    rotor->addComponent<RoateObject>()->RotationSpeed = 720;
    part(rotor, "Hub", Primitive::Cylinder, metal, {0, 0, 0}, {0.3f, 0.3f, 0.1f}, {90, 0, 0});
    // Two long boxes crossed at the hub make the four blades. They are thin along the rotor's own
    // Z, which the tilt above stands upright, so the blades lie flat.
    part(rotor, "Blade", Primitive::Box, blade, {0, 0, 0}, {5.2f, 0.2f, 0.03f});
    part(rotor, "Blade2", Primitive::Box, blade, {0, 0, 0}, {0.2f, 5.2f, 0.03f});
    // Same arrangement as the main rotor, turned sideways beside the fin and given twice the
    // rotation speed.
    GameObject* tail = scene.createObject("TailRotor", heli);
    tail->transform().setLocalPosition({0.1f, 0.78f, 3.62f});
    tail->transform().setLocalEulerAngles({0, -90, 0});  // its forward points sideways
    tail->addComponent<RoateObject>()->RotationSpeed = 1440;
    part(tail, "TailHub", Primitive::Cylinder, metal, {0, 0, 0}, {0.1f, 0.1f, 0.1f}, {90, 0, 0});
    part(tail, "TailBlade", Primitive::Box, blade, {0, 0, 0}, {0.95f, 0.1f, 0.02f});
    part(tail, "TailBlade2", Primitive::Box, blade, {0, 0, 0}, {0.1f, 0.95f, 0.02f});
    // Starts hidden; the manager holds the reference through which it can be shown.
    heli->setActive(false);

    // buildMainMenuParts reads CameraScript back right after this call, so it has to be set before
    // returning.
    menu.SpawnObject = spawn;
    menu.CameraScript = orbit;
    menu.heli = heli;
    return stage;
}

// --- home --------------------------------------------------------------------------------------

GameObject* buildHomePanel(GameObject* parent, MainMenuManager& menu) {
    // Builds the first screen. The PLAY button gets no owner and no binding here, because it must
    // switch to the garage panel, which is built later; buildMainMenuParts finds it by the name
    // "ShowGarage".
    GameObject* home = ui::frame(parent, "MainMenuPanel");
    engine::Text* title =
        ui::label(home, "Title", "RAVELOCK", 84, {620, 110}, {-300, 150}, engine::TextAlign::Left);
    title->color = ui::kTitleColor;
    ui::label(home, "Subtitle", "Stunts  -  Races  -  Derbies", 32, {620, 50}, {-300, 80},
              engine::TextAlign::Left);
    ui::button(home, "ShowGarage", "PLAY", "sprites/button_green", {340, 124}, {430, -280});
    // The moves between screens are bound once every screen exists.
    menu.MainMenuPanel = home;
    return home;
}

// --- garage view ---------------------------------------------------------------------------

GameObject* buildCarList(GameObject* parent, MainMenuManager& menu,
                         const std::vector<GarageCar>& cars) {
    constexpr int kColumns = 4;
    constexpr float kCell = 84.0f, kItem = 80.0f;
    // Rounds up so that a partly filled last row still gets its space: 18 cars give (18 + 3) / 4 =
    // 5 rows, and a panel of 360 × 478.
    const int rows = (static_cast<int>(cars.size()) + kColumns - 1) / kColumns;
    const glm::vec2 size{kColumns * kCell + 24, rows * kCell + 58};
    engine::Image* bg = card(parent, "CarList", size, {-450, -8});
    GameObject* list = &bg->gameObject();
    ui::label(list, "Title", "GARAGE", 30, {size.x - 30, 40}, {0, size.y / 2 - 26})->color =
        ui::kTitleColor;
    // The three lists are filled by position, so they start empty; leftovers would shift every
    // marker away from its car.
    menu.arrowCurentCar.clear();
    menu.imgPopCurentCar.clear();
    menu.imgLockCar.clear();
    for (size_t i = 0; i < cars.size(); ++i) {
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        // Columns are centred on the panel and rows run down from below the title. With 18 cars,
        // tile 0 sits at (-126, 147) and tile 4 starts the next row at (-126, 63).
        const glm::vec2 at{(col - (kColumns - 1) * 0.5f) * kCell,
                           size.y / 2 - 50 - kCell / 2 - row * kCell};
        const std::string n = std::to_string(i);
        engine::Button* item =
            ui::button(list, "CarItem" + n, "", "sprites/panel", {kItem, kItem}, at, nullptr);
        item->gameObject().getComponent<engine::Image>()->color = kItemTint;
        // Passes the tile's index to ChangeCar, so the tiles must follow the order of the
        // manager's car lists.
        item->bind(&menu, "ChangeCar", static_cast<int>(i));
        GameObject* g = &item->gameObject();
        // The highlight glows behind the picture.
        engine::Image* pop =
            card(g, "imgPopCurentCar", {kItem + 8, kItem + 8}, {0, 0}, {1.0f, 0.62f, 0.1f, 0.7f});
        pop->raycastTarget = false;
        ui::icon(g, "Picture", "ImageCar/Car_" + n, {kItem - 10, kItem - 26}, {0, 8});
        // The first car reads FREE whatever its price field says.
        ui::label(g, "txtPrice", i == 0 ? "FREE" : std::to_string(cars[i].price), 20, {kItem, 24},
                  {0, -kItem / 2 + 13});
        // The current-car arrow points in from inside the tile's top-left corner, clear of
        // the neighbour's lock (top right of every tile).
        engine::Image* arrow = ui::icon(g, "arrowCurentCar", "sprites/arrow", {26, 26},
                                        {-kItem / 2 + 15, kItem / 2 - 15});
        engine::Image* lock =
            ui::icon(g, "imgLockCar", "sprites/lock", {38, 38}, {kItem / 2 - 14, kItem / 2 - 14});
        // Highlight and arrow start hidden and the lock starts visible. The manager gets all three
        // for each tile and can change them from there.
        pop->gameObject().setActive(false);
        arrow->gameObject().setActive(false);
        menu.imgPopCurentCar.emplace_back(&pop->gameObject());
        menu.arrowCurentCar.emplace_back(&arrow->gameObject());
        menu.imgLockCar.emplace_back(&lock->gameObject());
    }
    return list;
}

// Builds the three bars under the car's details and hands their fill images to the manager, which
// sets the amounts.
GameObject* buildStatBars(GameObject* parent, MainMenuManager& menu, glm::vec2 at) {
    GameObject* bars = ui::element(parent, "StatBars", {320, 170}, at);
    // Ties a bar's caption, object name and colour to the manager field that receives its fill
    // image, so one loop can build and wire every row.
    struct Row {
        const char* label;
        const char* fill;
        glm::vec4 color;
        engine::Ref<engine::Image>* field;
    };
    const Row rows[3] = {
        {"SPEED", "imageFillSpeed", rgb(255, 196, 40), &menu.imageFillSpeed},
        {"ACCELERATION", "imageFillAcelerate", rgb(80, 220, 120), &menu.imageFillAcelerate},
        {"CONTROL", "imageFillControl", rgb(90, 170, 255), &menu.imageFillControl},
    };
    for (int i = 0; i < 3; ++i) {
        // Each row takes 58 pixels, with the caption 14 above its middle and the bar 14 below. The
        // middles fall at 60, 2 and -56.
        const float y = 60.0f - i * 58.0f;
        ui::label(bars, std::string("Label") + rows[i].label, rows[i].label, 24, {300, 28},
                  {0, y + 14}, engine::TextAlign::Left);
        engine::Image* back = card(bars, std::string("Bar") + rows[i].label, {300, 22}, {0, y - 14},
                                   {0.05f, 0.07f, 0.12f, 1});
        back->raycastTarget = false;
        // The fill is 8 smaller than its track each way, which leaves a dark border of 4 pixels.
        // It starts at zero, so a bar is empty until the manager fills it.
        GameObject* fillObj = ui::element(&back->gameObject(), rows[i].fill, {292, 14});
        auto* fill = fillObj->addComponent<engine::Image>();
        fill->color = rows[i].color;
        fill->cornerRadius = 7.0f;
        fill->fillMethod = engine::FillMethod::Horizontal;
        fill->fillAmount = 0.0f;
        fill->raycastTarget = false;
        *rows[i].field = fill;
    }
    return bars;
}

// Builds the garage screen around the 3D car: list on the left, arrows at its sides, details on
// the right, actions along the bottom. Two pairs share one place, the palette with the video
// unlock and PLAY with BUY; the second of each pair starts hidden. The screen itself ends up
// inactive, so the home page is what shows first.
GameObject* buildGarageView(GameObject* parent, MainMenuManager& menu,
                            const std::vector<GarageCar>& cars) {
    GameObject* garage = ui::frame(parent, "MainMenuCar");
    buildCarList(garage, menu, cars);

    // Left and Right press the arrows: a keyboard or controller player browses the cars.
    roundButton(garage, "PreviousCar", "sprites/left", {-205, -20}, &menu, 90.0f)->shortcut =
        engine::Input::Action::Left;
    roundButton(garage, "NextCar", "sprites/right", {205, -20}, &menu, 90.0f)->shortcut =
        engine::Input::Action::Right;

    // Right: stats, then the palette (owned cars) or the video unlock (the others).
    engine::Image* info = card(garage, "CarInfo", {370, 410}, {445, -5});
    GameObject* infoObj = &info->gameObject();
    buildStatBars(infoObj, menu, {0, 105});

    GameObject* palette = ui::element(infoObj, "ColorSelectionPanel", {350, 200}, {0, -95});
    ui::label(palette, "Title", "PAINT", 26, {330, 32}, {0, 80}, engine::TextAlign::Left);
    // Swatch i is tinted with Colors[i] and sends i to ChangeColor, so the order of this list is
    // also the meaning of the index.
    menu.Colors = {rgb(230, 40, 40),  rgb(255, 140, 26), rgb(255, 220, 0),   rgb(40, 190, 80),
                   rgb(40, 120, 230), rgb(160, 90, 230), rgb(245, 245, 245), rgb(30, 30, 40)};
    for (size_t i = 0; i < menu.Colors.size(); ++i) {
        // Four swatches to a row. Swatch 5 is column 1, row 1, which puts it at (-41, -60).
        const int col = static_cast<int>(i) % 4, row = static_cast<int>(i) / 4;
        engine::Button* swatch =
            roundButton(palette, "ChangeColor" + std::to_string(i), "sprites/circle",
                        {(col - 1.5f) * 82.0f, 22.0f - row * 82.0f}, nullptr, 76.0f);
        swatch->gameObject().getComponent<engine::Image>()->color = menu.Colors[i];
        swatch->bind(&menu, "ChangeColor", static_cast<int>(i));
    }

    engine::Button* video = ui::button(infoObj, "btnWatchAdsUnlockCar", "", "sprites/button_blue",
                                       {330, 130}, {0, -100}, &menu);
    // The object's name is not the method's name, so handlers attached at creation are dropped and
    // the method is bound explicitly. BUY below does the same.
    video->clearHandlers();
    video->bind(&menu, "WatchAdsUnlockCar");
    GameObject* v = &video->gameObject();
    ui::icon(v, "Video", "sprites/video", {70, 70}, {-115, 4});
    ui::label(v, "Caption", "FREE UNLOCK", 28, {230, 40}, {40, 24});
    // The two counters and the slash are separate labels, so the manager can change either number
    // alone. Right and left alignment keep the digits close to the slash as they grow.
    menu.txtCurrentCountWatchAds = ui::label(v, "txtCurrentCountWatchAds", "0", 36, {80, 44},
                                             {-5, -22}, engine::TextAlign::Right);
    ui::label(v, "Slash", "/", 36, {20, 44}, {45, -22});
    menu.txtMaxCountWatchAds =
        ui::label(v, "txtMaxCountWatchAds", "0", 36, {80, 44}, {95, -22}, engine::TextAlign::Left);
    v->setActive(false);

    // Bottom row: back, coin video, and the main action rightmost.
    roundButton(garage, "BackSceneStart", "sprites/back", {-570, -300}, &menu, 96.0f);
    engine::Button* coins = ui::button(garage, "WatchAdsGet200Coin", "", "sprites/button_yellow",
                                       {280, 100}, {-330, -300}, nullptr);
    // The argument sets this button apart from the one on the not-enough-coins card, which calls
    // the same method with 3.
    coins->bind(&menu, "WatchAdsGet200Coin", 1);
    ui::icon(&coins->gameObject(), "Video", "sprites/video", {60, 60}, {-95, 4});
    ui::label(&coins->gameObject(), "Label", "+1000", 36, {150, 50}, {10, 4});
    ui::icon(&coins->gameObject(), "Coin", "sprites/coin", {44, 44}, {100, 4});

    engine::Button* play =
        ui::button(garage, "PlayBTN", "PLAY", "sprites/button_green", {320, 120}, {450, -290});
    // Has the same size and position as PLAY, so only one of the two should be active at a time.
    engine::Button* buy =
        ui::button(garage, "BuyBTN", "", "sprites/button_yellow", {320, 120}, {450, -290}, &menu);
    buy->clearHandlers();
    buy->bind(&menu, "BuyVehicle");
    ui::label(&buy->gameObject(), "Caption", "BUY", 34, {100, 50}, {-95, 4});
    ui::icon(&buy->gameObject(), "Coin", "sprites/coin", {46, 46}, {-20, 4});
    menu.vehiclePrice = ui::label(&buy->gameObject(), "vehiclePrice", "0", 34, {150, 50}, {82, 4},
                                  engine::TextAlign::Left);
    buy->gameObject().setActive(false);

    // Purchase answers.
    GameObject* poor =
        withAnimation(ui::popup(garage, "insufficeintCoinsPanel", "NOT ENOUGH COINS", {700, 400}));
    GameObject* poorCard = ui::contentOf(poor);
    ui::label(poorCard, "Message", "Watch a video to get 1000 coins", 32, {640, 50}, {0, 50});
    engine::Button* poorClose =
        ui::button(poorCard, "Close", "LATER", "sprites/button_grey", {240, 96}, {-170, -120});
    bindPanel(poorClose, menu, "DeactivatePanel", poor);
    poorClose->bind(&menu, "CheckVehicle");
    engine::Button* poorVideo = ui::button(poorCard, "WatchAdsGet200Coin", "    +1000",
                                           "sprites/button_green", {320, 112}, {150, -120});
    // The video request is bound ahead of the closing and the check, so keep these three bindings
    // in this order.
    poorVideo->bind(&menu, "WatchAdsGet200Coin", 3);
    bindPanel(poorVideo, menu, "DeactivatePanel", poor);
    poorVideo->bind(&menu, "CheckVehicle");
    ui::icon(&poorVideo->gameObject(), "Video", "sprites/video", {60, 60}, {-110, 4});

    GameObject* bought =
        withAnimation(ui::popup(garage, "buySuccessCoinsPanel", "NEW CAR!", {640, 380}));
    GameObject* boughtCard = ui::contentOf(bought);
    ui::label(boughtCard, "Message", "It is yours. Take it for a spin!", 32, {600, 50}, {0, 40});
    engine::Button* ok =
        ui::button(boughtCard, "Close", "GREAT", "sprites/button_green", {300, 112}, {0, -110});
    bindPanel(ok, menu, "DeactivatePanel", bought);

    // These fields are how the manager reaches the screen's panels. nameMenuKeys also takes the
    // two purchase cards from here, so they must be set before it runs.
    menu.PlayBTN = &play->gameObject();
    menu.BuyBTN = &buy->gameObject();
    menu.ColorSelectionPanel = palette;
    menu.btnWatchAdsUnlockCar = v;
    menu.insufficeintCoinsPanel = poor;
    menu.buySuccessCoinsPanel = bought;
    menu.MainMenuCar = garage;
    garage->setActive(false);
    return garage;
}

// --- settings, covers ----------------------------------------------------------------------

GameObject* buildSettingsPanel(GameObject* parent, MainMenuManager& menu) {
    // Used only when no home overlay brings a settings card of its own. It fills the same control
    // and sound image fields that the overlay would otherwise supply.
    GameObject* pop = withAnimation(ui::popup(parent, "popSetting", "SETTINGS", {820, 500}));
    GameObject* c = ui::contentOf(pop);
    ui::label(c, "Controls", "CONTROLS", 30, {700, 40}, {0, 130});
    // The op text serves both as the button's object name and as the manager method it calls, so
    // renaming one means renaming the method too.
    struct Option {
        const char* op;
        const char* image;
        const char* sprite;
        const char* label;
        engine::Ref<engine::Image>* field;
    };
    const Option options[3] = {
        {"SetButtonControls", "ButtonsControlIMG", "sprites/control_buttons", "BUTTONS",
         &menu.ButtonsControlIMG},
        {"SetSteeringControls", "SteeringControlsIMG", "sprites/control_wheel", "WHEEL",
         &menu.SteeringControlsIMG},
        {"SettiltControls", "TiltControlsIMG", "sprites/control_tilt", "TILT",
         &menu.TiltControlsIMG},
    };
    for (int i = 0; i < 3; ++i) {
        // Options stand at x = -260, -85 and 90, which leaves the place at 290 for the sound
        // button.
        const float x = -260.0f + i * 175.0f;
        GameObject* b = ui::element(c, options[i].op, {150, 150}, {x, 20});
        // The button's own image is fully transparent; what the player sees is the icon laid over
        // it, which the manager also receives through the option's field.
        b->addComponent<engine::Image>()->color = {0, 0, 0, 0};
        b->addComponent<engine::Button>()->bind(&menu, options[i].op);
        engine::Image* img = ui::icon(b, options[i].image, options[i].sprite, {140, 140}, {0, 0});
        *options[i].field = img;
        ui::label(c, std::string("Label") + options[i].image, options[i].label, 24, {160, 30},
                  {x, -72});
    }
    GameObject* sound = ui::element(c, "ControlSound", {130, 130}, {290, 20});
    sound->addComponent<engine::Image>()->color = {0, 0, 0, 0};
    sound->addComponent<engine::Button>()->bind(&menu, "ControlSound");
    // The on and off icons fill the same spot and the manager holds each of them, so that one can
    // be shown and the other hidden.
    menu.ImgSoundOn =
        &ui::icon(sound, "ImgSoundOn", "sprites/sound_on", {124, 124}, {0, 0})->gameObject();
    menu.ImgSoundOff =
        &ui::icon(sound, "ImgSoundOff", "sprites/sound_off", {124, 124}, {0, 0})->gameObject();
    ui::label(c, "LabelSound", "SOUND", 24, {160, 30}, {290, -72});
    engine::Button* close =
        ui::button(c, "Close", "DONE", "sprites/button_green", {300, 110}, {0, -180});
    // Closing goes through the popup's own animation component instead of the manager. This needs
    // an AnimationPopup on the popup object.
    close->bind(pop->getComponent<AnimationPopup>(), "HintAnimated");
    // Return and Back both press DONE, so either key leaves the card.
    ui::keys(pop, close, close);
    return pop;
}

// Puts the loading cover and the quit question on a canvas of their own, with a sorting order of
// 100 so that they draw above the menu's canvas. The manager gets both panels.
GameObject* buildMenuCovers(engine::Scene& scene, MainMenuManager& menu) {
    GameObject* top = scene.createObject("MenuTopCanvas");
    top->addComponent<engine::Canvas>()->sortingOrder = 100;
    top->addComponent<engine::RectTransform>()->stretch();

    GameObject* loading = ui::frame(top, "LoadingPanel");
    auto* cover = loading->addComponent<engine::Image>();
    // Alpha is 1, so the cover hides everything behind it while it is up.
    cover->color = {0.07f, 0.09f, 0.16f, 1.0f};
    ui::label(loading, "Title", "LOADING...", 64, {700, 90}, {0, 20})->color = ui::kTitleColor;
    ui::label(loading, "Hint", "Buckle up!", 30, {700, 50}, {0, -50});
    loading->setActive(false);

    GameObject* exit = withAnimation(ui::popup(top, "ExitPanel", "QUIT THE GAME?", {680, 380}));
    GameObject* c = ui::contentOf(exit);
    ui::label(c, "Message", "Your progress is saved.", 30, {600, 50}, {0, 40});
    // The two answers are named after the manager methods they stand for, and the manager is
    // passed as their owner, so no separate binding follows.
    ui::button(c, "ExitNoClick", "NO", "sprites/button_grey", {240, 96}, {-170, -110}, &menu);
    ui::button(c, "ExitYesClick", "QUIT", "sprites/button_red", {300, 112}, {150, -110}, &menu);

    menu.LoadingPanel = loading;
    menu.ExitPanel = exit;
    return top;
}

// --- the whole menu --------------------------------------------------------------------------

namespace {

// What Return (nothing focused) and the Back key press on each screen and card. The screens let
// the focus reach the bar above them; the home page has no way back, so Back asks to quit there.
void nameMenuKeys(const MainMenuParts& parts, MainMenuManager& menu) {
    // Runs after the screens and cards exist, because buttons are looked up by their path below
    // each panel. In these calls the second argument is the button for Return and the third the
    // one for Back.
    ui::screenKeys(parts.mainMenuPanel, ui::buttonAt(parts.mainMenuPanel, "ShowGarage"), nullptr);
    ui::screenKeys(parts.garage, ui::buttonAt(parts.garage, "PlayBTN"),
                   ui::buttonAt(parts.garage, "BackSceneStart"));
    // There is no single obvious choice among the modes, so Return has no button here; the same
    // holds for the level lists.
    ui::screenKeys(parts.modeSelection, nullptr,
                   ui::buttonAt(parts.modeSelection, "BackSceneMenu"));
    for (GameObject* list : parts.levelLists)
        ui::screenKeys(list, nullptr, ui::buttonAt(list, "Card/Back"));
    // The cards' safe ways out; their green buttons are videos.
    for (const char* page : {"Content/PageDerby/Close", "Content/PageRace/Close"}) {
        // The unlock card has a derby page and a race page, each with its own Close button, so
        // both are registered on the same card.
        engine::Button* later = ui::buttonAt(parts.popUnlockMode, page);
        ui::keys(parts.popUnlockMode, later, later);
    }
    // These two cards are not in the parts record and are reached through the manager, where
    // buildGarageView stored them.
    for (GameObject* card : {menu.insufficeintCoinsPanel.get(), menu.buySuccessCoinsPanel.get()}) {
        engine::Button* close = ui::buttonAt(card, "Content/Close");
        ui::keys(card, close, close);
    }
    // Both keys answer NO, so the game is not quit by a stray Return or Back; QUIT has to be
    // chosen itself.
    engine::Button* no = ui::buttonAt(parts.exitPanel, "Content/ExitNoClick");
    ui::keys(parts.exitPanel, no, no);
}

}  // namespace

// Assembles the whole menu and returns its pieces. The order matters: the manager comes first
// because every builder writes to it, and the panels come before the bindings that name them.
// Without a canvas it creates a stretched one of its own; without cars in the options it uses the
// default set.
MainMenuParts buildMainMenuParts(engine::Scene& scene, GameObject* canvas,
                                 const MainMenuOptions& options) {
    MainMenuParts parts;
    if (!canvas) {
        canvas = scene.createObject("Canvas");
        canvas->addComponent<engine::Canvas>();
        canvas->addComponent<engine::RectTransform>()->stretch();
    }
    GameObject* host = scene.createObject("MainMenuManager");
    auto* menu = host->addComponent<MainMenuManager>();
    parts.menu = menu;

    std::vector<GarageCar> cars = options.cars.empty() ? defaultGarageCars() : options.cars;
    // Three parallel lists, one entry per car in each. A car must be added to all three at once,
    // or models, prices and paints no longer match by index.
    for (const GarageCar& c : cars) {
        menu->PlayerVehicles.push_back(c.model);
        menu->CarUnlockingPoints.push_back(c.price);
        menu->CarsMAterial.push_back(c.paint);
    }

    parts.stage = buildGarageStage(scene, *menu, options.cameraOrbitRate);
    // Valid only after buildGarageStage, which sets CameraScript.
    parts.camera = menu->CameraScript.get();

    GameObject* root = ui::frame(canvas, "MainMenu");
    parts.root = root;
    parts.mainMenuPanel = buildHomePanel(root, *menu);
    // Takes the same cars vector that filled the manager's lists, so tile i and list entry i are
    // the same car.
    parts.garage = buildGarageView(root, *menu, cars);

    // The lock handler has to exist before the mode chooser, which takes it by reference.
    GameObject* locksObj = scene.createObject("ModesLocksHandler");
    parts.locks = locksObj->addComponent<ModesLocksHandler>();
    parts.modeSelection = buildModeChooser(root, *menu, *parts.locks);
    // Read back from the manager after the chooser is built; nameMenuKeys later needs this card to
    // find its Close buttons.
    parts.popUnlockMode = menu->PopUnlockMode.get();
    // Fixed order: stunts at 0, races at 1, derbies at 2. Each list gets its level count from the
    // options.
    parts.levelLists[0] =
        buildLevelList(root, *menu, ModeLevel::StuntMode, options.countLevelStunts);
    parts.levelLists[1] = buildLevelList(root, *menu, ModeLevel::RaceMode, options.countLevelRace);
    parts.levelLists[2] =
        buildLevelList(root, *menu, ModeLevel::DerbyMode, options.countLevelDerby);

    GameObject* menuCtl = scene.createObject("MenuController");
    parts.menuController = menuCtl->addComponent<MenuController>();

    // With an overlay the settings images, the bar and the dialogs are taken from it, so no second
    // settings card is made. Without one, the local settings card fills the control and sound
    // images, and the overlay's other fields are not set here.
    if (const HomeOverlay* home = options.home) {
        menu->upperPanel = home->upperPanel;
        menu->privacyPolicy = home->privacyPolicy;
        menu->thanksGiving = home->thanksGiving;
        menu->uiLogin7Day = home->uiLogin7Day;
        menu->button7Day = home->button7Day;
        menu->ButtonsControlIMG = home->ButtonsControlIMG;
        menu->SteeringControlsIMG = home->SteeringControlsIMG;
        menu->TiltControlsIMG = home->TiltControlsIMG;
        menu->ImgSoundOn = home->ImgSoundOn;
        menu->ImgSoundOff = home->ImgSoundOff;
        parts.menuController->popUpgradeGirl = home->popGirl;
        parts.popSetting = home->popSetting;
    } else {
        parts.popSetting = buildSettingsPanel(root, *menu);
    }

    GameObject* audio = scene.createObject("MenuAudio");
    // Only the music is created as music, so it loops and starts by itself; the two clicks wait
    // until they are played.
    menu->BackGroundMusic = sound(audio, "BackGroundMusic", "music_menu", true);
    menu->ButtonClickSound = sound(audio, "ButtonClickSound", "click", false);
    menu->ButtonBackSound = sound(audio, "ButtonBackSound", "back", false);

    GameObject* covers = buildMenuCovers(scene, *menu);
    (void)covers;
    // The covers' panels are picked up from the manager, so these two lines must follow
    // buildMenuCovers.
    parts.loadingPanel = menu->LoadingPanel.get();
    parts.exitPanel = menu->ExitPanel.get();

    // Moves between the screens: home → garage → mode chooser → a level list, and back.
    GameObject* home = parts.mainMenuPanel;
    GameObject* garage = parts.garage;
    GameObject* modes = parts.modeSelection;
    // The button is found by name and used without a null check, so "ShowGarage" must match the
    // name in buildHomePanel. The same goes for the other lookups below.
    auto* toGarage = home->findChild("ShowGarage")->getComponent<engine::Button>();
    toGarage->bind(menu, "playButtonSound");
    bindPanel(toGarage, *menu, "DeactivatePanel", home);
    bindPanel(toGarage, *menu, "ActivatePanel", garage);
    // The camera is enabled when entering the garage from home; both PLAY and the garage's back
    // button disable it again on the way out.
    toGarage->bind(menu, "EnableCameraScript");
    toGarage->bind(menu, "SetupListCar");

    auto* play = garage->findChild("PlayBTN")->getComponent<engine::Button>();
    // The car is selected before the garage panel is closed and the mode chooser opened, so the
    // choice is made by the time a mode is picked.
    play->bind(menu, "SelectCar");
    play->bind(menu, "playButtonSound");
    play->bind(menu, "DisableCameraScript");
    bindPanel(play, *menu, "DeactivatePanel", garage);
    bindPanel(play, *menu, "ActivatePanel", modes);

    auto* garageBack = garage->findChild("BackSceneStart")->getComponent<engine::Button>();
    garageBack->bind(menu, "DisableCameraScript");
    bindPanel(garageBack, *menu, "DeactivatePanel", garage);
    bindPanel(garageBack, *menu, "ActivatePanel", home);

    // Leads back to the garage rather than to the home page, one step at a time.
    auto* modesBack = modes->findChild("BackSceneMenu")->getComponent<engine::Button>();
    bindPanel(modesBack, *menu, "DeactivatePanel", modes);
    bindPanel(modesBack, *menu, "ActivatePanel", garage);

    // Every level list returns to the same mode chooser, so one loop covers all of them.
    for (GameObject* list : parts.levelLists)
        bindPanel(list->findChild("Card/Back")->getComponent<engine::Button>(), *menu,
                  "ActivatePanel", modes);
    // Comes last because it looks up buttons on all the panels built above, including the quit
    // card.
    nameMenuKeys(parts, *menu);
    return parts;
}

}  // namespace menu
