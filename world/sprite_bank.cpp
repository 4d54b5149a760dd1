/*
 * Turns sprite definitions into actors and moves them each frame. Definitions must be added before
 * spawnFromMap runs, because it looks them up by property and passes the match to createActor,
 * which appends to a linked list owned by the bank. update walks that list, sends actors with
 * physics through stepPhysics and steps the others freely, then clamps them to the level. An actor
 * that falls out is only marked; removeActor does the unlinking.
 */
#include "world/sprite_bank.h"

#include <cstdio>

#include "world/level.h"

SpriteBank::SpriteBank()
    : firstActor(nullptr), level(nullptr), viewX(0.0f), viewY(0.0f), levelHolder(nullptr) {}

SpriteBank::~SpriteBank() {
    removeAllActors();
}

int SpriteBank::addSpriteDef(KGraphic* sheet, int kind, int property, int frameDelay,
                             int frameCount, int sheetX, int sheetY, int frameWidth,
                             int frameHeight, int boxWidth, int boxHeight, int extraX, int extraY,
                             int loops, bool dieAtEnd) {
    if (defs.count >= kMaxSpriteDefs) {
        std::printf("Error : max sprite definitions!\n");
        return -1;
    }
    if (frameCount < 1) {
        std::fprintf(stderr, "sprite bank: definition of kind %d refused, frame count %d below 1\n",
                     kind, frameCount);
        return -1;
    }
    SpriteDef& def = defs.entries[defs.count];
    // Clears the entry first, so a field not set below holds its default.
    def = SpriteDef();
    def.sheet = sheet;
    def.kind = kind;
    def.index = defs.count;
    def.property = property;
    def.frameDelay = frameDelay;
    def.frameCount = frameCount;
    def.sheetX = sheetX;
    def.sheetY = sheetY;
    def.frameWidth = frameWidth;
    def.frameHeight = frameHeight;
    def.boxWidth = boxWidth;
    def.boxHeight = boxHeight;
    // Centred in the frame (halves truncated toward zero), then moved.
    def.boxOffsetX = (frameWidth - boxWidth) / 2 + extraX;
    // A 64-px high frame with a 40-px box and extraY 5 gives 12 + 5 = 17.
    def.boxOffsetY = (frameHeight - boxHeight) / 2 + extraY;
    def.loops = loops;
    def.dieAtEnd = dieAtEnd ? 1 : 0;
    return defs.count++;
}

void SpriteBank::spawnFromMap(Level* newLevel) {
    if (newLevel == nullptr) return;
    // Recorded before the map is checked, so update clamps to the new level even when nothing can
    // be spawned from it.
    level = newLevel;
    if (!level->hasMap() || level->properties.empty() || level->height < 1) return;

    for (int32_t row = 0; row < level->height; ++row) {
        for (int32_t column = 0; column < level->width; ++column) {
            const size_t cell = static_cast<size_t>(row) * level->width + column;
            // Indexes only rise from here, so the first one past the end stops the whole spawn.
            if (cell >= level->cells.size()) return;
            const int32_t property = level->propertyOf(level->cells[cell]);
            if (property == -1) continue;

            bool hasKind = false;
            for (const TileKind& kind : level->tileKinds) {
                if (kind.property == property) {
                    hasKind = true;
                    break;
                }
            }
            // Both conditions must hold: the level lists the property and a definition carries it.
            // The actor then takes its kind from the definition, not from the level's entry.
            if (!hasKind) continue;
            const SpriteDef* spawned = nullptr;
            for (int i = 0; i < defs.count && spawned == nullptr; ++i) {
                if (defs.entries[i].property == property) spawned = &defs.entries[i];
            }
            if (spawned == nullptr) continue;

            // The frame centred on the cell.
            createActor(spawned->kind, spawned->index,
                        column * kTileSize + (kTileSize - spawned->frameWidth) / 2,
                        row * kTileSize + (kTileSize - spawned->frameHeight) / 2, 0.0f, 0.0f);
            // Replaces the spawning tile, so another pass over these cells does not find it again.
            level->cells[cell] = 0;
        }
    }
}

