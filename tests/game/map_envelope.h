// The movement envelope the map checks plan with: the player's box and the
// physics of its jumps, falls and swims at 80 frames a second and jump
// level 0, as the game's rules give them. The engine checks measure the
// same numbers on the real sprite bank, so that both stay in step.
#pragma once

namespace MapEnvelope {

// Time: one frame of 12.5 kit ms is 10 game ms; the kit clock counts whole
// milliseconds, so real frames alternate 9.6 and 10.4.
constexpr float kFrameTime = 10.0f;

// The player's collision box (34 x 50 at (13, 5) in its 60 x 60 frame).
constexpr float kBoxWidth = 34.0f;
constexpr float kBoxHeight = 50.0f;
constexpr float kBoxOffsetX = 13.0f;
constexpr float kBoxOffsetY = 5.0f;
constexpr float kFrameWidth = 60.0f;

// Vertical motion, per frame: vy += gravity; y += vy * dt; vy *= air
// damping; then the held-jump lift while rising.
constexpr float kGravity = 0.03f;
constexpr float kDampAir = 0.98f;
constexpr float kDampGround = 0.85f;
constexpr float kJumpImpulse = -0.7f;
constexpr float kJumpLift = 0.015f;
constexpr float kRopeJumpImpulse = -0.75f;
constexpr float kRopeDamp = 0.8f;
constexpr float kRopeTopKick = -0.75f;
constexpr float kSpringImpulse = -0.9f;
// Leaving the water upward with Space held: the swim's rise, the exit kick
// and that frame's stroke; the box bottom then peaks about 30 px above the
// water's top edge.
constexpr float kWaterExitSpeed = -0.47f;

// Horizontal motion: accelerations are factor x dt per frame, damping per frame.
constexpr float kAccelAir = 0.001f;
constexpr float kRunSpeed = 0.2425f;  // px per gms on flat ground
constexpr float kRopeHangSpeed = 0.15f;

// Comfort: a jump counts when it lands from both ends of a take-off window
// this wide (running; half of it from a standing start), and when its apex
// clears what it lands on with this much height to spare: the surface of a
// floor the box must rise above, or the lowest line at which a one-way
// floor or a ledge still catches the box (48 px under its surface).
constexpr float kTakeoffWindow = 24.0f;
constexpr float kHeightMargin = 8.0f;
constexpr float kCatchDepth = 48.0f;

// Sunken floors: the box rests this far below the cell's top.
constexpr float kSunkenDepth = 15.0f;

// The carried rider of a sliding platform in row r stands at 48 r + 19.
constexpr float kSlidingSurface = 19.0f;
// The rotating platform's circle at 80 fps, around a centre this far above
// its spawn point.
constexpr float kRotatingRadius = 229.0f;

}  // namespace MapEnvelope
