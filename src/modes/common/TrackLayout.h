#pragma once
// The road of a level as the level files describe it: a chain of pieces laid from a start point,
// and the centreline sampled from it. Stunt tracks, race circuits and arena approaches share it.
//
// Each piece starts where the last one ended (position and heading). Heading is a yaw in degrees,
// positive turning left seen from above (forward is -Z at heading 0). Kinds:
//   straight  length, rise (eased: flat at both ends), width
//   curve     angle (+ left), radius, rise (eased), bank (degrees, raises the outer edge, eased
//             in and out), width
//   ramp      like straight, drawn in warning colours (an incline or a ramp down)
//   kicker    length, rise: flat at its start, steepest at its lip (a jump's take-off)
//   plank     like straight, narrow and drawn as a plank
//   gap       length, rise: no road at all, the car flies over it (usually rise < 0 to land)
//   drop      length, rise < 0: a ledge; no road, the car falls onto the next piece
#include <glm/glm.hpp>
#include <vector>

struct LevelPose {
    glm::vec3 position{0.0f};
    glm::vec3 rotation{0.0f};  // Euler degrees (engine order)
};

enum class TrackPieceKind { Straight, Curve, Ramp, Kicker, Plank, Gap, Drop };

struct TrackPiece {
    TrackPieceKind kind = TrackPieceKind::Straight;
    float length = 0.0f;  // metres along the centreline (curves: from angle and radius)
    float angle = 0.0f;   // curves: degrees, + left
    float radius = 0.0f;  // curves
    float rise = 0.0f;    // metres, + up
    float bank = 0.0f;    // curves: degrees
    float width = 10.0f;  // metres
    // Length along the centreline (curves: radius × angle).
    float arcLength() const;
    bool hasRoad() const { return kind != TrackPieceKind::Gap && kind != TrackPieceKind::Drop; }
};

struct TrackLayout {
    glm::vec3 start{0.0f};
    float heading = 0.0f;
    std::vector<TrackPiece> pieces;
};

// One point of a track's centreline.
struct TrackSample {
    glm::vec3 centre{0.0f};  // road surface at the centreline
    float heading = 0.0f;    // degrees, + left
    float bank = 0.0f;       // degrees, + raises the right edge
    float width = 0.0f;
    int piece = 0;
    float distance = 0.0f;  // along the whole chain
    glm::vec3 forward() const;
    glm::vec3 right() const;  // along the (banked) road surface
    glm::vec3 up() const;
};

// A coin that doubles as a checkpoint.
struct LevelCoin {
    glm::vec3 position{0.0f};
    int number = 0;  // index into the checkpoints
};

enum class LevelPropKind { Rock, Tree, Tower, Cone };

struct LevelProp {
    LevelPropKind kind = LevelPropKind::Rock;
    glm::vec3 position{0.0f};
    float scale = 1.0f;
    float yaw = 0.0f;
};

struct LevelPalette {
    glm::vec4 ground{0.4f, 0.7f, 0.3f, 1.0f};
    glm::vec4 track{0.35f, 0.36f, 0.4f, 1.0f};
    glm::vec4 accent{0.9f, 0.2f, 0.2f, 1.0f};
    glm::vec4 prop{0.95f, 0.6f, 0.1f, 1.0f};  // the fourth colour; the accent when not given
};

class TrackGeometry {
  public:
    struct PieceStart {
        glm::vec3 position{0.0f};
        float heading = 0.0f;
        float distance = 0.0f;
    };
    // Where every piece starts (and, as the last entry, where the chain ends).
    static std::vector<PieceStart> layOut(const TrackLayout& track);
    // The centreline of one piece at fraction u (0..1) of its length.
    static TrackSample sample(const TrackPiece& piece, const PieceStart& start, float u);
    // Samples of every road piece, at most `step` metres (and 3 degrees of turn) apart.
    static std::vector<TrackSample> roadSamples(const TrackLayout& track, float step = 2.0f);
    // Length of the whole chain, gaps included.
    static float length(const TrackLayout& track);
    // The centreline at `distance` along the chain (clamped to its ends).
    static TrackSample at(const TrackLayout& track, float distance);
};
