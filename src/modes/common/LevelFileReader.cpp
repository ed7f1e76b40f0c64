/*
 * Turns JSON values into the typed, bounded fields of a level and assembles the track, the palette
 * and the props from them. A field reader looks its key up with member(), checks type and range,
 * and returns a plain value; on a fault it records the path and returns a default instead. As the
 * first fault makes every later lookup null, fields can be read one after another, with failed()
 * tested only where a loop, an index or a further check depends on real values. Results mean
 * something only while failed() is false, and a struct being filled may be left half done.
 */
#include "modes/common/LevelFileReader.h"

#include <cmath>
#include <limits>

#include "platform/render/Sky.h"

using nlohmann::json;

// The header states the count as a plain number and does not include Sky.h; this stops the build
// when the engine's number of skies changes and kSkyCount does not follow.
static_assert(LevelFileReader::kSkyCount == engine::Sky::kCount);

namespace {

// The match is exact, so "Straight" is refused. A new piece kind needs its line here, or readTrack
// rejects it as unknown.
std::optional<TrackPieceKind> pieceKind(const std::string& s) {
    if (s == "straight") return TrackPieceKind::Straight;
    if (s == "curve") return TrackPieceKind::Curve;
    if (s == "ramp") return TrackPieceKind::Ramp;
    if (s == "kicker") return TrackPieceKind::Kicker;
    if (s == "plank") return TrackPieceKind::Plank;
    if (s == "gap") return TrackPieceKind::Gap;
    if (s == "drop") return TrackPieceKind::Drop;
    return std::nullopt;
}

std::optional<LevelPropKind> propKind(const std::string& s) {
    if (s == "rock") return LevelPropKind::Rock;
    if (s == "tree") return LevelPropKind::Tree;
    if (s == "tower") return LevelPropKind::Tower;
    if (s == "cone") return LevelPropKind::Cone;
    return std::nullopt;
}

}  // namespace

float LevelFileReader::number(const json& o, const std::string& path, const std::string& key,
                              std::optional<float> fallback) {
    // Passing a fallback is what makes a key optional: without one, a missing key is a fault and
    // the result is 0. The fallback itself skips the range check in numberValue. The other readers
    // that take an optional fallback work the same way.
    const json* v = member(o, path, key, !fallback.has_value());
    if (!v) return fallback.value_or(0.0f);
    return numberValue(*v, at(path, key));
}
float LevelFileReader::numberValue(const json& v, const std::string& path) {
    if (failed()) return 0.0f;
    if (!v.is_number()) {
        fail(path, "must be a number");
        return 0.0f;
    }
    double d = v.get<double>();
    // Checked as a double, before narrowing, so the float returned is finite and within the limit.
    if (!std::isfinite(d) || std::abs(d) > kMaxCoordinate) {
        fail(path, "must be from -100000 to 100000");
        return 0.0f;
    }
    return static_cast<float>(d);
}
float LevelFileReader::positive(const json& o, const std::string& path, const std::string& key,
                                std::optional<float> fallback) {
    float f = number(o, path, key, fallback);
    // Written as "not above 0" so that 0 itself fails. A fallback is checked too, so it must also
    // be above 0.
    if (!failed() && !(f > 0.0f)) fail(at(path, key), "must be above 0");
    return f;
}
int LevelFileReader::integer(const json& o, const std::string& path, const std::string& key, int lo,
                             int hi, std::optional<int> fallback) {
    const json* v = member(o, path, key, !fallback.has_value());
    if (!v) return fallback.value_or(0);
    // Goes by how the number is written: 3 passes, while 3.0 is stored by the JSON library as a
    // floating-point value and is refused.
    if (!v->is_number_integer()) {
        fail(at(path, key), "must be a whole number");
        return 0;
    }
    // An unsigned one past the signed range would read as a negative number.
    bool huge = v->is_number_unsigned() &&
                v->get<unsigned long long>() >
                    static_cast<unsigned long long>(std::numeric_limits<long long>::max());
    // The range test needs a signed value, so a number too big for one is replaced by 0 and
    // refused through the flag. Without it, 18446744073709551615 would turn into -1 and pass
    // wherever lo is below 0.
    long long i = huge ? 0 : v->get<long long>();
    if (huge || i < lo || i > hi) {
        fail(at(path, key), "must be " + std::to_string(lo) + " to " + std::to_string(hi));
        return 0;
    }
    return static_cast<int>(i);
}
// There is no required form: an absent key gives the fallback. Numbers such as 0 or 1 are not
// taken as booleans.
bool LevelFileReader::boolean(const json& o, const std::string& path, const std::string& key,
                              bool fallback) {
    const json* v = member(o, path, key, false);
    if (!v) return fallback;
    if (!v->is_boolean()) {
        fail(at(path, key), "must be true or false");
        return fallback;
    }
    return v->get<bool>();
}
std::string LevelFileReader::text(const json& o, const std::string& path, const std::string& key,
                                  std::optional<std::string> fallback) {
    const json* v = member(o, path, key, !fallback.has_value());
    if (!v) return fallback.value_or("");
    if (!v->is_string()) {
        fail(at(path, key), "must be a text");
        return "";
    }
    return v->get<std::string>();
}
template <int N>
glm::vec<N, float> LevelFileReader::vecValue(const json& v, const std::string& path) {
    glm::vec<N, float> out(0);
    if (failed()) return out;
    // The length must match exactly; a longer list is refused rather than cut.
    if (!v.is_array() || v.size() != N) {
        fail(path, "must be a list of " + std::to_string(N) + " numbers");
        return out;
    }
    for (int i = 0; i < N; ++i) out[i] = numberValue(v[static_cast<size_t>(i)], at(path, i));
    return out;
}
// The template bodies live in this .cpp, so other files can link only to the sizes instantiated
// here. Another N needs its own line, as it does for pointsValue and points below.
template glm::vec2 LevelFileReader::vecValue<2>(const json&, const std::string&);
template glm::vec3 LevelFileReader::vecValue<3>(const json&, const std::string&);