Actor* SpriteBank::createActor(int kind, int defIndex, int x, int y, float vx, float vy) {
    Actor* actor = new Actor(defIndex, &defs, kind, static_cast<float>(x), static_cast<float>(y),
                             vx, vy);
    profile.copyTo(&actor->profile);
    if (firstActor == nullptr) {
        firstActor = actor;
    } else {
        // Appending at the tail keeps creation order, which is also drawing order: later actors
        // are drawn over earlier ones.
        Actor* tail = firstActor;
        while (tail->next != nullptr) tail = tail->next;
        tail->next = actor;
    }
    return actor;
}

Actor* SpriteBank::removeActor(Actor* actor) {
    if (actor == nullptr) return nullptr;
    // Points at the pointer that leads to the actor, so the head of the list needs no case of its
    // own.
    Actor** link = &firstActor;
    while (*link != nullptr && *link != actor) link = &(*link)->next;
    if (*link == nullptr) return nullptr;  // not in the list
    // Read before the delete; a caller walking the list continues from the returned actor.
    Actor* following = actor->next;
    *link = following;
    delete actor;
    return following;
}

void SpriteBank::removeAllActors() {
    while (firstActor != nullptr) {
        Actor* following = firstActor->next;
        delete firstActor;
        firstActor = following;
    }
}

void SpriteBank::draw() {
    for (Actor* actor = firstActor; actor != nullptr; actor = actor->next) {
        actor->draw(viewX, viewY);
    }
}

// Runs one step in two halves, each with its own scan and resolution, so a floor contact and a
// wall contact are settled separately.
void SpriteBank::stepPhysics(Actor* actor, float dt) {
    actor->ceilingCell = -1;
    actor->hits.blockedLeft = false;
    actor->hits.blockedRight = false;
    actor->hits.hitCeiling = false;
    actor->hits.onGround = false;

    // Last step's contacts govern this step; this step's must set the
    // pending state again or the actor counts as airborne next time.
    CollisionProfile& moves = actor->profile;
    // Kept for the platform test at the end, since the next line overwrites it.
    const MoveState before = moves.state;
    moves.state = moves.pendingState;
    moves.pendingState = MoveState::Airborne;

    actor->stepY(dt);
    if (actor->collideWithMap(levelHolder)) resolveVertical(actor);
    // Starts from the height the vertical resolution left.
    actor->stepX(dt);
    if (actor->collideWithMap(levelHolder)) resolveHorizontal(actor);

    // Water wins over spikes, and both over what the resolution found.
    if (!actor->dead) {
        if (actor->hits.touchedWater) {
            if (moves.pendingState != MoveState::Swimming) {
                moves.pendingState = MoveState::Swimming;
                if (!actor->isSwimming()) actor->splashRequest = true;  // just entered
            }
        } else if (actor->hits.touchedSpikes) {
            moves.pendingState = MoveState::OnSpikes;
        }
    }
    // A platform that carries the actor keeps it through a step that found
    // nothing.
    if (before == MoveState::OnPlatform && moves.pendingState == MoveState::Airborne) {
        moves.pendingState = MoveState::OnPlatform;
    }
}

void SpriteBank::update(float dt) {
    // The next pointer is read after the actor's step, so nothing called in this loop may release
    // the actor.
    for (Actor* actor = firstActor; actor != nullptr; actor = actor->next) {
        actor->updateAnimation(dt);
        // Without physics, a level or a holder, the actor moves by its velocity with no tile scan.
        if (!actor->physics || level == nullptr || levelHolder == nullptr) {
            actor->stepX(dt);
            actor->stepY(dt);
        } else {
            stepPhysics(actor, dt);
        }
        if (level == nullptr) continue;

        // The box's left edge stays at x 0 or more, the frame's right edge
        // at the map's right edge; the bottom bound is for the frame's top.
        const int offsetX = actor->boxOffsetX();
        const int offsetY = actor->boxOffsetY();
        // With a box offset of 10 the frame may start at x -10, where the box starts at 0.
        const uint32_t flags = actor->clampToArea(-offsetX, -offsetY,
                                                  level->width * kTileSize + offsetX,
                                                  level->height * kTileSize + offsetY);
        // Set anew on each update, so it tells about this step only.
        actor->hitBounds = flags != 0;
        if (flags & EdgeFlag::Below) {
            actor->dead = true;  // fell out of the map
            actor->gone = true;
        }
    }
}
