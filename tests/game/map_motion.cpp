/*
 * Flies the player's box through a map one 10 ms frame at a time and reports how the flight ends,
 * where, and how high it rose. fly() sets up a Flyer for a single run, whose frames move and test
 * the box vertically, then horizontally, then against water, spikes, springs and the map's bottom.
 * That order matters: the vertical step picks the damping the horizontal step reuses, and floors
 * and ropes can end the flight before walls are looked at. The helpers before the class hold the
 * contact rules per kind of 48 px cell; boxBlocked applies similar rules to a box that is not
 * moving.
 */
#include "map_motion.h"

#include <algorithm>
#include <cmath>

#include "map_envelope.h"

namespace MapModel {

namespace E = MapEnvelope;

namespace {

// Bounds a flight that nothing ends, such as one bouncing on a spring for ever: 2400 frames are 24
// seconds of game time, after which run() returns with the ending never set.
constexpr int kMaxFrames = 2400;

// The cell of a pixel coordinate (rounding down, also left of and above the
// map).
inline int cellOf(float px) {
    int cell = static_cast<int>(px * (1.0f / 48.0f));
    // The cast rounds toward zero, so -10 px gives cell 0 and is corrected to -1, while -48 px is
    // exactly cell -1 and stays.
    return px < 0.0f && 48.0f * cell != px ? cell - 1 : cell;
}

// More than one pixel of overlap on an axis, as the engine's edge tests want.
bool spans(float a, float aLength, float cell) { return a < cell + 47.0f && a + aLength - 1.0f > cell; }

bool pointIn(float px, float py, float cx, float cy) { return px >= cx && px <= cx + 48.0f && py >= cy && py <= cy + 48.0f; }

// Edges that merely meet count as touching, unlike in spans.
bool rectsTouch(const Box& a, const Box& b) {
    return b.x <= a.x + a.w && a.x <= b.x + b.w && b.y <= a.y + a.h && a.y <= b.y + b.h;
}

struct Contact {
    bool water = false, spikes = false;
};

// The engine's water and spike test: the cell shifted 20 px down against
// the box grown by 2 px.
Contact contact(const MapWorld& world, const Box& box) {
    Contact found;
    Box grown{box.x - 2.0f, box.y - 2.0f, box.w + 4.0f, box.h + 4.0f};
    int c0 = cellOf(grown.x), c1 = cellOf(grown.x + grown.w);
    // The scan starts one row higher because a shifted cell reaches 20 px into the row below it.
    // Water in row 6 spans 308 to 356, so a box coming from above touches it once its bottom is at
    // 306.
    for (int r = cellOf(grown.y) - 1, r1 = cellOf(grown.y + grown.h); r <= r1; ++r) {
        for (int c = c0; c <= c1; ++c) {
            CellClass kind = world.at(c, r);
            if (kind != CellClass::Water && kind != CellClass::Spikes) continue;
            if (!rectsTouch(Box{48.0f * c, 48.0f * r + 20.0f, 48.0f, 48.0f}, grown)) continue;
            (kind == CellClass::Water ? found.water : found.spikes) = true;
        }
    }
    return found;
}

bool isSunkenFloor(CellClass c) { return c == CellClass::Sunken || c == CellClass::OneWay || c == CellClass::Soft; }

struct Landing {
    bool found = false;
    float bottom = 0.0f;
    int column = 0, row = 0;
};

// The box of a moving platform at a frame of the flight, null when it is
// not given.
const Box* movingBox(const std::vector<std::vector<Box>>* boxes, size_t platform, int frame) {
    if (boxes == nullptr || platform >= boxes->size() || (*boxes)[platform].empty()) return nullptr;
    const std::vector<Box>& path = (*boxes)[platform];
    // Past the end of its path a platform stays at its last box.
    return &path[std::min(static_cast<size_t>(frame), path.size() - 1)];
}

// The floor rules of a falling box, first hit in scan order.
Landing findFloor(const MapWorld& world, const Box& box, const MovingPlatforms* moving, int frame) {
    Landing landing;
    float bottom = box.y + box.h, cx = box.x + E::kBoxWidth / 2.0f;
    // Rows go from the top down and columns from the left, so of several floors under the box the
    // highest row wins, then the leftmost cell.
    for (int r = cellOf(box.y); r <= cellOf(bottom); ++r) {
        for (int c = cellOf(box.x); c <= cellOf(box.x + box.w); ++c) {
            CellClass kind = world.at(c, r);
            float tx = 48.0f * c, ty = 48.0f * r;
            float surface = -1.0f;
            if (kind == CellClass::Ledge || kind == CellClass::SlopeUpRight || kind == CellClass::SlopeUpLeft) {
                // Ledges and slopes look only at the point under the box's centre, 15 px above its
                // bottom, so a box with just a corner over one falls on.
                float foot = bottom - E::kSunkenDepth;
                if (!pointIn(cx, foot, tx, ty)) continue;
                if (kind == CellClass::Ledge) {
                    surface = ty + E::kSunkenDepth;
                } else {
                    float s = std::trunc(cx - tx);
                    if (kind == CellClass::SlopeUpLeft) s = 48.0f - s;
                    float h = 48.0f - std::trunc(foot - ty);
                    // s is the slope's height under the centre and h the foot's height, both from
                    // the cell's bottom; the slope catches a foot up to 8 px above it. With s =
                    // 20, a foot at h = 32 falls on, and one at h = 28 lands with the box's bottom
                    // at ty + 43.
                    if (s + 8.0f < h) continue;
                    surface = ty + 48.0f - s + E::kSunkenDepth;
                }
            } else if (kind == CellClass::Block && spans(box.x, box.w, tx)) {
                float edge = std::trunc(bottom);
                // The bottom may be anywhere inside the cell, not just at its top. A fall from
                // rest levels off at 1.5 px per ms, 15 px a frame, so it cannot skip a 48 px cell.
                if (edge >= ty && edge < ty + 48.0f) surface = ty;
            } else if (isSunkenFloor(kind) && spans(box.x, box.w, tx)) {
                float edge = std::trunc(bottom - E::kSunkenDepth);
                // In row 10, whose top is 480, the box is caught once its bottom reaches 495,
                // which is also where it rests.
                if (edge >= ty && edge < ty + 48.0f) surface = ty + E::kSunkenDepth;
            }
            // -1 stands for no hit, so cells above the map, whose surfaces are negative, never
            // hold the box.
            if (surface >= 0.0f) {
                landing = Landing{true, surface, c, r};
                return landing;
            }
        }
    }
    // Sliding platforms come after the cells, so a floor cell wins over a platform. Without a live
    // path the platform may be anywhere along its track, with 25 px to spare at both ends.
    for (size_t t = 0; t < world.tracks.size(); ++t) {
        const SlidingTrack& track = world.tracks[t];
        float surface = 48.0f * track.row + E::kSlidingSurface;
        float left = 48.0f * track.first - 25.0f, right = 48.0f * (track.last + 1) + 25.0f;
        if (const Box* platform = movingBox(moving != nullptr ? &moving->sliding : nullptr, t, frame)) {
            left = platform->x;
            right = platform->x + platform->w;
        }
        // The platform catches the box from the moment its bottom reaches the surface until its
        // top is more than 8 px below it.
        if (box.x + box.w > left && box.x < right && bottom >= surface && box.y <= surface + 8.0f) {
            // The centre can hang past the track's end, so the column is held to the track; clamp
            // needs first to be no greater than last.
            int column = std::clamp(cellOf(cx), track.first, track.last);
            return Landing{true, surface, column, track.row};
        }
    }
    return landing;
}

bool ceilingCell(CellClass c) { return c == CellClass::Block || c == CellClass::Sunken || c == CellClass::Soft; }

}  // namespace

bool boxBlocked(const MapWorld& world, const Box& box) {
    for (int r = cellOf(box.y); r <= cellOf(box.y + box.h); ++r) {
        for (int c = cellOf(box.x); c <= cellOf(box.x + box.w); ++c) {
            CellClass kind = world.at(c, r);
            float tx = 48.0f * c, ty = 48.0f * r;
            if (!spans(box.x, box.w, tx)) continue;
            if (kind == CellClass::Block && spans(box.y, box.h, ty)) return true;
            // The lowest 15 px are left out, or a box resting in a sunken floor would count as
            // blocked by it.
            if (kind == CellClass::Sunken && spans(box.y, box.h - E::kSunkenDepth, ty)) return true;
            // A soft cell blocks only when the box's top edge is inside it; standing in it or
            // passing beside it does not count.
            if (kind == CellClass::Soft && box.y > ty && box.y < ty + 47.0f) return true;
        }
    }
    return false;
}

namespace {

// One flight, frame by frame: each step either lets the box fly on or
// ends the flight in `flight`.
class Flyer {
public:
    // World and controls are kept by reference and must outlive the run; the body is a copy. maxX_
    // keeps the 60 px frame inside the map: 12 columns give 576 - 47 = 529 for the box's left
    // edge.
    Flyer(const MapWorld& world, Body body, const Controls& controls, std::vector<Box>* path)
        : world_(world), controls_(controls), body_(body), path_(path),
          maxX_(48.0f * world.width - (E::kFrameWidth - E::kBoxOffsetX)) {
        flight_.apexBottom = body.y + E::kBoxHeight;
    }