template <int N>
std::vector<glm::vec<N, float>> LevelFileReader::pointsValue(const json& v, const std::string& path,
                                                             size_t atLeast, size_t most) {
    std::vector<glm::vec<N, float>> out;
    const json* l = listValue(v, path, most);
    if (!l) return out;
    // The limit on entries has been checked before this loop starts. An entry that fails is still
    // appended, with zeros in the places that could not be read, and then the loop ends; the
    // atLeast test is skipped so that a short list is not blamed for it.
    for (size_t i = 0; i < l->size() && !failed(); ++i)
        out.push_back(vecValue<N>((*l)[i], at(path, i)));
    if (!failed() && out.size() < atLeast)
        fail(path, "must hold at least " + std::to_string(atLeast) + " point" +
                       (atLeast == 1 ? "" : "s"));
    return out;
}

template <int N>
std::vector<glm::vec<N, float>> LevelFileReader::points(const json& o, const std::string& path,
                                                        const std::string& key, size_t atLeast,
                                                        size_t most) {
    // The key is required even when atLeast is 0: an empty list may pass, a missing one does not.
    const json* v = member(o, path, key, true);
    if (!v) return {};
    return pointsValue<N>(*v, at(path, key), atLeast, most);
}

template std::vector<glm::vec2> LevelFileReader::pointsValue<2>(const json&, const std::string&,
                                                                size_t, size_t);
template std::vector<glm::vec3> LevelFileReader::pointsValue<3>(const json&, const std::string&,
                                                                size_t, size_t);
template std::vector<glm::vec2> LevelFileReader::points<2>(const json&, const std::string&,
                                                           const std::string&, size_t, size_t);
template std::vector<glm::vec3> LevelFileReader::points<3>(const json&, const std::string&,
                                                           const std::string&, size_t, size_t);

