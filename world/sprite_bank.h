// The sprite bank: every sprite definition of the game and the list of live
// actors. It spawns the actors a map calls for, draws them with one view
// offset and advances them once a frame: animation, the vertical step with
// its tile collision and resolution, the horizontal step with its own, the
// water and spikes states and the clamp to the map's area.
#pragma once
#include <cstdint>

#include "world/actor.h"

class KGraphic;
class Level;
struct LevelHolder;

class SpriteBank {
public:
    SpriteBank();
    // Releases the actors; the game itself keeps its one bank for the run.
    ~SpriteBank();
    SpriteBank(const SpriteBank&) = delete;
    SpriteBank& operator=(const SpriteBank&) = delete;

    // Head of the actor list, in creation order; owned.
    Actor* firstActor;
    // The master definitions in the order added; an entry's position is the
    // definition id the game keeps. defs.count is the number of definitions.
    SpriteDefTable defs;
    // The level last spawned from (lent): its size bounds the clamp, its
    // tile kinds and render tweaks tell the invisible tiles.
    Level* level;
    // Added to every actor's position when drawing.
    float viewX;
    float viewY;
    // The shared holder of the current level (lent); the scans reach the
    // map through it.
    LevelHolder* levelHolder;
    // The master profile that every new actor copies.
    CollisionProfile profile;

    int defCount() const { return defs.count; }

    // Adds a master definition with its box centred in the frame and moved
    // by (extraX, extraY); returns its index, or -1 when the table is full
    // or frameCount is below 1. A null sheet is taken: the definition's
    // actors are then not drawn.
    int addSpriteDef(KGraphic* sheet, int kind, int property, int frameDelay, int frameCount,
                     int sheetX, int sheetY, int frameWidth, int frameHeight, int boxWidth,
                     int boxHeight, int extraX, int extraY, int loops, bool dieAtEnd);

    // Records the level and creates, row by row, an actor for every cell
    // whose property a tile kind of the level carries and a definition
    // spawns (the lowest index wins); the cell is emptied.
    void spawnFromMap(Level* level);

    // A new actor at (x, y) with the master profile's values, appended to
    // the list. All its behaviour flags are off.
    Actor* createActor(int kind, int defIndex, int x, int y, float vx, float vy);
    // Unlinks and releases the actor; returns the one that followed it.
    // Null, changing nothing, for null or an actor not in the list.
    Actor* removeActor(Actor* actor);
    // Releases every actor (a new level is about to be built).
    void removeAllActors();

    // Every actor in list order at the view offset.
    void draw();
    // Advances every actor by dt game ms. Removes nothing.
    void update(float dt);

    // The collision rules, run after a scan that recorded hits: walls after
    // the horizontal step, floors, slopes, ropes and ceilings after the
    // vertical one.
    void resolveHorizontal(Actor* actor);
    void resolveVertical(Actor* actor);

private:
    // The hit's tile is drawn at alpha 0.0: passed sideways and from above.
    bool isInvisibleTile(int tile, int property) const;
    void stepPhysics(Actor* actor, float dt);
};
