// The monsters as the fighting playthrough sees them: every live monster
// of the level with its box and speed, where each will be over the coming
// frames (the walkers pacing between the ledges and walls of their floor,
// the bees and the ghost on their phase, the pigs hopping), and when a way
// of the player's box meets one of them so that it hurts.
#pragma once
#include <string>
#include <vector>

#include "map_world.h"

class Actor;
class Game;

namespace Playthrough {

struct Sighting {
    const Actor* actor = nullptr;
    int kind = 0;
    MapModel::Box box{0.0f, 0.0f, 0.0f, 0.0f};
    float vx = 0.0f, vy = 0.0f;
    bool bee() const;        // hurts even from above, cannot be stomped
    bool onFoot() const;     // walkers and pigs
    float centreX() const { return box.x + box.w / 2.0f; }
    float centreY() const { return box.y + box.h / 2.0f; }
};

const char* monsterName(int kind);

// Two spans [a0, a1] and [b0, b1] share a point.
inline bool overlapsRange(float a0, float a1, float b0, float b1) { return a0 <= b1 && b0 <= a1; }

// The live monsters of the game, in list order; with the dead ones too
// when asked.
std::vector<Sighting> sightMonsters(const Game& game, bool withDead = false);

// The player's box frame by frame on some way, and its vertical speed
// (positive falling) in each frame.
struct Way {
    std::vector<MapModel::Box> boxes;
    std::vector<float> vy;
    void hold(const MapModel::Box& box, int frames);  // still for that long
};

// The first touch of a monster on a way: one that hurts, or a stomp.
struct Touch {
    int frame = -1;
    int monster = -1;  // index into the forecast's sightings
    bool stomp = false;
    bool found() const { return frame >= 0; }
    bool hurts() const { return found() && !stomp; }
};

class Forecast {
public:
    // Where each monster will be in each of the coming `frames` frames,
    // the first being the next frame the driver runs (numbered `frameNumber`
    // for its frame time).
    Forecast(const Game& game, int frameNumber, int frames);

    const std::vector<Sighting>& monsters() const { return monsters_; }
    const MapModel::Box& at(int monster, int frame) const;
    int frames() const { return frames_; }

    // The first frame in which the way meets a monster: it hurts the
    // player standing or rising into it, and at any touch of a bee or a big
    // walker; a fall onto any other is a stomp, which bounces the player
    // off unhurt.
    // `margin` grows the player's box on every side.
    Touch firstTouch(const Way& way, float margin = 2.0f) const;

private:
    void forecastWalker(const Game& game, const Sighting& s, std::vector<MapModel::Box>& boxes);
    void forecastFlyer(const Sighting& s, std::vector<MapModel::Box>& boxes);
    // A chasing bee's boxes while the player goes its way.
    void chase(const Sighting& s, const Way& way, std::vector<MapModel::Box>& boxes) const;

    int frameNumber_;
    int frames_;
    std::vector<Sighting> monsters_;
    std::vector<std::vector<MapModel::Box>> boxes_;
};

}  // namespace Playthrough
