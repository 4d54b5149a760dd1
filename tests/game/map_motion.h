// The flight of the player's box through a map world, frame by frame at
// 80 fps: gravity, the held-jump lift, air control, walls, ceilings, floors
// of every kind, ropes, water, spikes, springs and platforms, until the box
// comes to rest somewhere or leaves the map.
#pragma once
#include <vector>

#include "map_world.h"

namespace MapModel {

struct Body {
    float x, y;  // the collision box's top-left corner
    float vx, vy;
};

// The platforms of a live level frame by frame from a flight's start (the
// box at frame i of the flight is entry i, the last one after that): with
// them a rotating platform is only where it is at each frame, and a
// sliding track carries only where its platform is.
struct MovingPlatforms {
    std::vector<std::vector<Box>> rotating;  // by platform of MapWorld::rotating
    std::vector<std::vector<Box>> sliding;   // by track of MapWorld::tracks
};

struct Controls {
    int direction = 0;      // -1 left, +1 right, 0 none
    int directionFrames = 0;  // frames the direction is held; -1 for ever
    bool reverseAfter = false;  // then the other direction is held
    int jumpFrames = 0;     // frames Space is held; -1 for ever
    bool ropeStep = false;  // the first step is a rope's: damped, no gravity
    int passingRopeRow = -1;  // a horizontal rope in this row is let go of
    // The first step is a platform's: a jump off a moving platform keeps
    // the platform's state for one step, ground damping and no gravity.
    bool platformStep = false;
    int afterDirection = 0;  // held after directionFrames unless reverseAfter
    const MovingPlatforms* moving = nullptr;  // null: the platforms anywhere on their ways
};

enum class Ending { Floor, Platform, RopeV, RopeH, Water, Spikes, Death, Timeout };

struct Flight {
    Ending ending = Ending::Timeout;
    int column = 0, row = 0;  // the cell that caught the box (floor, rope, water)
    int platform = -1, point = -1;  // a rotating platform's point
    float bottom = 0.0f;    // the box's bottom at rest
    float centreX = 0.0f;
    std::vector<int> struck;  // cells struck from below, as indices
    float apexBottom = 0.0f;  // the highest the box's bottom came
};

// With a path given, the box after every frame's step is added to it.
Flight fly(const MapWorld& world, Body body, const Controls& controls, std::vector<Box>* path = nullptr);

// True when the box overlaps a cell that stops it standing there: a Solid
// wall or ceiling, a SolidSunken cell above its lowest 15 px, a SoftFloor
// ceiling over the head.
bool boxBlocked(const MapWorld& world, const Box& box);

}  // namespace MapModel
