// The player's control: the frame's keys turned into moves of the player's
// actor (walking, hanging, climbing, jumping with a held lift, swimming
// strokes, aiming up and crouching), the kicks out of water and off the top
// of a vertical rope, the spike bounce, the animation shown, and the posed
// figure drawn while firing, aiming up or crouching.
#include <cstdio>

#include "game/game.h"
#include "game/player.h"
#include "game/sheet_pieces.h"
#include "platform/graphic.h"
#include "world/actor.h"
#include "world/numeric.h"
#include "world/sound_bank.h"

namespace {

constexpr float kHeldJumpLift = 0.015f;     // per frame while rising with Space held
constexpr float kWaterExitKick = 0.25f;     // extra upward speed leaving the water
constexpr float kRopeTopKick = -0.75f;      // leaving the top of a vertical rope
constexpr float kSpikeBounce = -1.0f;
constexpr float kSwimStroke = 0.0625f;
constexpr float kClimbSteps = 60.0f;        // climbing: factor x 60 px per game ms
constexpr double kGroundJump = -0.7;
constexpr double kRopeJump = -0.75;

// The acceleration factor of the actor's move state, from its own profile.
float accelFactor(const Actor& actor) {
    if (!actor.physics) return 1.0f;
    const CollisionProfile& p = actor.profile;
    switch (p.state) {
    case MoveState::Standing:
    case MoveState::OnSlope:
    case MoveState::OnPlatform:
        return p.accelGround;
    case MoveState::OnVerticalRope:
    case MoveState::OnHorizontalRope:
        return p.accelRope;
    case MoveState::Airborne:
    case MoveState::PassingRope:
    case MoveState::OnSpikes:
        return p.accelAir;
    case MoveState::Swimming:
        return p.accelWater;
    case MoveState::NoState:
        break;
    }
    return 1.0f;
}

void setPaused(Actor& actor, bool paused) {
    if (actor.def) actor.def->paused = paused;
}

// A jump speed: the single-precision base widened, less a seventh per jump
// level in double precision, stored as a float.
float jumpSpeed(double base, int32_t jumpLevel) {
    return static_cast<float>(base - jumpLevel / 7.0);
}

}  // namespace

void Player::update(float dt, uint32_t inputBits) {
    if (actor == nullptr) return;
    frameTime = dt;
    updateDamageTexts();

    Vec2& velocity = *actor->velocity;
    const MoveState state = actor->profile.state;
    const MoveState pending = actor->profile.pendingState;

    if (state == MoveState::OnSpikes) {
        std::printf("SPIKES\n");
        if (velocity.y >= 0.0f && !actor->dead) {
            hurt(1.0f);
            jump(0.0f);
        }
    }
    if (actor->dead) return;

    // Out of the water upwards, and off the top of a vertical rope.
    if (state == MoveState::Swimming && pending == MoveState::Airborne && velocity.y <= 0.0f) {
        velocity.y -= kWaterExitKick;
    }
    if (moveCommand == MoveCommand::Up && pending == MoveState::Airborne) {
        // "Leaving the vertical rope": the game's diagnostic line, written
        // word for word as the game has always written it.
        std::printf("sortie de corde V\n");
        velocity.y = kRopeTopKick;
    }

    // Only letting go of a horizontal rope clears the grip, and only until
    // the player has passed through that rope.
    if (state != MoveState::PassingRope) actor->holdsRope = true;

    // Centred on the vertical rope's column.
    if (state == MoveState::OnVerticalRope && pending != MoveState::Airborne) {
        const float x = actor->position->x;
        const int32_t edge = x < 0.0f ? -48 : truncToInt(x / 48.0f) * 48;
        actor->position->x = static_cast<float>(edge + (facing == Facing::Left ? 52 : 44));
    }

    bool acted = false;
    if (inputBits & InputBit::Up) {
        acted = true;
        moveUp();
    } else if (inputBits & InputBit::Down) {
        acted = true;
        actor->ownerDrawn = false;
        moveDown();
    }
    if (inputBits & InputBit::Left) {
        acted = true;
        actor->ownerDrawn = false;
        moveLeft(1.0f);
    } else if (inputBits & InputBit::Right) {
        acted = true;
        actor->ownerDrawn = false;
        moveRight(1.0f);
    }

    if (inputBits & InputBit::Space) {
        actor->ownerDrawn = false;
        if (velocity.y == 0.0f && actor->isOnGround() && sounds != nullptr) {
            sounds->play(sounds->indexOf(SoundSlot::jump1));
        }
        jump(0.0f);
        if (velocity.y < 0.0f) velocity.y -= kHeldJumpLift;
        // Space alone keeps the last command, a climb only while the player
        // is still on a rope: the kick off the rope then comes in the frame
        // that leaves it and in the first frame in the air, as after a climb
        // past the top, and a climb kept any longer would kick again in every
        // frame while Space is held and carry the player up without end.
        if (!acted && moveCommand == MoveCommand::Up && state != MoveState::OnVerticalRope &&
            state != MoveState::OnHorizontalRope) {
            moveCommand = MoveCommand::None;
        }
    } else if (!acted) {
        moveCommand = MoveCommand::None;
    }

    if (moveCommand == MoveCommand::None) {
        const bool left = facing == Facing::Left;
        if (actor->isOnGround()) actor->setSpriteDef(left ? idleLeftDef : idleRightDef);
        const MoveState now = actor->profile.state;
        if (now == MoveState::OnVerticalRope) {
            actor->setSpriteDef(left ? climbLeftDef : climbRightDef);
            setPaused(*actor, true);
        } else if (now == MoveState::OnHorizontalRope) {
            actor->setSpriteDef(left ? hangLeftDef : hangRightDef);
            setPaused(*actor, true);
        }
    }
    if (moveCommand == MoveCommand::Left || moveCommand == MoveCommand::Right) facing = moveCommand;
}