    Flight run() {
        for (frame_ = 0; frame_ < kMaxFrames; ++frame_) {
            // A flight that ends here adds no box to the path for this frame, whereas one ended by
            // water, spikes or the map's bottom does.
            if (stepVertically()) return flight_;
            stepHorizontally();
            if (path_ != nullptr) path_->push_back(box());
            if (meetsWaterSpikesOrSprings()) return flight_;
        }
        return flight_;
    }

private:
    Box box() const { return Box{body_.x, body_.y, E::kBoxWidth, E::kBoxHeight}; }
    float centreX() const { return body_.x + E::kBoxWidth / 2.0f; }

    // Gravity (none on a rope's or a platform's first step), the move, and
    // what the box meets going down (floors, platforms) or up (ceilings),
    // then the ropes that catch it and the damping; true when it is held.
    bool stepVertically() {
        const bool ropeStep = controls_.ropeStep && frame_ == 0;
        const bool platformStep = controls_.platformStep && frame_ == 0;
        damp_ = ropeStep ? E::kRopeDamp : platformStep ? E::kDampGround : E::kDampAir;
        // A jump starting at -0.715 becomes -0.685, rises 6.85 px, is damped to -0.6713 and, with
        // the jump held, lifted to -0.6863 for the next frame.
        if (!ropeStep && !platformStep) body_.vy += E::kGravity;
        body_.y += body_.vy * E::kFrameTime;
        if (body_.vy > 0.0f) {
            if (landsOnFloor() || landsOnRotatingPlatform()) return true;
        } else if (body_.vy < 0.0f) {
            strikeCeiling();
        }
        // This tests the speed again because a struck ceiling has just set it to 0, which lets a
        // rope catch the box in that same frame.
        if (body_.vy >= 0.0f && caughtByRope()) return true;
        body_.vy *= damp_;
        // A negative count holds the jump throughout; a count of n lifts in frames 0 to n - 1.
        const bool jumpHeld = controls_.jumpFrames < 0 || frame_ < controls_.jumpFrames;
        if (jumpHeld && body_.vy < 0.0f) body_.vy -= E::kJumpLift;
        return false;
    }