glm::vec3 LevelFileReader::vec3(const json& o, const std::string& path, const std::string& key,
                                std::optional<glm::vec3> fallback) {
    const json* v = member(o, path, key, !fallback.has_value());
    if (!v) return fallback.value_or(glm::vec3(0));
    return vec3Value(*v, at(path, key));
}
LevelPose LevelFileReader::pose(const json& o, const std::string& path, const std::string& key) {
    const json* v = member(o, path, key, true);
    if (!v) return {};
    return poseValue(*v, at(path, key));
}
LevelPose LevelFileReader::poseValue(const json& v, const std::string& path) {
    LevelPose p;
    p.position = vec3(v, path, "position");
    // Only the position is required; a pose without a rotation gets zero on each axis.
    p.rotation = vec3(v, path, "rotation", glm::vec3(0));
    return p;
}
const json* LevelFileReader::list(const json& o, const std::string& path, const std::string& key,
                                  bool optional, size_t most) {
    const json* v = member(o, path, key, !optional);
    if (!v) return nullptr;
    return listValue(*v, at(path, key), most);
}
const json* LevelFileReader::listValue(const json& v, const std::string& path, size_t most) {
    if (failed()) return nullptr;
    if (!v.is_array()) {
        fail(path, "must be a list");
        return nullptr;
    }
    if (v.size() > most) {
        fail(path, "holds " + std::to_string(v.size()) + " entries; a level uses at most " +
                       std::to_string(most));
        return nullptr;
    }
    // The pointer leads into the caller's document, so it is valid only while that document lives
    // and is not changed.
    return &v;
}
void LevelFileReader::atMost(float value, const std::string& path, const std::string& key,
                             float most) {
    // Compares the size without the sign, so with a limit of 500 both 501 and -501 fail. The value
    // is not clamped; the caller keeps what it read.
    if (!failed() && std::abs(value) > most)
        fail(at(path, key), "must be at most " + std::to_string(static_cast<int>(most)));
}
glm::vec4 LevelFileReader::colour(const json& o, const std::string& path, const std::string& key,
                                  std::optional<glm::vec4> fallback) {
    const json* v = member(o, path, key, !fallback.has_value());
    if (!v) return fallback.value_or(glm::vec4(1));
    std::string p = at(path, key);
    if (!v->is_string()) {
        fail(p, "must be a colour \"#rrggbb\"");
        return glm::vec4(1);
    }
    std::optional<glm::vec4> c = hexColour(v->get<std::string>());
    if (!c) fail(p, "must be a colour \"#rrggbb\"");
    // White is returned for a malformed colour, as for a missing one without a fallback, so the
    // caller has a usable value until it looks at failed().
    return c.value_or(glm::vec4(1));
}

