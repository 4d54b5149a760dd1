// Plays a level of the real game from its start to its exit: the player
// driven by an input mask frame by frame along the model's reach graph,
// closed-loop. After every move the real player's place is read back and
// the way is planned again from there; flights are steered from the real
// body with the model's flight predictions. Keys are fetched where the exit
// is locked, and Up is pressed at the exit.
#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "map_motion.h"
#include "map_playthrough_model.h"

class Game;
class Actor;

namespace Playthrough {

struct Outcome {
    bool finished = false;
    int frames = 0;
    int moves = 0;
    int failedMoves = 0;
    int deaths = 0;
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

// How much the playthrough tells on the standard error, from the
// environment variable PLAYTHROUGH_LOG: 1 every move and its outcome, 2 also
// the planned way on after each move, 3 also the player's state each frame.
int logLevel();

class Driver {
public:
    Driver(Game& game, const MapModel::BuiltMap& map);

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
    enum class GoalKind { Exit, KeyDoor, Key };
    void updateGoals(bool force);
    void reachedGoal(int node);

    // --- Moves (map_playthrough_moves.cpp) ---------------------------------
    bool execute(int from, int edge);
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
    int predictLanding(const Pose& pose, const Steer& steer, float* cost) const;
    // The predicted cost from the landing, much worse when a few px either
    // way would land elsewhere.
    float judgeSteer(const Pose& pose, const Steer& steer, int* landing) const;
    // A steering judged better than `current` by a margin, when there is one.
    bool chooseSteer(const Pose& pose, float current, Steer* steer) const;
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
    // moving platform the move aims at; false when it never comes.
    bool waitForPlatform(const MapModel::Move& move, int target, bool standing);

    // --- Reports ---------------------------------------------------------
    // Keeps a line of the story for the report (and writes it on the
    // standard error when PLAYTHROUGH_LOG is set).
    void note(const std::string& line);
    std::string where() const;
    std::string describeMove(int from, int edge) const;
    void saveFrame(const std::string& name);

    Game& game_;
    MapModel::BuiltMap map_;
    PlayModel model_;
    int frames_ = 0;
    int airFrames_ = 0;  // frames since the player last stood
    int platformFrames_ = 100;  // frames since a platform last carried the player
    int deaths_ = 0;
    bool wasDead_ = false;
    int budget_ = 0;
    GoalKind goalKind_ = GoalKind::Exit;
    std::vector<int> goals_;
    int goalStamp_ = -1;
    std::set<int> failedGoals_;  // key goals where no key was found
    std::map<std::pair<int, int>, int> failures_;
    Outcome outcome_;
    std::vector<std::string> trace_;  // the last moves, for the report
    mutable MapModel::MovingPlatforms moving_;
    mutable int movingFrame_ = -1;
    mutable int movingRebuild_ = -1;
};

}  // namespace Playthrough