    bool landsOnFloor() {
        // The body is not moved onto the surface; the resting height is passed on in
        // flight_.bottom.
        const Landing landing = findFloor(world_, box(), controls_.moving, frame_);
        if (!landing.found) return false;
        flight_.ending = Ending::Floor;
        flight_.column = landing.column;
        flight_.row = landing.row;
        flight_.bottom = landing.bottom;
        flight_.centreX = centreX();
        return true;
    }

    void landOnPlatform(size_t platform, size_t point, float bottom) {
        flight_.ending = Ending::Platform;
        flight_.platform = static_cast<int>(platform);
        flight_.point = static_cast<int>(point);
        flight_.bottom = bottom;
        flight_.centreX = centreX();
    }

    // With the live platforms given, where the platform is at this frame
    // (the rider comes to its nearest point); else anywhere on its circle.
    bool landsOnRotatingPlatform() {
        const Box now = box();
        for (size_t p = 0; p < world_.rotating.size(); ++p) {
            const std::vector<Box>& points = world_.rotating[p].points;
            if (const Box* platform =
                    movingBox(controls_.moving != nullptr ? &controls_.moving->rotating : nullptr, p, frame_)) {
                // A platform with a live box is judged by that box alone and never falls back to
                // its circle.
                if (!rectsTouch(*platform, now)) continue;
                size_t nearest = 0;
                for (size_t k = 1; k < points.size(); ++k)
                    if (std::hypot(points[k].x - platform->x, points[k].y - platform->y) <
                        std::hypot(points[nearest].x - platform->x, points[nearest].y - platform->y))
                        nearest = k;
                landOnPlatform(p, nearest, platform->y);
                return true;
            }
            // The bounds spare the point tests for a distant box, so they must enclose every point
            // of the circle. The first point touched in list order is taken, not the nearest.
            if (!rectsTouch(world_.rotating[p].bounds, now)) continue;
            for (size_t k = 0; k < points.size(); ++k) {
                if (rectsTouch(points[k], now)) {
                    landOnPlatform(p, k, points[k].y);
                    return true;
                }
            }
        }
        return false;
    }