void Player::moveUp() {
    const MoveState state = actor->profile.state;
    if (state == MoveState::OnVerticalRope) {
        std::printf("up vrope\n");
        moveCommand = MoveCommand::Up;
        setPaused(*actor, false);
        if (facing == Facing::Left) actor->setSpriteDef(climbLeftDef);
        if (facing == Facing::Right) actor->setSpriteDef(climbRightDef);
        actor->velocity->y = 0.0f;
        actor->position->y -= accelFactor(*actor) * kClimbSteps * frameTime;
        actor->ownerDrawn = false;
    } else if (state == MoveState::OnHorizontalRope) {
        // Hanging from a horizontal rope, Up does nothing.
    } else {
        std::printf("up %d %f\n", actor->gravity ? 1 : 0, actor->velocity->y);
        moveCommand = MoveCommand::None;
        stance = Stance::AimUp;
        actor->ownerDrawn = true;
    }
}

void Player::moveDown() {
    const MoveState state = actor->profile.state;
    if (state == MoveState::OnVerticalRope) {
        moveCommand = MoveCommand::Down;
        setPaused(*actor, false);
        if (facing == Facing::Left) actor->setSpriteDef(climbLeftDef);
        if (facing == Facing::Right) actor->setSpriteDef(climbRightDef);
        actor->position->y += accelFactor(*actor) * kClimbSteps * frameTime;
    } else if (state == MoveState::OnHorizontalRope) {
        actor->holdsRope = false;  // lets go and falls through the rope
    } else {
        moveCommand = MoveCommand::None;
        stance = Stance::Crouch;
        actor->ownerDrawn = true;
    }
}

void Player::moveLeft(float speed) { moveSideways(MoveCommand::Left, -speed, hangLeftDef, walkLeftDef); }

void Player::moveRight(float speed) { moveSideways(MoveCommand::Right, speed, hangRightDef, walkRightDef); }

void Player::moveSideways(int32_t command, float speed, int32_t hangDef, int32_t walkDef) {
    const MoveState state = actor->profile.state;
    if (state == MoveState::OnVerticalRope) return;  // no sideways moves on a vertical rope
    if (moveCommand != command) {
        // Starting to move, or turning, at rest vertically raises a puff.
        moveCommand = command;
        if (actor->velocity->y == 0.0f) actor->puffRequest = true;
    }
    actor->setSpriteDef(state == MoveState::OnHorizontalRope ? hangDef : walkDef);
    setPaused(*actor, false);
    actor->velocity->x += accelFactor(*actor) * speed * frameTime;
    stance = Stance::Normal;
}

