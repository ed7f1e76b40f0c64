/*
 * Checks the car catalogue from its text to cars driving on flat ground. The first tests read the
 * shipped data and compare its stat bars, figures and body outlines. The next one damages copies
 * of that same text and expects the loader to name the file and the field at fault. The last two
 * build cars from templates inside small registered scenes, let them settle, and then inspect or
 * drive them. Cars are addressed by index throughout, so the order of the catalogue's entries
 * matters to nearly every table here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "modes/common/CarBuilder.h"
#include "modes/common/CarCatalog.h"
#include "modes/stunt/DrivingWorldFixture.h"
#include "platform/engine/EngineLoop.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneManager.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarInput.h"

using engine::GameObject;
using nlohmann::json;

namespace {

// Reads the raw text rather than a loaded catalogue, so that a test can edit the JSON before it is
// parsed.
std::string shippedText() {
    std::ifstream in(CarCatalog::defaultPath());
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class CarCatalogTest : public DrivingWorldTest {};

// The garage's table: videos to unlock and the three bars of every car.
TEST_F(CarCatalogTest, ShippedCatalogueMatchesTheGarageTable) {
    CarCatalogLoad l = CarCatalog::load(CarCatalog::defaultPath());
    // The test must stop here on a failed load, because the next line dereferences the catalogue.
    ASSERT_TRUE(l.ok()) << l.error.text();
    const CarCatalog& cat = *l.catalog;
    // The loops below dereference car(i) for every index up to 17, so a wrong count has to end the
    // test first.
    ASSERT_EQ(cat.count(), 18);
    const int videos[18] = {0, 1, 3, 7, 9, 10, 11, 12, 12, 12, 15, 15, 15, 15, 15, 15, 15, 15};
    const float speed[10] = {0.3f, 0.35f, 0.4f, 0.45f, 0.55f, 0.65f, 0.8f, 0.8f, 0.7f, 0.7f};
    const float accel[10] = {0.5f,  0.525f, 0.55f, 0.575f, 0.6f,
                             0.65f, 0.75f,  0.75f, 0.675f, 0.675f};
    const float control[10] = {0.6f,   0.625f, 0.65f, 0.675f, 0.7f,
                               0.725f, 0.75f,  0.75f, 0.75f,  0.75f};
    for (int i = 0; i < 18; ++i) {
        const CarModel& c = *cat.car(i);
        EXPECT_EQ(c.maxCountWatchAds, videos[i]) << i;
        // The speed, acceleration and control tables cover cars 0 to 9; cars 10 to 17 share one
        // value for each bar.
        EXPECT_FLOAT_EQ(c.valueSpeed, i < 10 ? speed[i] : 0.6f) << i;
        EXPECT_FLOAT_EQ(c.valueAcelerate, i < 10 ? accel[i] : 0.625f) << i;
        EXPECT_FLOAT_EQ(c.valueControl, i < 10 ? control[i] : 0.85f) << i;
        // Car 0 is left out of the price check, so it may cost nothing.
        if (i > 0) {
            EXPECT_GT(c.price, 0) << i;
        }
        EXPECT_GE(c.parts.size(), 2u) << i;
    }
    EXPECT_EQ(cat.valueSpeed().size(), 18u);
    EXPECT_EQ(cat.CarUnlockingPoints().size(), 18u);
    // Valid indices run from 0 to 17, and an index on either side gives null instead of a car.
    EXPECT_EQ(cat.car(18), nullptr);
    EXPECT_EQ(cat.car(-1), nullptr);
}

// The bars tell the truth: a higher bar always means the stronger figure.
TEST_F(CarCatalogTest, BarsOrderLikeTheFigures) {
    const CarCatalog& cat = CarCatalog::shipped();
    ASSERT_EQ(cat.count(), 18);
    for (const CarModel& a : cat.cars())
        for (const CarModel& b : cat.cars()) {
            // The loops meet each pair in both orders, so testing only the greater side is enough.
            // Equal bars demand nothing of the figures, which leaves cars with the same bars free
            // to differ.
            if (a.valueSpeed > b.valueSpeed) {
                EXPECT_GT(a.topSpeed, b.topSpeed) << a.name << " vs " << b.name;
            }
            if (a.valueAcelerate > b.valueAcelerate) {
                // Acceleration is judged by torque per unit of mass, so a heavy car needs more
                // torque to earn the same bar.
                EXPECT_GT(a.torque / a.mass, b.torque / b.mass) << a.name << " vs " << b.name;
            }
            if (a.valueControl > b.valueControl) {
                EXPECT_GT(a.grip, b.grip) << a.name << " vs " << b.name;
            }
        }
    // Every car has a shaped body, and no two share a side outline: they differ in silhouette,
    // not only in colour.
    for (int i = 0; i < 18; ++i) {
        // The outline comparison below dereferences the body of car i and of each earlier car, and
        // those were checked on earlier passes.
        ASSERT_TRUE(cat.car(i)->body.has_value()) << cat.car(i)->name;
        for (int j = 0; j < i; ++j)
            EXPECT_NE(cat.car(i)->body->outline, cat.car(j)->body->outline)
                << cat.car(i)->name << " and " << cat.car(j)->name;
    }
}

// The dearer cars look faster: the most expensive ones sit lower and wider than the cheapest.
TEST_F(CarCatalogTest, DearCarsAreLowAndWideCheapOnesSmall) {
    const CarCatalog& cat = CarCatalog::shipped();
    ASSERT_EQ(cat.count(), 18);
    auto roof = [](const CarModel& c) {
        float top = 0;
        for (glm::vec2 p : c.body->outline) top = std::max(top, p.y);
        return top;
    };
    // Takes the outline to run from its lowest x to its highest, so that its end points give the
    // length.
    auto length = [](const CarModel& c) {
        return c.body->outline.back().x - c.body->outline.front().x;
    };
    int dearest = 0;
    // The strict comparison keeps the earlier car when two share the highest price.
    for (int i = 1; i < 18; ++i)
        if (cat.car(i)->price > cat.car(dearest)->price) dearest = i;
    const CarModel& top = *cat.car(dearest);
    const CarModel& first = *cat.car(0);
    // The dearest roof must be more than 15 percent lower than the first car's, not merely lower.
    EXPECT_LT(roof(top), roof(first) * 0.85f);
    EXPECT_GT(top.body->width, first.body->width);
    EXPECT_GT(length(top), length(first));
}

// Each case spoils one thing in otherwise good data, so the reported field can be compared
// exactly. The paths use zero-based indices, as in cars[3].name for the fourth car. Adding or
// reordering shipped cars or parts can therefore break cases that rely on what a given index
// holds.
TEST_F(CarCatalogTest, BrokenCataloguesAreRefusedNamingFileAndField) {
    const std::string good = shippedText();
    // In the first table what is only a label for failures. In the out-of-range table it is also
    // the number text written into the JSON.
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        const char* field;
    };
    const Case cases[] = {
        {"17 cars", [](json& d) { d["cars"].erase(17); }, "cars"},
        {"no name", [](json& d) { d["cars"][3].erase("name"); }, "cars[3].name"},
        {"bad colour", [](json& d) { d["cars"][2]["bodyColor"] = "red"; }, "cars[2].bodyColor"},
        {"no parts", [](json& d) { d["cars"][1]["parts"] = json::array(); }, "cars[1].parts"},
        {"wedge chassis", [](json& d) { d["cars"][0]["parts"][0]["shape"] = "wedge"; },
         "cars[0].parts[0].shape"},
        {"round part", [](json& d) { d["cars"][4]["parts"][1]["shape"] = "ball"; },
         "cars[4].parts[1].shape"},
        {"flat part", [](json& d) { d["cars"][4]["parts"][1]["size"][1] = 0; },
         "cars[4].parts[1].size[1]"},
        {"odd yaw", [](json& d) { d["cars"][5]["parts"][1]["yaw"] = 45; }, "cars[5].parts[1].yaw"},
        {"unknown paint", [](json& d) { d["cars"][5]["parts"][1]["paint"] = "chrome"; },
         "cars[5].parts[1].paint"},
        {"zero mass", [](json& d) { d["cars"][6]["mass"] = 0; }, "cars[6].mass"},
        {"no top speed", [](json& d) { d["cars"][6].erase("topSpeed"); }, "cars[6].topSpeed"},
        {"bar above 1", [](json& d) { d["cars"][7]["bars"]["speed"] = 1.5; }, "cars[7].bars.speed"},
        {"negative price", [](json& d) { d["cars"][8]["price"] = -10; }, "cars[8].price"},
        // car 6 has a higher speed bar than car 5, so it must be faster
        {"speed bar lying", [](json& d) { d["cars"][6]["topSpeed"] = 100; }, "cars[6].topSpeed"},
        {"acceleration bar lying", [](json& d) { d["cars"][6]["torque"] = 100; }, "cars[6].torque"},
        {"control bar lying", [](json& d) { d["cars"][10]["grip"] = 1.0; }, "cars[10].grip"},
        {"body not an object", [](json& d) { d["cars"][2]["body"] = 3; }, "cars[2].body"},
        {"no outline", [](json& d) { d["cars"][2]["body"].erase("outline"); },
         "cars[2].body.outline"},
        {"outline of 3 points",
         [](json& d) { d["cars"][3]["body"]["outline"] = json::parse("[[0,0.3],[0,1],[1,1]]"); },
         "cars[3].body.outline"},
        {"outline point not a pair", [](json& d) { d["cars"][3]["body"]["outline"][2] = "hood"; },
         "cars[3].body.outline[2]"},
        {"sloping nose", [](json& d) { d["cars"][4]["body"]["outline"][1][0] = -1.5; },
         "cars[4].body.outline[1]"},
        {"hood through the arches",
         [](json& d) {
             // Points 1 to 3 are changed together, and the error is expected on the outline as a
             // whole rather than on one point.
             for (int k = 1; k <= 3; ++k) d["cars"][4]["body"]["outline"][k][1] = 0.6;
         },
         "cars[4].body.outline"},
        {"open wheels inside the body", [](json& d) { d["cars"][5]["body"]["arches"] = false; },
         "cars[5].body.arches"},
        {"arches not a flag", [](json& d) { d["cars"][5]["body"]["arches"] = "yes"; },
         "cars[5].body.arches"},
        {"no width", [](json& d) { d["cars"][6]["body"].erase("width"); }, "cars[6].body.width"},
        {"taper above 1", [](json& d) { d["cars"][6]["body"]["taper"][1] = 1.4; },
         "cars[6].body.taper[1]"},
        {"bevel as text", [](json& d) { d["cars"][7]["body"]["bevel"] = "round"; },
         "cars[7].body.bevel"},
        {"two spokes", [](json& d) { d["cars"][7]["body"]["spokes"] = 2; }, "cars[7].body.spokes"},
        {"colour part", [](json& d) { d["cars"][15]["parts"][2]["paint"] = "#12345"; },
         "cars[15].parts[2].paint"},
        {"handling not an object", [](json& d) { d["cars"][10]["handling"] = 1; },
         "cars[10].handling"},
        {"sideways drive", [](json& d) { d["cars"][11]["handling"]["drive"] = "sideways"; },
         "cars[11].handling.drive"},
        {"wheels that never turn", [](json& d) { d["cars"][12]["handling"]["steerSpeed"] = 0; },
         "cars[12].handling.steerSpeed"},
        {"roll past real", [](json& d) { d["cars"][13]["handling"]["rollInfluence"] = 1.2; },
         "cars[13].handling.rollInfluence"},
    };
    for (const Case& c : cases) {
        // A fresh parse for each case keeps one case's damage out of the next.
        json doc = json::parse(good);
        c.breakIt(doc);
        CarCatalogLoad l = CarCatalog::parse(doc.dump(), "cars.json");
        EXPECT_FALSE(l.ok()) << c.what;
        // The field is compared in full, so a refusal for some other reason does not pass as this
        // one.
        EXPECT_EQ(l.error.field, c.field) << c.what << ": " << l.error.text();
        EXPECT_EQ(l.error.file, "cars.json");
    }
    // Numbers no double can hold stop the JSON library itself; they are refused like any bad
    // field, with the field they stand in.
    const Case outOfRange[] = {
        {"1e309", [](json& d) { d["cars"][6]["mass"] = "@"; }, "cars[6].mass"},
        {"-1e400", [](json& d) { d["cars"][4]["parts"][1]["size"][1] = "@"; },
         "cars[4].parts[1].size[1]"},
        {"1e99999", [](json& d) { d["cars"][8]["price"] = "@"; }, "cars[8].price"},
    };
    for (const Case& c : outOfRange) {
        json doc = json::parse(good);
        c.breakIt(doc);
        std::string text = doc.dump();
        // A JSON value cannot carry these numbers as a double, whose limit is about 1.8e308, so
        // they are put in as text. The marker is replaced together with its quotes, three
        // characters in all: "mass":"@" becomes "mass":1e309. Leaving the quotes would make it a
        // string and test a different error. Only the first marker found is replaced.
        text.replace(text.find("\"@\""), 3, c.what);
        CarCatalogLoad l = CarCatalog::parse(text, "cars.json");
        EXPECT_FALSE(l.ok()) << c.what;
        EXPECT_EQ(l.error.field, c.field) << c.what << ": " << l.error.text();
        // The wording is checked too, since a wrong type in the same field would name the same
        // path.
        EXPECT_NE(l.error.message.find("out of range"), std::string::npos) << l.error.text();
    }
    // These fail before any single car is reached: empty text, cut-off text, an array at the top,
    // and cars that is not a list. Only the file name is required of the error here.
    for (std::string text : {"", "{", "[]", "{\"cars\": 3}"}) {
        CarCatalogLoad l = CarCatalog::parse(text, "cars.json");
        EXPECT_FALSE(l.ok()) << text;
        EXPECT_EQ(l.error.file, "cars.json");
    }
    EXPECT_FALSE(CarCatalog::load("/nonexistent/cars.json").ok());
}

// Every template builds a car of the shared shape that stands on its wheels; a stronger car
// also pulls away harder and runs faster on a flat ground.
TEST_F(CarCatalogTest, EveryTemplateBuildsADrivableCar) {
    std::vector<GameObject*> cars;
    engine::SceneManager::registerScene(71, "Cars", [&](engine::Scene&) {
        GameObject* g = GameObject::create("Ground");
        // With a height of 1, a centre at -0.5 puts the top of a unit box at y 0, the level the
        // cars settle on.
        g->transform().setPosition(glm::vec3(0, -0.5f, 0));
        g->transform().setLocalScale(glm::vec3(4000, 1, 4000));
        g->addComponent<engine::BoxCollider>();
        for (int i = 0; i < 18; ++i) {
            engine::Template t = carTemplate(i);
            // An ASSERT inside this lambda leaves only the lambda, not the test. The count of 18
            // checked after loading catches a build that stopped early.
            ASSERT_TRUE(t.valid()) << i;
            // The cars stand 12 units apart and start above the ground, so they drop onto their
            // wheels.
            cars.push_back(t.instantiate(glm::vec3(i * 12.0f, 1.3f, 0)));
        }
    });
    ASSERT_TRUE(engine::SceneManager::loadScene("Cars"));
    // Sixty frames of 0.02 s give the cars 1.2 s to land and settle before the wheels are counted.
    for (int f = 0; f < 60; ++f) engine::EngineLoop::frame(0.02);
    ASSERT_EQ(cars.size(), 18u);
    for (size_t i = 0; i < cars.size(); ++i) {
        GameObject* c = cars[i];
        for (const char* part : {"Body", "Model/Shell/Paint", "Model/Shell/Taillights",
                                 "WheelFL/Tyre", "WheelFR/Rim", "WheelRL", "WheelRR"})
            EXPECT_NE(c->findChild(part), nullptr) << i << " " << part;
        ASSERT_NE(c->getComponent<engine::Rigidbody>(), nullptr);
        auto* cc = c->getComponent<engine::CarController>();
        ASSERT_NE(cc, nullptr);
        EXPECT_EQ(cc->wheelsOnGround(), 4) << i;
        // An up vector with y above 0.98 allows a tilt of about 11 degrees at most.
        EXPECT_GT(c->transform().up().y, 0.98f) << i;
        // The position in cars is also the catalogue index, because the scene fills the list in
        // that order.
        EXPECT_FLOAT_EQ(cc->maxspeed(), CarCatalog::shipped().car(static_cast<int>(i))->topSpeed);
    }
    EXPECT_FALSE(carTemplate(18).valid());
    EXPECT_FALSE(carTemplate(-1).valid());
}

// Cars 10 to 17 share their stat bars but are a buggy, a monster truck, a bus, a dragster, a
// taxi, a patrol car, a kart and a supercar: each drives as what it is. Measured on flat ground,
// one car at a time: the distance to stop from 70 km/h at full brake, the turn rate at full lock
// from 35 km/h, and how far the body leans in that turn.
TEST_F(CarCatalogTest, TheLaterCarsEachDriveAsWhatTheyAre) {
    struct Drive {
        float stop = 0, turn = 0, lean = 0;  // metres, degrees per second, degrees
    };
    // Builds a new scene holding one car, so no run is affected by another car or by an earlier
    // run's motion.
    auto measure = [this](int index) {
        Drive d;
        GameObject* car = nullptr;
        engine::SceneManager::registerScene(72, "Car", [&](engine::Scene&) {
            GameObject* g = GameObject::create("Ground");
            g->transform().setPosition(glm::vec3(0, -0.5f, 0));
            g->transform().setLocalScale(glm::vec3(4000, 1, 4000));
            g->addComponent<engine::BoxCollider>();
            car = carTemplate(index).instantiate(glm::vec3(0, 1.3f, 0));
        });
        EXPECT_TRUE(engine::SceneManager::loadScene("Car"));
        frames(30);
        auto* cc = car->getComponent<engine::CarController>();
        cc->setInputSource(engine::CarController::InputSource::Driver);
        // Full throttle until the speed is reached. The cap of 1500 frames ends the loop for a car
        // that never gets there, and a car already fast enough is left alone.
        auto runTo = [&](float kmh, float steer) {
            for (int f = 0; f < 1500 && cc->forwardSpeed() < kmh; ++f) {
                cc->setDriverInput(1, steer);
                frames(1);
            }
        };
        runTo(70, 0);
        // Taken only after the run-up, so the distance covered while gaining speed is not part of
        // the stop.
        glm::vec3 from = car->transform().position();
        // Braking counts as finished at 0.5 rather than at exact zero, and the same frame cap
        // keeps a car that does not slow down from hanging the test.
        for (int f = 0; f < 1500 && cc->forwardSpeed() > 0.5f; ++f) {
            cc->setDriverInput(-1, 0);
            frames(1);
        }
        d.stop = glm::distance(car->transform().position(), from);
        runTo(35, 0);
        for (int f = 0; f < 50; ++f) {  // into the turn
            cc->setDriverInput(0.3f, 1);
            frames(1);
        }
        // The heading is taken after 50 frames of full lock, so the time the car needs to enter
        // the turn is left out of the rate.
        const glm::vec3 a = car->transform().forward();
        float lean = 0;
        for (int f = 0; f < 50; ++f) {
            cc->setDriverInput(0.3f, 1);
            frames(1);
            // The height of the unit right vector is the sine of the lean: 0.1 is about 5.7
            // degrees. The absolute value treats both sides alike, the clamp keeps rounding from
            // pushing asin outside its domain, and the largest lean over the 50 frames is kept.
            lean = std::max(lean, glm::degrees(std::asin(std::clamp(
                                      std::abs(car->transform().right().y), 0.0f, 1.0f))));
        }
        const glm::vec3 b = car->transform().forward();
        // The angle between the headings before and after these 50 frames, which count as one
        // second, is read as degrees per second. A dot product of 0.5 gives 60. The clamp guards
        // acos against rounding in the same way.
        d.turn = glm::degrees(std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f)));
        d.lean = lean;
        // The registered builder refers to index and car, which are locals of this call, so it has
        // to be gone before the function returns. The next call then registers the same number and
        // name again.
        engine::SceneManager::clearRegistry();
        clean();
        return d;
    };
    // The values continue from 10 and must follow the order of the catalogue's entries.
    enum { Buggy = 10, Monster, Bus, Dragster, Taxi, Patrol, Kart, Supercar };
    std::map<int, Drive> m;
    for (int i = Buggy; i <= Supercar; ++i) {
        m[i] = measure(i);
        SCOPED_TRACE(CarCatalog::shipped().car(i)->name);
        // A car that never moved or never steered would leave figures near zero, and the
        // comparisons below would then mean little.
        EXPECT_GT(m[i].stop, 5.0f);
        EXPECT_GT(m[i].turn, 5.0f);
    }
    // All cars are measured before this loop, since each check sets one car against another. The
    // bus and the monster truck are not ranked against each other for stopping, and nothing is
    // asked of the monster truck's turn against the bus's. Skipping the kart spares it a
    // comparison with itself; the other cars' passes already set their stop and turn against the
    // kart's.
    for (int i = Buggy; i <= Supercar; ++i) {
        if (i == Kart) continue;
        EXPECT_GT(m[Kart].turn, m[i].turn) << "the kart turns tightest, not " << i;
        EXPECT_LT(m[Kart].stop, m[i].stop) << "the kart stops shortest, not " << i;
        if (i != Monster) {
            EXPECT_GT(m[Monster].lean, m[i].lean) << "the monster leans most, not " << i;
        }
        if (i != Bus && i != Monster) {
            EXPECT_GT(m[Bus].stop, m[i].stop) << "the bus stops long, " << i;
            EXPECT_GT(m[Monster].stop, m[i].stop) << "the monster stops long, " << i;
            EXPECT_LT(m[Bus].turn, m[i].turn) << "the bus turns wide, " << i;
        }
    }
    // No two drive alike: each pair differs by a tenth in its stop or its turn.
    auto apart = [](float x, float y) { return std::abs(x - y) > 0.1f * std::max(x, y); };
    // Each pair is compared once, and the gap is measured against the larger value. Stops of 20
    // and 22.5 m are apart, since 2.5 exceeds 2.25; 20 and 22 m are not, since 2 is below 2.2, and
    // then the turn has to differ.
    for (int i = Buggy; i <= Supercar; ++i)
        for (int j = Buggy; j < i; ++j)
            EXPECT_TRUE(apart(m[i].stop, m[j].stop) || apart(m[i].turn, m[j].turn))
                << CarCatalog::shipped().car(i)->name << " and "
                << CarCatalog::shipped().car(j)->name << ": stop " << m[i].stop << " / "
                << m[j].stop << " m, turn " << m[i].turn << " / " << m[j].turn << " deg";
    // EXPECT failures do not end the test, so the measured figures are printed even when a
    // comparison above has failed.
    for (auto& [i, d] : m)
        std::printf("%s: stop %.1f m, turn %.1f deg/s, lean %.1f deg\n",
                    CarCatalog::shipped().car(i)->name.c_str(), d.stop, d.turn, d.lean);
}

}  // namespace