    void strikeCeiling() {
        // The edge is the pixel just above the box: a top at 96.9 gives 95, in row 1, so a ceiling
        // there puts the top back at 96.
        const float edge = std::trunc(body_.y - 1.0f);
        for (int c = cellOf(body_.x); c <= cellOf(body_.x + E::kBoxWidth); ++c) {
            const int r = cellOf(edge);
            if (ceilingCell(world_.at(c, r)) && spans(body_.x, E::kBoxWidth, 48.0f * c)) {
                body_.y = 48.0f * r + 48.0f;
                body_.vy = 0.0f;
                // Only the leftmost ceiling cell hit in a frame is recorded, but a flight can add
                // several over its frames.
                flight_.struck.push_back(world_.index(c, r));
                break;
            }
        }
    }

    bool caughtByRope() {
        const int gc = cellOf(centreX());
        // A vertical rope is gripped 5 px above the box's bottom and a horizontal one 5 px below
        // its top, the vertical one first. The row in passingRopeRow is ignored so that the box
        // can go through that rope.
        const int gv = cellOf(body_.y + E::kBoxHeight - 5.0f), gh = cellOf(body_.y + 5.0f);
        if (world_.at(gc, gv) == CellClass::RopeV) {
            flight_.ending = Ending::RopeV;
            flight_.column = gc;
            flight_.row = gv;
            return true;
        }
        if (world_.at(gc, gh) == CellClass::RopeH && gh != controls_.passingRopeRow) {
            flight_.ending = Ending::RopeH;
            flight_.column = gc;
            flight_.row = gh;
            return true;
        }
        return false;
    }

    // The move, the walls, the damping and the steering.
    void stepHorizontally() {
        body_.x += body_.vx * E::kFrameTime;
        body_.x = std::clamp(body_.x, 0.0f, maxX_);
        stopAtWalls();
        body_.vx *= damp_;
        const bool steering = controls_.directionFrames < 0 || frame_ < controls_.directionFrames;
        const int direction = steering ? controls_.direction
                                       : controls_.reverseAfter ? -controls_.direction : controls_.afterDirection;
        // Steering comes after the move, so it acts from the next frame on. Held in the air, it
        // adds 0.01 a frame against the 0.98 damping, so the speed tends to 0.5 px per ms.
        body_.vx += static_cast<float>(direction) * E::kAccelAir * E::kFrameTime;
        flight_.apexBottom = std::min(flight_.apexBottom, body_.y + E::kBoxHeight);
    }

