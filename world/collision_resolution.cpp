// What the tiles near an actor do to it after each of its two moves: walls
// stop it sideways; floors, slopes and ledges land it; ceilings stop it
// rising; ropes hang or stop it. The rules set the contact flags and the
// pending move state that the next step takes over. Positions they write
// are whole pixels: computed in floats, truncated toward zero, stored back.
#include "world/level.h"
#include "world/numeric.h"
#include "world/sprite_bank.h"

namespace {

constexpr float kTile = static_cast<float>(kTileSize);
// The sunken surface, the foot height above a box's bottom, and the slope
// rule's tolerance above the surface.
constexpr float kSunkenDepth = 15.0f;
constexpr float kFootHeight = 15.0f;
constexpr int kSlopeTolerance = 8;

// The actor's collision box at its current position.
Rect boxOf(const Actor& actor) {
    return Rect{actor.position->x + static_cast<float>(actor.boxOffsetX()),
               actor.position->y + static_cast<float>(actor.boxOffsetY()),
               static_cast<float>(actor.boxWidth()), static_cast<float>(actor.boxHeight())};
}

Rect cellOf(const HitRecord& hits, int n) {
    return Rect{static_cast<float>(hits.tileX[n]), static_cast<float>(hits.tileY[n]), kTile, kTile};
}

// The surface height of a slope cell at the foot's x: 0 at the low side,
// 48 at the high side.
int slopeSurface(const CollisionProfile& profile, int property, float footX, int tileX) {
    int s = truncToInt(footX - static_cast<float>(tileX));
    if (profile.matches(ProfileSlot::SlopeUpLeft, property)) s = kTileSize - s;
    return s;
}

}  // namespace

// A tweak naming the tile itself comes first, and the kind is tried only when there is none, so a
// tile tweak of alpha 1.0 keeps a tile visible even if its kind has alpha 0.0. The -1 passed for
// the other key matches nothing, because findRenderTweak ignores -1 entries.
bool SpriteBank::isInvisibleTile(int tile, int property) const {
    if (level == nullptr) return false;
    const RenderTweak* tweak = level->findRenderTweak(-1, tile);
    if (tweak == nullptr && property != -1) {
        for (const TileKind& kind : level->tileKinds) {
            if (kind.property == property) {
                tweak = level->findRenderTweak(kind.kind, -1);
                // Only the first kind with this property is looked up, even when it has no tweak
                // and a later kind shares the property.
                break;
            }
        }
    }
    return tweak != nullptr && tweak->alpha == 0.0f;
}

// Corrects the actor cell by cell, so each later cell is tested against the position and velocity
// that the earlier ones left. The move state is read but not changed here.
void SpriteBank::resolveHorizontal(Actor* actor) {
    if (actor == nullptr || actor->dead) return;
    HitRecord& hits = actor->hits;
    const CollisionProfile& profile = actor->profile;
    Vec2& position = *actor->position;
    Vec2& velocity = *actor->velocity;
    const int offsetX = actor->boxOffsetX();

    for (int n = 0; n < hits.count; ++n) {
        const int property = hits.property[n];
        if (isInvisibleTile(hits.tile[n], property)) continue;  // passed sideways
        const bool solid = profile.matches(ProfileSlot::Solid, property);
        const bool sunken = profile.matches(ProfileSlot::SolidSunken, property);
        if (!solid && !sunken) continue;
        Rect box = boxOf(*actor);
        // The lowest 15 px of the box do not meet a sunken wall.
        if (sunken) box.h = box.h - kSunkenDepth;
        if (profile.state == MoveState::OnSlope) continue;  // no walls on a slope

        const Rect cell = cellOf(hits, n);
        // The force flag runs the edge test whatever the velocity, so an actor at rest can still
        // be pushed out of a wall.
        if ((velocity.x > 0.0f || actor->forceRightTest) &&
            rightEdgeInTile(box, cell)) {
            velocity.x = actor->bounce ? -velocity.x : 0.0f;
            hits.blockedRight = true;
            // Puts the box's right edge on the tile's left edge: a tile at 480, a box 30 wide and
            // an offset of 9 give 441, and the box then spans 450 to 480.
            position.x = static_cast<float>(
                truncToInt(static_cast<float>(hits.tileX[n]) - box.w) - offsetX);
        }
        // The rule above may have moved the actor, and a bounce leaves velocity.x negative, so the
        // left test can run on the same cell and needs the fresh x.
        box.x = position.x + static_cast<float>(offsetX);
        if ((velocity.x < 0.0f || actor->forceLeftTest) &&
            leftEdgeInTile(box, cell)) {
            velocity.x = actor->bounce ? -velocity.x : 0.0f;
            hits.blockedLeft = true;
            position.x = static_cast<float>(
                truncToInt(static_cast<float>(hits.tileX[n]) + kTile) - offsetX);
        }
    }
}