void Player::jump(float impulse) {
    if (actor == nullptr) return;
    float& vy = actor->velocity->y;
    if (impulse != 0.0f) {
        vy = impulse;
        return;
    }
    const MoveState state = actor->profile.state;
    if (state == MoveState::OnSpikes) {
        vy = kSpikeBounce;
        return;
    }
    if (vy == 0.0f && actor->isOnGround()) {
        vy = jumpSpeed(static_cast<double>(static_cast<float>(kGroundJump)), jumpLevel);
    } else if (vy == 0.0f &&
               (state == MoveState::OnVerticalRope || state == MoveState::OnHorizontalRope)) {
        vy = jumpSpeed(kRopeJump, jumpLevel);
    } else if (state == MoveState::Swimming) {
        vy -= kSwimStroke;
    }
    actor->setSpriteDef(facing == Facing::Left ? walkLeftDef : walkRightDef);
}

namespace {

// One piece of the posed figure: a piece of the sprite sheet, drawn at an
// offset from the frame's top-left corner on the screen.
struct PosePiece {
    SheetPiece piece;
    int dx, dy;
    float angle;
};

// A pose: body, arm and gun; a crouch has no arm (its count is 2, the gun
// second).
struct Pose {
    PosePiece pieces[3];
    int count;
};

constexpr PosePiece kBodyLeft = {pieceOf(sheet::kPosedLeft), -14, 0, 0.0f};
constexpr PosePiece kBodyRight = {pieceOf(sheet::kPosedRight), 14, 0, 0.0f};
constexpr SheetPiece kGunLeft = pieceOf(sheet::kGunLeft);
constexpr SheetPiece kGunRight = pieceOf(sheet::kGunRight);
constexpr int kArmNormal = 0;
constexpr int kArmUp = 2;

const Pose kNormalLeft = {
    {kBodyLeft, {pieceOf(sheet::kArmLeft, kArmNormal), 16, 7, 0.0f}, {kGunLeft, -9, 16, 0.0f}}, 3};
const Pose kNormalRight = {
    {kBodyRight, {pieceOf(sheet::kArmRight, kArmNormal), 28, 7, 0.0f}, {kGunRight, 26, 16, 0.0f}}, 3};
const Pose kAimUpLeft = {
    {kBodyLeft, {pieceOf(sheet::kArmLeft, kArmUp), 19, 7, 0.0f}, {kGunLeft, 12, -3, -90.0f}}, 3};
const Pose kAimUpRight = {
    {kBodyRight, {pieceOf(sheet::kArmRight, kArmUp), 26, 7, 0.0f}, {kGunRight, 8, -2, 90.0f}}, 3};
const Pose kCrouchLeft = {{{pieceOf(sheet::kCrouchLeft), 0, 20, 0.0f}, {kGunLeft, -19, 36, 0.0f}}, 2};
const Pose kCrouchRight = {{{pieceOf(sheet::kCrouchRight), 0, 20, 0.0f}, {kGunRight, 37, 36, 0.0f}}, 2};

const Pose& poseOf(int32_t stance, int32_t facing) {
    const bool left = facing == Facing::Left;
    if (stance == Stance::AimUp) return left ? kAimUpLeft : kAimUpRight;
    if (stance == Stance::Crouch) return left ? kCrouchLeft : kCrouchRight;
    return left ? kNormalLeft : kNormalRight;
}

}  // namespace

void Player::drawArm(KGraphic* sheet, int viewX, int viewY) {
    if (actor == nullptr) return;
    drawArmAt(sheet, actor->position->x, actor->position->y, viewX, viewY);
}

void Player::drawArmAt(KGraphic* sheet, float x, float y, int viewX, int viewY) {
    if (sheet == nullptr || actor == nullptr || !actor->ownerDrawn) return;
    drawDamageTexts();

    // The frame's top-left corner on the screen.
    const int ox = truncToInt(x - (actor->frameWidth() - actor->boxWidth()) / 2 + actor->boxOffsetX() + viewX);
    const int oy = truncToInt(y - (actor->frameHeight() - actor->boxHeight()) / 2 + actor->boxOffsetY() + viewY);
    const Pose& pose = poseOf(stance, facing);
    for (int i = 0; i < pose.count; ++i) {
        const PosePiece& p = pose.pieces[i];
        sheet->DrawRegionTransformed(p.piece.x1, p.piece.y1, p.piece.x2, p.piece.y2, ox + p.dx, oy + p.dy,
                                     p.angle, 1.0f, 1.0f, false, false, 0.0f, 0.0f);
    }
}