    void stopAtWalls() {
        const float w = E::kBoxWidth, h = E::kBoxHeight;
        for (int r = cellOf(body_.y); r <= cellOf(body_.y + h); ++r) {
            for (int c = cellOf(body_.x); c <= cellOf(body_.x + w); ++c) {
                const CellClass kind = world_.at(c, r);
                if (kind != CellClass::Block && kind != CellClass::Sunken) continue;
                // Without this cut, a box walking or landing in a sunken floor would be stopped by
                // that floor's next cell.
                const float bh = kind == CellClass::Sunken ? h - E::kSunkenDepth : h;
                if (!spans(body_.y, bh, 48.0f * r)) continue;
                const float tx = 48.0f * c;
                const float right = std::trunc(body_.x + w), left = std::trunc(body_.x - 1.0f);
                // Setting the speed to 0 makes both branches fail for the remaining cells, so at
                // most one wall moves the box in a frame.
                if (body_.vx > 0.0f && right >= tx && right < tx + 48.0f) {
                    body_.x = tx - w;
                    body_.vx = 0.0f;
                } else if (body_.vx < 0.0f && left >= tx && left < tx + 48.0f) {
                    body_.x = tx + 48.0f;
                    body_.vx = 0.0f;
                }
            }
        }
    }

    // Water and spikes end the flight, a spring throws the box up, and
    // below the map it is lost; true when the flight ends.
    bool meetsWaterSpikesOrSprings() {
        const Box now = box();
        // Water is asked about first, so a box touching both water and spikes ends as a swimmer.
        const Contact touched = contact(world_, now);
        if (touched.water) {
            enterWater();
            return true;
        }
        if (touched.spikes) {
            flight_.ending = Ending::Spikes;
            return true;
        }
        for (const Box& spring : world_.springs)
            if (rectsTouch(spring, now)) body_.vy = E::kSpringImpulse;
        if (body_.y - E::kBoxOffsetY > 48.0f * world_.height) {
            flight_.ending = Ending::Death;
            return true;
        }
        return false;
    }

    // The swimmer's cell: the highest water cell under the box's centre (or
    // under an edge of the box when the centre is over a bank).
    void enterWater() {
        flight_.ending = Ending::Water;
        flight_.centreX = centreX();
        const int columns[3] = {cellOf(flight_.centreX), cellOf(body_.x), cellOf(body_.x + E::kBoxWidth)};
        for (int c : columns) {
            // The extra 2 px match the growth of the box in contact().
            for (int r = cellOf(body_.y); r <= cellOf(body_.y + E::kBoxHeight + 2.0f); ++r) {
                if (world_.at(c, r) == CellClass::Water) {
                    flight_.column = c;
                    flight_.row = r;
                    return;
                }
            }
        }
        // No water cell lies in those columns when the contact came only from the box's sideways
        // growth or from the 20 px shift; the cell at the centre of the box's bottom then stands
        // in.
        flight_.column = columns[0];
        flight_.row = cellOf(body_.y + E::kBoxHeight);
    }

    const MapWorld& world_;
    const Controls& controls_;
    Body body_;
    // Not owned, and null when the caller wants no path.
    std::vector<Box>* path_;
    const float maxX_;
    Flight flight_;
    int frame_ = 0;
    float damp_ = E::kDampAir;
};

}  // namespace

Flight fly(const MapWorld& world, Body body, const Controls& controls, std::vector<Box>* path) {
    // Boxes are appended to the path, so whatever it already holds stays in front.
    return Flyer(world, body, controls, path).run();
}

}  // namespace MapModel