// Appends pieces to the track one at a time, checking each alone and then the running totals, so
// an oversized track is refused at the piece that crosses a limit. Pieces accepted before a fault
// stay in the track.
void LevelFileReader::readTrack(const json& doc, TrackLayout& track) {
    LevelFileReader& r = *this;
    const json* t = r.member(doc, "", "track", true);
    if (!t) return;
    track.start = r.vec3(*t, "track", "start");
    track.heading = r.number(*t, "track", "heading", 0.0f);
    const json* pieces = r.list(*t, "track", "pieces", false, kMaxPieces);
    if (!pieces) return;
    float total = 0;
    int samples = 0;
    // Only records the fault; the loop then has nothing to do, and the failed() tests after it
    // keep front() and back() from being called on an empty vector.
    if (pieces->empty()) r.fail("track.pieces", "must hold at least one piece");
    for (size_t i = 0; i < pieces->size() && !r.failed(); ++i) {
        const json& p = (*pieces)[i];
        std::string path = at("track.pieces", i);
        TrackPiece piece;
        std::string kind = r.text(p, path, "kind");
        // A missing kind comes back as an empty text and also lands in the branch below, but its
        // own fault was recorded first and is the one kept.
        auto k = pieceKind(kind);
        if (!k) {
            r.fail(at(path, "kind"), "unknown piece \"" + kind + "\"");
            return;
        }
        piece.kind = *k;
        piece.width = r.positive(p, path, "width", 10.0f);
        r.atMost(piece.width, path, "width", kMaxWidth);
        piece.rise = r.number(p, path, "rise", 0.0f);
        r.atMost(piece.rise, path, "rise", kMaxRise);
        if (piece.kind == TrackPieceKind::Curve) {
            piece.angle = r.number(p, path, "angle");
            piece.radius = r.positive(p, path, "radius");
            r.atMost(piece.radius, path, "radius", kMaxPieceLength);
            piece.bank = r.number(p, path, "bank", 0.0f);
            // The angle may have either sign, which is why it is read with number() and not
            // positive(). Both -90 and 360 pass; 0 and 361 do not.
            if (!r.failed() && (piece.angle == 0.0f || std::abs(piece.angle) > 360.0f))
                r.fail(at(path, "angle"), "must be between -360 and 360 degrees, not 0");
            if (!r.failed() && std::abs(piece.bank) >= 60.0f)
                r.fail(at(path, "bank"), "must be below 60 degrees");
            // Half the width must stay below the radius, or the inner edge of the road would reach
            // the centre of the curve. A width of 10 needs a radius above 5; exactly 5 is refused.
            if (!r.failed() && piece.width / 2 >= piece.radius)
                r.fail(at(path, "radius"), "must be more than half the width");
            // A curve's length follows from its other fields; a "length" key in the file is not
            // read for it.
            piece.length = piece.arcLength();
        } else {
            piece.length = r.positive(p, path, "length");
            r.atMost(piece.length, path, "length", kMaxPieceLength);
        }
        // Leaves before the totals, so a piece with defaulted values is neither counted nor
        // stored.
        if (r.failed()) return;
        // Pieces without road count towards the total length too, but add no slices below.
        total += piece.arcLength();
        if (piece.hasRoad()) {
            // One slice to start, one for each 2 m begun, and for a curve one more for each 3
            // degrees begun. An arc length of 45 gives 1 + 23 = 24 slices; a curve of that length
            // turning 90 degrees gives 24 + 30 = 54.
            samples += 1 + static_cast<int>(std::ceil(piece.arcLength() / 2.0f));
            if (piece.kind == TrackPieceKind::Curve)
                samples += static_cast<int>(std::ceil(std::abs(piece.angle) / 3.0f));
        }
        if (total > kMaxTrackLength) {
            r.fail(path, "takes the track past " + std::to_string(int(kMaxTrackLength)) +
                             " metres, more than a level uses");
            return;
        }
        if (samples > kMaxRoadSamples) {
            r.fail(path, "makes the road more detailed than a level uses (over " +
                             std::to_string(kMaxRoadSamples) + " slices)");
            return;
        }
        // The rise defaults to 0, so a drop has to state a negative one: -3 passes, a missing rise
        // fails.
        if (piece.kind == TrackPieceKind::Drop && !r.failed() && !(piece.rise < 0.0f))
            r.fail(at(path, "rise"), "a drop must go down (rise below 0)");
        track.pieces.push_back(piece);
    }
    if (!r.failed() && !track.pieces.front().hasRoad())
        r.fail("track.pieces[0].kind", "the track must start on road");
    // The index comes from the stored pieces, which match the file's entries one to one when no
    // fault occurred. With six pieces the path names track.pieces[5].
    if (!r.failed() && !track.pieces.back().hasRoad())
        r.fail(at("track.pieces", track.pieces.size() - 1) + ".kind", "the track must end on road");
}

void LevelFileReader::readPalette(const json& doc, LevelPalette& palette) {
    if (const json* pal = member(doc, "", "palette", true)) {
        palette.ground = colour(*pal, "palette", "ground");
        palette.track = colour(*pal, "palette", "track");
        palette.accent = colour(*pal, "palette", "accent");
        // Has to come after the accent, which serves as the prop colour when the file gives none.
        palette.prop = colour(*pal, "palette", "prop", palette.accent);
    }
}

void LevelFileReader::readProps(const json& doc, std::vector<LevelProp>& props) {
    // Without a "props" key the vector is left as it was and no fault is recorded.
    const json* list_ = list(doc, "", "props", true, kMaxProps);
    if (!list_) return;
    for (size_t i = 0; i < list_->size() && !failed(); ++i) {
        const json& p = (*list_)[i];
        std::string path = at("props", i);
        LevelProp prop;
        std::string kind = text(p, path, "kind");
        auto k = propKind(kind);
        if (!failed() && !k) fail(at(path, "kind"), "unknown prop \"" + kind + "\"");
        // The test on k is needed because reading goes on after an unknown kind: the optional is
        // then empty, and the prop keeps its default kind.
        if (k) prop.kind = *k;
        prop.position = vec3(p, path, "position");
        prop.scale = positive(p, path, "scale", 1.0f);
        atMost(prop.scale, path, "scale", kMaxPropScale);
        prop.yaw = number(p, path, "yaw", 0.0f);
        // A faulty prop is still appended before the loop stops, so the list is usable only when
        // failed() is false.
        props.push_back(prop);
    }
}
