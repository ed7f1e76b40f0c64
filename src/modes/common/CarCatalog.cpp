/*
 * Turns the car catalogue's JSON text into CarModel values and derives the physics figures from
 * them. load() reads the file and passes its text to parse(), where a CarCatalogReader walks the
 * cars one by one and then compares their stat bars. The reader's helpers return a placeholder
 * value after a fault instead of stopping, so the code checks failed() before it relies on what
 * was read. A single fault discards the whole catalogue, and the caller gets the error in its
 * place. shipped() keeps one parsed catalogue for the life of the program.
 */
#include "modes/common/CarCatalog.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>

#include "modes/common/JsonReader.h"
#include "platform/engine/DataDir.h"
#include "platform/engine/Log.h"

using nlohmann::json;

// Reads the catalogue, keeping the first fault and the path of the field it is in.
struct CarCatalogReader : JsonReader {
    // Returns the number under `key`, or 0 after a fault. The 0 is only a placeholder, since a
    // failed read discards the catalogue. With `openLow` the lower bound itself is refused too: a
    // top speed of 0 fails, while a bar of 0 passes.
    float numberIn(const json& o, const std::string& path, const std::string& key, float lo,
                   float hi, bool openLow = false) {
        const json* v = member(o, path, key);
        if (!v) return 0.0f;
        std::string p = at(path, key);
        if (!v->is_number()) {
            fail(p, "must be a number");
            return 0.0f;
        }
        // The range is tested on the double, before narrowing, so a value too large for a float is
        // refused here and never converted.
        double d = v->get<double>();
        if (!std::isfinite(d) || d < lo || d > hi || (openLow && d == lo)) {
            std::ostringstream m;
            m << "must be " << (openLow ? "above " : "from ") << lo
              << (openLow ? " up to " : " to ") << hi;
            fail(p, m.str());
            return 0.0f;
        }
        return static_cast<float>(d);
    }
    int integerIn(const json& o, const std::string& path, const std::string& key, int lo, int hi) {
        const json* v = member(o, path, key);
        if (!v) return 0;
        std::string p = at(path, key);
        // A number written with a fraction, even 3.0, does not count as an integer. The range is
        // tested as long long, so 5000000000 is refused here instead of being cut down to an int.
        if (!v->is_number_integer() || v->get<long long>() < lo || v->get<long long>() > hi) {
            fail(p,
                 "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
            return 0;
        }
        return static_cast<int>(v->get<long long>());
    }
    // Reads three numbers in metres, each at most 100 in magnitude. `positive` is for sizes and
    // refuses 0 and below; offsets may have either sign. A fault names the entry by its index and
    // gives back all zeros.
    glm::vec3 vec3(const json& o, const std::string& path, const std::string& key, bool positive) {
        const json* v = member(o, path, key);
        if (!v) return glm::vec3(0);
        std::string p = at(path, key);
        if (!v->is_array() || v->size() != 3) {
            fail(p, "must be a list of 3 numbers");
            return glm::vec3(0);
        }
        glm::vec3 out;
        for (size_t i = 0; i < 3; ++i) {
            const json& e = (*v)[i];
            // The type test must come first: asking the JSON library for a double from a text
            // entry would throw.
            if (!e.is_number() || !std::isfinite(e.get<double>()) ||
                std::abs(e.get<double>()) > 100.0 || (positive && !(e.get<double>() > 0.0))) {
                fail(at(p, i),
                     positive ? "must be a size above 0 (metres)" : "must be a number (metres)");
                return glm::vec3(0);
            }
            out[static_cast<int>(i)] = static_cast<float>(e.get<double>());
        }
        return out;
    }
    // An empty text in the file is refused, so an empty result can only mean that the read did not
    // succeed.
    std::string text(const json& o, const std::string& path, const std::string& key) {
        const json* v = member(o, path, key);
        if (!v) return "";
        if (!v->is_string() || v->get<std::string>().empty()) {
            fail(at(path, key), "must be a non-empty text");
            return "";
        }
        return v->get<std::string>();
    }
    glm::vec4 colour(const json& o, const std::string& path, const std::string& key) {
        std::string s = text(o, path, key);
        // Any earlier fault ends the read here with white, so a text that could not be read is not
        // reported again as a bad colour.
        if (failed()) return glm::vec4(1);
        std::optional<glm::vec4> c = hexColour(s);
        if (!c) fail(at(path, key), "must be a colour \"#rrggbb\"");
        return c.value_or(glm::vec4(1));
    }

    CarPart part(const json& o, const std::string& path) {
        CarPart p;
        std::string shape = text(o, path, "shape");
        if (shape == "box")
            p.shape = CarPart::Shape::Box;
        else if (shape == "wedge")
            p.shape = CarPart::Shape::Wedge;
        else if (!failed())
            fail(at(path, "shape"), "must be \"box\" or \"wedge\", not \"" + shape + "\"");
        p.size = vec3(o, path, "size", true);
        p.offset = vec3(o, path, "offset", false);
        // The yaw is optional and keeps its default of 0 when absent. The wide range only catches
        // absurd numbers; 90 and -180 pass it and are then refused, because a part may only face
        // forwards or backwards.
        if (member(o, path, "yaw", false)) {
            p.yaw = numberIn(o, path, "yaw", -360, 360);
            if (!failed() && p.yaw != 0.0f && p.yaw != 180.0f)
                fail(at(path, "yaw"), "must be 0 or 180");
        }
        std::string paint = text(o, path, "paint");
        // The fixed words are tried first, and anything else has to be a hex colour. Only that
        // last case fills p.colour; the words leave it at its default.
        if (paint == "body")
            p.paint = CarPart::Paint::Body;
        else if (paint == "accent")
            p.paint = CarPart::Paint::Accent;
        else if (paint == "dark")
            p.paint = CarPart::Paint::Dark;
        else if (paint == "glass")
            p.paint = CarPart::Paint::Glass;
        else if (std::optional<glm::vec4> c = hexColour(paint)) {
            p.paint = CarPart::Paint::Colour;
            p.colour = *c;
        } else if (!failed())
            fail(
                at(path, "paint"),
                "must be body, accent, dark, glass or a colour \"#rrggbb\", not \"" + paint + "\"");
        return p;
    }

    // The shaped body: a side outline and how it is lofted (see CarBodyMesh). Only the outline
    // and the width are required.
    engine::CarBodyProfile body(const json& o, const std::string& path, int& spokes) {
        // Starts from the profile's own defaults, and a key absent from the file leaves its
        // default in place. The spoke count goes out through `spokes` because it belongs to the
        // car model, not to the profile.
        engine::CarBodyProfile b;
        if (const json* outline = member(o, path, "outline")) {
            std::string op = at(path, "outline");
            if (!outline->is_array() || outline->size() < 4 || outline->size() > 40) {
                fail(op, "must be a list of 4 to 40 points [z, y]");
            } else {
                for (size_t i = 0; i < outline->size() && !failed(); ++i) {
                    const json& pt = (*outline)[i];
                    // The size is tested before the two entries are indexed, and their type before
                    // they are read as doubles; a different order could read past a short point or
                    // throw.
                    bool ok = pt.is_array() && pt.size() == 2 && pt[0].is_number() &&
                              pt[1].is_number() && std::isfinite(pt[0].get<double>()) &&
                              std::isfinite(pt[1].get<double>());
                    if (!ok) {
                        fail(at(op, i), "must be a point [z, y] of two numbers (metres)");
                        break;
                    }
                    b.outline.push_back({static_cast<float>(pt[0].get<double>()),
                                         static_cast<float>(pt[1].get<double>())});
                }
            }
        }
        b.width = numberIn(o, path, "width", 0.5f, 4);
        if (const json* taper = member(o, path, "taper", false)) {
            std::string tp = at(path, "taper");
            if (!taper->is_array() || taper->size() != 2 || !(*taper)[0].is_number() ||
                !(*taper)[1].is_number()) {
                fail(tp, "must be [front, rear], the width at each end as a fraction");
            } else {
                // Narrowed before the comparison, so 0.3 in the file equals 0.3f and is refused,
                // while 1 is accepted. The front is tested first, so when both ends are wrong the
                // front is the one named.
                b.taperFront = static_cast<float>((*taper)[0].get<double>());
                b.taperRear = static_cast<float>((*taper)[1].get<double>());
                if (!(b.taperFront > 0.3f && b.taperFront <= 1.0f))
                    fail(at(tp, 0), "must be above 0.3 and at most 1");
                else if (!(b.taperRear > 0.3f && b.taperRear <= 1.0f))
                    fail(at(tp, 1), "must be above 0.3 and at most 1");
            }
        }
        // Overwrites `v` only when the key is present, which is what keeps the defaults. Both ends
        // of the range are allowed here, unlike in the helper of the same name in handling().
        auto optional = [&](const char* key, float& v, float lo, float hi) {
            if (member(o, path, key, false)) v = numberIn(o, path, key, lo, hi);
        };
        optional("taperLength", b.taperLength, 0, 4);
        optional("bevel", b.bevel, 0.02f, 0.3f);
        optional("belt", b.belt, 0, 6);
        optional("tumblehome", b.tumblehome, 0, 1);
        optional("archClearance", b.archClearance, 0, 0.5f);
        if (const json* a = member(o, path, "arches", false)) {
            if (!a->is_boolean())
                fail(at(path, "arches"), "must be true or false");
            else
                b.arches = a->get<bool>();
        }
        if (member(o, path, "spokes", false)) spokes = integerIn(o, path, "spokes", 3, 10);
        return b;
    }

    void handling(const json& o, const std::string& path, CarModel& c) {
        if (!o.is_object()) {
            fail(path, "must be an object");
            return;
        }
        CarModel::Handling& h = c.handling;
        // Set before any entry is read, so an empty handling object also counts as the car having
        // its own.
        c.ownHandling = true;
        if (const json* d = member(o, path, "drive", false)) {
            // A value that is not text becomes an empty string, which matches none of the three
            // words and gets the same message.
            const std::string v = d->is_string() ? d->get<std::string>() : "";
            if (v != "all" && v != "front" && v != "rear") {
                fail(at(path, "drive"), "must be \"all\", \"front\" or \"rear\"");
                return;
            }
            // Each word switches off only the opposite axle: "front" gives front true and rear
            // false, "rear" the reverse, and "all" leaves both true.
            h.frontDrive = v != "rear";
            h.rearDrive = v != "front";
        }
        auto optional = [&](const char* key, float& v, float lo, float hi) {
            // The final `true` excludes the lower bound, so a value of 0 is refused for each of
            // these figures.
            if (member(o, path, key, false)) v = numberIn(o, path, key, lo, hi, true);
        };
        optional("steerSpeed", h.steerSpeed, 0, 20);
        optional("brake", h.brake, 0, 40);
        optional("suspension", h.suspension, 0, 200);
        optional("rollInfluence", h.rollInfluence, 0, 1);
        optional("downforce", h.downforce, 0, 10);
    }

    // Reads one car in a fixed order that decides which fault is reported when there are several.
    // The body comes after the wheel radius, wheel base and track because its check needs the
    // finished wheel layout.
    CarModel car(const json& o, const std::string& path) {
        CarModel c;
        c.name = text(o, path, "name");
        c.bodyColor = colour(o, path, "bodyColor");
        c.accentColor = colour(o, path, "accentColor");
        if (const json* parts = member(o, path, "parts")) {
            std::string pp = at(path, "parts");
            if (!parts->is_array() || parts->empty() || parts->size() > 12) {
                fail(pp, "must be a list of 1 to 12 parts");
            } else {
                for (size_t i = 0; i < parts->size() && !failed(); ++i)
                    c.parts.push_back(part((*parts)[i], at(pp, i)));
                // The size test above guarantees a first part, and failed() rules out a half-read
                // one. It has to be a box because CarModel::parameters() takes the physics body's
                // size from it.
                if (!failed() && c.parts[0].shape != CarPart::Shape::Box)
                    fail(pp + "[0].shape", "the first part is the chassis and must be a box");
            }
        }
        c.mass = numberIn(o, path, "mass", 100, 20000);
        c.topSpeed = numberIn(o, path, "topSpeed", 0, 500, true);
        c.maxRpm = numberIn(o, path, "maxRpm", 0, 20000, true);
        c.torque = numberIn(o, path, "torque", 0, 100000, true);
        c.grip = numberIn(o, path, "grip", 0, 6, true);
        c.steering = numberIn(o, path, "steering", 0, 60, true);
        c.wheelRadius = numberIn(o, path, "wheelRadius", 0.1f, 1.5f);
        c.wheelBase = numberIn(o, path, "wheelBase", 0.5f, 8);
        c.track = numberIn(o, path, "track", 0.5f, 4);
        if (const json* bars = member(o, path, "bars")) {
            std::string bp = at(path, "bars");
            c.valueSpeed = numberIn(*bars, bp, "speed", 0, 1);
            c.valueAcelerate = numberIn(*bars, bp, "acceleration", 0, 1);
            c.valueControl = numberIn(*bars, bp, "control", 0, 1);
        }
        if (const json* h = member(o, path, "handling", false))
            handling(*h, at(path, "handling"), c);
        c.price = integerIn(o, path, "price", 0, 100000000);
        c.maxCountWatchAds = integerIn(o, path, "videos", 0, 1000);
        if (const json* bo = member(o, path, "body", false)) {
            std::string bp = at(path, "body");
            engine::CarBodyProfile b = body(*bo, bp, c.spokes);
            // Skipped after any fault: a refused wheel figure is 0 by now, and checking the arches
            // against such wheels would mean nothing.
            if (!failed()) {
                // Built against the car's own wheels: arches round them, nothing through them.
                auto problems = engine::CarBodyMesh::check(b, c.wheelLayout());
                // Only the first problem is passed on, under the body field it concerns.
                if (!problems.empty())
                    fail(at(bp, problems.front().field), problems.front().message);
                else
                    c.body = std::move(b);
            }
        }
        return c;
    }

    // A higher bar must mean a higher figure, for every pair of cars.
    void checkBars(const std::vector<CarModel>& cars) {
        // One stat bar paired with the figure it stands for: `barOf` and `figureOf` read the two
        // from a car, and the names go into the message.
        struct Rule {
            const char* bar;
            const char* field;
            std::function<float(const CarModel&)> barOf, figureOf;
        };
        // Acceleration compares force per kilogram, so a heavy car needs more torque for the same
        // bar. With 8000 N, 1000 kg gives 8 and 1600 kg gives 5. The mass is never 0 here, as
        // car() demands at least 100.
        const Rule rules[] = {
            {"speed", "topSpeed", [](const CarModel& c) { return c.valueSpeed; },
             [](const CarModel& c) { return c.topSpeed; }},
            {"acceleration", "torque", [](const CarModel& c) { return c.valueAcelerate; },
             [](const CarModel& c) { return c.torque / c.mass; }},
            {"control", "grip", [](const CarModel& c) { return c.valueControl; },
             [](const CarModel& c) { return c.grip; }},
        };
        // Both orders of each pair are visited, so testing "higher" in one direction is enough.
        // Bars of 0.8 and 0.6 with equal grip are refused, because the figure must be strictly
        // higher; equal bars put no demand on the figures.
        for (const Rule& r : rules)
            for (size_t i = 0; i < cars.size(); ++i)
                for (size_t j = 0; j < cars.size(); ++j)
                    if (r.barOf(cars[i]) > r.barOf(cars[j]) &&
                        !(r.figureOf(cars[i]) > r.figureOf(cars[j]))) {
                        std::ostringstream m;
                        m << "car " << i << " has a higher " << r.bar << " bar than car " << j
                          << " but no higher " << r.field
                          << (std::string(r.field) == "torque" ? " per kilogram" : "");
                        // The fault is placed on the car with the higher bar, and the search ends
                        // there.
                        fail("cars[" + std::to_string(i) + "]." + r.field, m.str());
                        return;
                    }
    }
};

// Translates the catalogue's figures into the engine's parameters, deriving those the file does
// not give. Fields not assigned here keep the engine's defaults.
engine::CarParameters CarModel::parameters() const {
    engine::CarParameters p;
    p.mass = mass;
    p.maxspeed = topSpeed;
    p.maxEngineRpm = maxRpm;
    p.engineForce = torque;
    p.grip = grip;
    p.maxSteerAngle = steering;
    // The lock at high speed is 28% of the lock at rest but not under 4 degrees: 32 gives 8.96,
    // while 10 would give 2.8 and is raised to 4.
    p.highSpeedSteerAngle = std::max(4.0f, steering * 0.28f);
    p.frontWheelDrive = handling.frontDrive;
    p.rearWheelDrive = handling.rearDrive;
    p.steerSpeed = handling.steerSpeed;
    p.brakeDeceleration = handling.brake;
    p.suspensionStiffness = handling.suspension;
    p.rollInfluence = handling.rollInfluence;
    p.downforce = handling.downforce;
    p.wheelRadius = wheelRadius;
    // The width follows the radius within limits: 0.36 gives 0.288, 0.2 would give 0.16 and
    // becomes 0.22, and 0.7 would give 0.56 and becomes 0.5.
    p.wheelWidth = std::clamp(wheelRadius * 0.8f, 0.22f, 0.5f);
    p.wheelBase = wheelBase;
    p.track = track;
    // Has to come before the two heights below, which are worked out from bodySize. A model
    // without parts keeps the engine's default size. A chassis 0.6 high gives a suspensionTop of
    // -0.05.
    if (!parts.empty()) p.bodySize = parts[0].size;
    // Suspension mounts inside the chassis, centre of mass low in it: hard to tip over.
    p.suspensionTop = -p.bodySize.y * 0.5f + 0.25f;
    p.centreOfMassHeight = -0.6f * p.bodySize.y;
    return p;
}

// Goes through parameters() so that the body's arches are fitted to the same clamped wheel width
// that the physics uses.
engine::CarWheelLayout CarModel::wheelLayout() const {
    engine::CarParameters p = parameters();
    return {p.wheelBase, p.track, p.wheelRadius, p.wheelWidth};
}

std::string CarCatalogError::text() const {
    // The field part is left out when empty, so a fault reads "cars.json: cars[3].grip: ..." but a
    // file that cannot be read gives just the name and the reason.
    return file + (field.empty() ? "" : ": " + field) + ": " + message;
}

// Returns either a catalogue or an error, never both. `fileName` is used only to label the error;
// nothing is read from disk here.
CarCatalogLoad CarCatalog::parse(std::string_view jsonText, const std::string& fileName) {
    CarCatalogLoad out;
    JsonReader::Fault syntax;
    std::optional<json> doc = JsonReader::parse(jsonText, syntax);
    if (!doc) {
        out.error = {fileName, syntax.field, syntax.message};
        return out;
    }
    CarCatalogReader r;
    CarCatalog cat;
    r.guard([&] {
        // The key is looked up only in an object; for any other document `cars` stays null and the
        // next line reports the fault.
        const json* cars = doc->is_object() ? r.member(*doc, "", "cars") : nullptr;
        if (!doc->is_object()) r.fail("", "the document must be an object");
        if (cars && !r.failed()) {
            // The count must match kCarCount exactly, so 17 or 19 cars are refused before any car
            // is read.
            if (!cars->is_array() || cars->size() != static_cast<size_t>(kCarCount)) {
                r.fail("cars", "must be a list of " + std::to_string(kCarCount) + " cars");
            } else {
                for (size_t i = 0; i < cars->size() && !r.failed(); ++i)
                    cat.cars_.push_back(r.car((*cars)[i], JsonReader::at("cars", i)));
                // Runs only when all the cars were read without a fault, since placeholder zeros
                // would make the comparison meaningless.
                if (!r.failed()) r.checkBars(cat.cars_);
            }
        }
    });
    // `cat` may hold some cars by now; it is dropped with this return, so a partly read list never
    // reaches the caller.
    if (r.failed()) {
        out.error = {fileName, r.fault()->field, r.fault()->message};
        return out;
    }
    out.catalog = std::move(cat);
    return out;
}

CarCatalogLoad CarCatalog::load(const std::string& path) {
    std::string name = JsonReader::fileName(path);
    std::string why;
    std::optional<std::string> text = JsonReader::readFile(path, why);
    if (!text) {
        CarCatalogLoad out;
        // The field is empty because the fault concerns the file as a whole.
        out.error = {name, "", why};
        return out;
    }
    return parse(*text, name);
}

std::string CarCatalog::defaultPath() {
    return engine::DataDir::root() + "/cars.json";
}

const CarCatalog& CarCatalog::shipped() {
    // Initialised on the first call and kept until the program ends, so a refused file is logged
    // once and not tried again. The catalogue is then empty: count() is 0 and car() returns null
    // for every index.
    static const CarCatalog cat = [] {
        CarCatalogLoad l = load(defaultPath());
        if (!l.ok()) {
            engine::logError("cars", "{}", l.error.text());
            return CarCatalog();
        }
        return std::move(*l.catalog);
    }();
    return cat;
}

const CarModel* CarCatalog::car(int index) const {
    // The negative test has to precede the cast below, which would turn -1 into a huge index. The
    // pointer returned refers into cars_, so it is valid only as long as this catalogue is.
    if (index < 0 || index >= count()) return nullptr;
    return &cars_[static_cast<size_t>(index)];
}

// Like the four getters below, builds a new list on each call in the order of cars_, so entry i
// belongs to car(i). An empty catalogue gives an empty list.
std::vector<float> CarCatalog::valueSpeed() const {
    std::vector<float> v;
    for (const auto& c : cars_) v.push_back(c.valueSpeed);
    return v;
}
std::vector<float> CarCatalog::valueAcelerate() const {
    std::vector<float> v;
    for (const auto& c : cars_) v.push_back(c.valueAcelerate);
    return v;
}
std::vector<float> CarCatalog::valueControl() const {
    std::vector<float> v;
    for (const auto& c : cars_) v.push_back(c.valueControl);
    return v;
}
std::vector<int> CarCatalog::maxCountWatchAds() const {
    std::vector<int> v;
    for (const auto& c : cars_) v.push_back(c.maxCountWatchAds);
    return v;
}
// The points are the cars' `price` values.
std::vector<int> CarCatalog::CarUnlockingPoints() const {
    std::vector<int> v;
    for (const auto& c : cars_) v.push_back(c.price);
    return v;
}
