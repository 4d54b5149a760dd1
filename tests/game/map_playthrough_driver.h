// Plays a level of the real game from its start to its exit: the player
// driven by an input mask frame by frame along the model's reach graph,
// closed-loop. After every move the real player's place is read back and
// the way is planned again from there; flights are steered from the real
// body with the model's flight predictions. Keys are fetched where the exit
// is locked, and Up is pressed at the exit. An armed driver also fights the
// monsters (map_playthrough_firing.cpp, map_playthrough_combat.cpp).
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "map_motion.h"
#include "map_playthrough_model.h"
#include "map_playthrough_monsters.h"

class Game;
class Actor;

namespace Playthrough {

struct Outcome {
    bool finished = false;
    int frames = 0;
    int moves = 0;
    int failedMoves = 0;
    int deaths = 0;
    float healthLost = 0.0f;  // hit points lost, a life lost counting what was left
    int shots = 0;            // times the weapon went off
    int stomps = 0;
    int kills = 0;            // monsters killed (the experience points gained)
    bool gameOver = false;
    std::vector<std::string> losses;  // each life lost: when, where and to what
    std::map<std::string, float> hurtBy;  // hit points lost, by what took them and where
    std::string stuck;  // where and how the player got stuck
    std::string framePath;  // the last frame, saved when it got stuck
};

// The steering of a flight from some frame on: `first` for `frames` frames
// (-1 for ever), then `then`; Space held for `jump` frames while rising
// (-1 for ever).
struct Steer {
    int first = 0;
    int frames = -1;
    int then = 0;
    int jump = 0;
    int passingRopeRow = -1;
    bool platformStep = false;  // the coming step is still a platform's
    int directionAt(int frame) const { return frames < 0 || frame < frames ? first : then; }
    bool jumpAt(int frame) const { return jump < 0 || frame < jump; }
    // The same steering seen from `frame` frames later.
    Steer after(int frame) const;
    MapModel::Controls controls() const;
};
Steer steerOf(const MapModel::Controls& controls);

// The arrow key of a direction (-1 left, +1 right), none for 0.
uint32_t directionKey(int d);

// How much the playthrough tells on the standard error, from the
// environment variable PLAYTHROUGH_LOG: 1 every move and its outcome, 2 also
// the planned way on after each move, 3 also the player's state each frame.
int logLevel();

class Driver {
public:
    // An armed driver fights: it fires at the monsters in its line of fire,
    // stomps the walkers that come at it and waits on safe ground until the
    // way on is clear of them.
    Driver(Game& game, const MapModel::BuiltMap& map, bool armed = false);

    // Plays until the level is finished or the budget of frames runs out.
    Outcome run(int frameBudget);

    int frames() const { return frames_; }

private:
    // --- The game --------------------------------------------------------
    void frame(uint32_t keys);
    Actor* hero() const;
    Pose pose() const;
    bool playing() const;
    bool levelDone() const;

    // --- Goals -----------------------------------------------------------
    enum class GoalKind { Exit, KeyDoor, Key, Weapon };
    void updateGoals(bool force);
    // The nodes from which the player takes the actor (a key, a pickup).
    std::vector<int> nodesTaking(const Actor& a) const;
    // Turns the goals to a weapon pickup better than the weapon in hand
    // when fetching it costs little more than the way to the goals
    // (map_playthrough_firing.cpp).
    void considerWeapons();
    void reachedGoal(int node);

    // --- Moves (map_playthrough_moves.cpp) ---------------------------------
    bool execute(int from, int edge);
    // Where a run of the same local move in one direction from this edge
    // ends: the driver makes it in one go.
    int chainEnd(int from, int edge) const;
    bool walkTo(int target);
    bool positionAt(float boxX, float tolerance, int maxFrames);
    bool climbTo(float bottom, float tolerance, int maxFrames);
    bool handTo(float boxX, float tolerance, int maxFrames);
    bool swimTo(float boxX, float centreY, int maxFrames, int target);
    bool jumpFromFloor(int from, const MapModel::Move& move, int target);
    bool walkOff(int from, const MapModel::Move& move, int target);
    bool runUp(int from, const MapModel::Move& move, float* mid);
    bool leaveRope(const MapModel::Move& move, int target);
    bool leaveBars(const MapModel::Move& move, int target);
    bool leaveWater(const MapModel::Move& move, int target);
    bool swimOut(const MapModel::Move& move, int target);
    bool ridePlatform(int from, int target);
    // Carried by a sliding platform: to the track node of a Track move, or
    // to the take-off of a flight off the track.
    bool rideTrack(int from, const MapModel::Move& move, int target);
    // Steers the flight in progress until the player is held by something:
    // the move's own steering while its predicted landing is good, another
    // from the family of steerings when it is not.
    void fly(Steer steer, int target, int maxFrames = 900);
    // The landing predicted from the real body with this steering, and
    // how good it is (the planned cost from there, kUnreachable for none).
    int predictLanding(const Pose& pose, const Steer& steer, float* cost, int delay = 0) const;
    // The predicted cost from the landing, much worse when a few px either
    // way would land elsewhere.
    float judgeSteer(const Pose& pose, const Steer& steer, int* landing) const;
    // A steering judged better than `current` by a margin, when there is one.
    bool chooseSteer(const Pose& pose, float current, Steer* steer) const;
    // The side of the nearest floor on the way to the goals, no lower than
    // the player is.
    int towardsFloor(const Pose& p) const;
    void settle(int maxFrames = 40);
    bool waitForHold(int maxFrames);