// Runs the slope probe first, then takes each recorded cell through ropes, ledges and slopes, and
// last floors and ceilings. Position and velocity change along the way, so the order of the cells
// matters and a later cell can overwrite pendingState. The decisions on profile.state use the
// state from before this pass.
void SpriteBank::resolveVertical(Actor* actor) {
    if (actor == nullptr || actor->dead) return;
    HitRecord& hits = actor->hits;
    CollisionProfile& profile = actor->profile;
    Vec2& position = *actor->position;
    Vec2& velocity = *actor->velocity;
    const int fw = actor->frameWidth() / 2;
    const int fh = actor->frameHeight() / 2;
    const int offsetY = actor->boxOffsetY();
    const bool grounded = profile.state == MoveState::Standing ||
                          profile.state == MoveState::OnSlope ||
                          profile.state == MoveState::OnPlatform;

    // The slope probe: a grounded actor follows a slope under its foot, up
    // or down, whatever the distance.
    bool probed = false;
    // A rising actor is left out, otherwise the probe would pull a jump back onto the slope.
    if (actor->physics && grounded && velocity.y >= 0.0f) {
        const float cx = position.x + static_cast<float>(fw);
        const float foot = position.y + static_cast<float>(actor->frameHeight()) -
                           static_cast<float>(offsetY) - kFootHeight;
        HitRecord probe;
        // Looking 4 px below the foot finds a slope that falls away before the foot has entered
        // its cell.
        if (getTileAtPixel(levelHolder, &probe, truncToInt(cx), truncToInt(foot + 4.0f))) {
            const int property = probe.property[0];
            if (profile.matches(ProfileSlot::SlopeUpRight, property) ||
                profile.matches(ProfileSlot::SlopeUpLeft, property)) {
                const int s = slopeSurface(profile, property, cx, probe.tileX[0]);
                // h is the foot's height above the cell's bottom, s the surface's. A foot 30 px
                // below the cell's top gives h = 18; s = 28 then lifts the actor 10 px, and s = 8
                // lowers it 10 px.
                const int h = truncToInt(kTile - (foot - static_cast<float>(probe.tileY[0])));
                position.y = static_cast<float>(
                    truncToInt(position.y - static_cast<float>(s - h)));
                velocity.y = 0.0f;
                profile.pendingState = MoveState::OnSlope;
                // Makes the loop skip floors and ceilings, which could otherwise overwrite the
                // height and state set here.
                probed = true;
            }
        }
    }

    for (int n = 0; n < hits.count; ++n) {
        const int property = hits.property[n];
        const Rect cell = cellOf(hits, n);
        // Falling actors pass invisible tiles; at rest or rising they act as
        // their kind.
        if (velocity.y > 0.0f && isInvisibleTile(hits.tile[n], property)) continue;

        if (actor->usesRopes) {
            if (velocity.y >= 0.0f && profile.matches(ProfileSlot::VerticalRope, property) &&
                pointInRect(truncToInt(position.x + static_cast<float>(fw)),
                            truncToInt(position.y + 20.0f + static_cast<float>(fh)), cell.x,
                            cell.y, cell.w, cell.h)) {
                // Stopped, the frame's centre on the rope's centre line.
                velocity.x = 0.0f;
                velocity.y = 0.0f;
                // With a rope cell at 480 and a frame 64 wide, x becomes 480 + 24 - 32 = 472.
                position.x = static_cast<float>(hits.tileX[n]) + 24.0f - static_cast<float>(fw);
                profile.pendingState = MoveState::OnVerticalRope;
            }
            if (velocity.y >= 0.0f && profile.matches(ProfileSlot::HorizontalRope, property) &&
                pointInRect(truncToInt(position.x + static_cast<float>(fw)),
                            truncToInt(position.y - 20.0f + static_cast<float>(fh)), cell.x,
                            cell.y, cell.w, cell.h)) {
                if (actor->holdsRope) {
                    // At this height the tested point, 20 px above the frame's centre, lies on the
                    // cell's middle row: a cell at 96 and fh = 32 give 108, and 108 - 20 + 32 =
                    // 120. Above it the actor keeps falling, though the rope state is already
                    // pending.
                    const float hold = static_cast<float>(hits.tileY[n]) + 20.0f + 24.0f -
                                       static_cast<float>(fh);
                    if (position.y >= hold) {
                        position.y = hold;
                        velocity.y = 0.0f;
                    }
                    profile.pendingState = MoveState::OnHorizontalRope;
                } else {
                    profile.pendingState = MoveState::PassingRope;
                }
            }
        }

        // Built anew for each cell, since a rope or an earlier cell may have moved the actor.
        Rect box = boxOf(*actor);
        const bool ledge = profile.matches(ProfileSlot::Ledge, property);
        const bool slope = profile.matches(ProfileSlot::SlopeUpRight, property) ||
                           profile.matches(ProfileSlot::SlopeUpLeft, property);
        if (velocity.y >= 0.0f && (ledge || slope)) {
            const float cx = position.x + static_cast<float>(fw);
            const float footY = position.y + static_cast<float>(offsetY) + box.h - kFootHeight;
            const int footX = truncToInt(cx);
            const int footRow = truncToInt(footY);
            if (pointInRect(footX, footRow, cell.x, cell.y, cell.w, cell.h)) {
                if (ledge) {
                    // Brings the foot level with the ledge's top: a cell at 480, a frame 64 high
                    // and offsetY = 4 give 435, and 435 + 64 - 4 - 15 = 480.
                    position.y = static_cast<float>(truncToInt(
                        static_cast<float>(hits.tileY[n]) + kFootHeight -
                        static_cast<float>(actor->frameHeight()) + static_cast<float>(offsetY)));
                    velocity.y = 0.0f;
                    profile.pendingState = MoveState::OnSlope;
                } else {
                    const int s = slopeSurface(profile, property, cx, hits.tileX[n]);
                    const int h =
                        kTileSize - truncToInt(footY - static_cast<float>(hits.tileY[n]));
                    // The foot lands from at most 8 px above the surface, or from anywhere below
                    // it within the cell. With s = 20, h = 28 lands and moves the actor down 8 px,
                    // while h = 29 lets it fall on.
                    if (s + kSlopeTolerance >= h) {
                        position.y = static_cast<float>(
                            truncToInt(position.y - static_cast<float>(s - h)));
                        velocity.y = 0.0f;
                        profile.pendingState = MoveState::OnSlope;
                    }
                }
                // The pending state may also come from the probe or an earlier cell; either way
                // this cell is not tested as a floor or ceiling.
                if (profile.pendingState == MoveState::OnSlope) continue;
            }
        }

        const bool solid = profile.matches(ProfileSlot::Solid, property);
        const bool sunken = profile.matches(ProfileSlot::SolidSunken, property);
        const bool oneWay = profile.matches(ProfileSlot::OneWay, property);
        const bool soft = profile.matches(ProfileSlot::SoftFloor, property);
        // Sunken, one-way and soft floors carry the box 15 px deep.
        if (sunken || oneWay || soft) box.h = box.h - kSunkenDepth;
        if (!sunken && !oneWay && !solid && !soft) continue;
        // Keeps the height given by the slope: floors and ceilings are both skipped, even when the
        // probe found no slope but the actor began the pass on one.
        if (probed || profile.state == MoveState::OnSlope) continue;

        if ((velocity.y > 0.0f || actor->forceGroundTest) &&
            bottomEdgeInTile(box, cell)) {
            velocity.y = actor->bounce ? -velocity.y : 0.0f;
            hits.onGround = true;
            // The shortened box makes the actor sink: with a tile at 480, a box 60 high and
            // offsetY = 4, a solid floor gives 416 and a sunken one 431.
            position.y = static_cast<float>(
                truncToInt(static_cast<float>(hits.tileY[n]) - box.h) - offsetY);
            profile.pendingState = MoveState::Standing;
        }
        box.y = position.y + static_cast<float>(offsetY);
        // One-way tiles never stop a rise, but soft floors do. A floor bounce just above has made
        // velocity.y negative, so this test can follow on the same cell.
        if ((velocity.y < 0.0f || actor->forceCeilingTest) && !oneWay &&
            topEdgeInTile(box, cell)) {
            // Unlike walls and floors, a ceiling stops the actor even when bounce is set.
            velocity.y = 0.0f;
            hits.hitCeiling = true;
            position.y = static_cast<float>(truncToInt(static_cast<float>(hits.tileY[n]) + kTile) -
                                            offsetY);
            // When several cells stop the rise, the last one in the record is kept.
            actor->ceilingCell = hits.cell[n];
        }
    }
}