    // The live platforms' ways from the coming frame on, as the flight
    // predictions take them; made once a frame.
    const MapModel::MovingPlatforms* moving() const;
    // The real sliding platform that carries a rider on this track node,
    // null for a node of no track.
    const Actor* trackPlatform(int node) const;
    // The real rotating platform of the world's platform with this index.
    const Actor* platformActor(int platform) const;
    bool onTrack(int node) const { return trackPlatform(node) != nullptr; }
    // Waits on the take-off spot until a take-off now would land on the
    // moving platform the move aims at; false when it never comes. With a
    // delay, the take-off comes that many frames later at launchX (after a
    // run-up).
    bool waitForPlatform(const MapModel::Move& move, int target, bool standing, float launchX = 0.0f,
                         int delay = 0);

    // --- The weapon (map_playthrough_firing.cpp) ------------------------
    // The keys with Fire added when a shot would meet a monster; standing
    // still, with a crouch or the gun raised where that shot would.
    uint32_t withFire(uint32_t keys) const;
    // The key that turns the player to the nearest monster worth a shot.
    uint32_t faceKeys() const;

    // --- Fighting (map_playthrough_combat.cpp) ----------------------------
    // The hit points the frame cost and what took them.
    void noteHealth(const Actor* before, float hpBefore, bool aliveBefore);
    // The player's box on the way of a move from here, frame by frame;
    // empty for a move it does not foresee.
    Way wayOf(const MapModel::Move& move, int to) const;
    // Adds the boxes of the flight to the way.
    MapModel::Flight addFlight(const MapModel::Body& body, const MapModel::Controls& controls, Way* way) const;
    // Whether a monster would hurt the player on the way of this move or
    // soon after it.
    bool wayClear(const MapModel::Move& move, int to) const;
    bool wayClear(int from, int edge) const;
    // The last look before a take-off, from where the player is then:
    // true to go; false, with the move marked as stopped by a monster, when
    // one is in the way now.
    bool lookBeforeLeaping(const MapModel::Move& move, int to);
    // The touch of a monster that will hurt the player within a few frames
    // where it stands or walks.
    Touch threatNear(const Forecast& forecast) const;
    // When a monster comes at the standing player, backs away from a bee
    // or jumps the way that fares best against it (onto it if it can);
    // true when it moved.
    bool dodge();
    bool retreat(const Sighting& threat);
    // The jump that fares best against the monsters foreseen, when one
    // fares better than standing still.
    bool jumpAside(const Forecast& forecast, MapModel::Controls* best) const;
    // Takes off and follows the controls until something holds the player.
    void jumpWith(const MapModel::Controls& controls);
    // A swimmer's keys changed for the monsters: away from one about to
    // touch it, and hovering (firing) while one is just ahead, for at most
    // a while counted in `waited`.
    uint32_t swimWarily(uint32_t keys, int* waited) const;
    // A climber's or a hanger's key changed for the monsters: on in
    // direction d unless still or back meets a monster later; a wait is
    // counted in `waited`, up to a while.
    uint32_t climbWarily(int d, int* waited) const;
    uint32_t handWarily(int d, int* waited) const;
    uint32_t wary(uint32_t on, uint32_t back, float dx, float dy, int* waited) const;
    // The frame in which a monster will hurt the player's box if it moves
    // by (dx, dy) a frame from where it is; past the few frames looked at
    // when none does.
    int hurtFrame(float dx, float dy) const;
    bool hurtsSoon(float dx, float dy) const;
    // One frame standing still and fighting; false when the player had
    // to get out of a monster's way instead.
    bool idleFrame();
    // Stands and fires at a chasing bee that comes near, for a while;
    // true when it did.
    bool engageChaser();
    // True when the move may go now: its way is clear, or the player has
    // waited long enough. Else it stands a while, fighting (or jumps onto
    // a monster that comes at it), and gives false so that the way is
    // planned again from where it is then.
    bool holdGround(int from, int edge);

    // --- Reports ---------------------------------------------------------
    // Keeps a line of the story for the report (and writes it on the
    // standard error when PLAYTHROUGH_LOG is set).
    void note(const std::string& line);
    std::string where() const;
    std::string describeMove(int from, int edge) const;
    void saveFrame(const std::string& name);

    Game& game_;
    MapModel::BuiltMap map_;
    bool armed_ = false;
    std::string lastHurt_;     // what hurt the player last
    bool threatened_ = false;  // a move stopped for a monster coming at the player
    bool pressOn_ = false;     // the player waited long enough: this move goes whatever comes
    int engageAfter_ = 0;      // no fight with a chasing bee before this frame
    int holdNode_ = -1;        // where the player waits for the way to clear
    int heldFrames_ = 0;       // and how long it has waited there
    PlayModel model_;
    int frames_ = 0;
    int airFrames_ = 0;  // frames since the player last stood
    int platformFrames_ = 100;  // frames since a platform last carried the player
    int deaths_ = 0;
    bool wasDead_ = false;
    int budget_ = 0;
    GoalKind goalKind_ = GoalKind::Exit;
    std::vector<int> goals_;
    std::vector<int> goalStamp_;
    std::set<int> failedGoals_;  // key and weapon goals where nothing was found
    std::map<std::pair<int, int>, int> failures_;
    Outcome outcome_;
    std::vector<std::string> trace_;  // the last moves, for the report
    mutable MapModel::MovingPlatforms moving_;
    mutable int movingFrame_ = -1;
    mutable int movingRebuild_ = -1;
};

}  // namespace Playthrough
