/*
 * Simulates one flight of the player's box over a grid of 48 px cells, and tells whether a box
 * fits at a place. fly() works on its own copy of the Body and repeats a fixed frame: vertical
 * move, landing or ceiling, ropes, damping and lift, horizontal move, walls, steering, then water,
 * spikes, springs and the map's lower edge. The first ending met returns at once, so this order
 * decides between endings that apply in the same frame. The helpers keep no state between frames;
 * the frame number picks where moving platforms are.
 */
#include "map_motion.h"

#include <algorithm>
#include <cmath>

#include "map_envelope.h"

namespace MapModel {

namespace E = MapEnvelope;

namespace {

// At 80 frames a second this is 30 seconds; a flight that gets this far keeps the default
// Ending::Timeout.
constexpr int kMaxFrames = 2400;

// The cell of a pixel coordinate (rounding down, also left of and above the
// map).
inline int cellOf(float px) {
    // The cast cuts towards zero, which is already rounding down for positive coordinates.
    int cell = static_cast<int>(px * (1.0f / 48.0f));
    // For -10 the cast gives 0 and 48 * 0 differs from -10, so the cell is -1; an exact -48 stays
    // in cell -1.
    return px < 0.0f && 48.0f * cell != px ? cell - 1 : cell;
}

// More than one pixel of overlap on an axis, as the engine's edge tests want.
bool spans(float a, float aLength, float cell) { return a < cell + 47.0f && a + aLength - 1.0f > cell; }

// Both edges count, so a point at x 48 lies in column 0 and in column 1, and the caller's scan
// order picks between them.
bool pointIn(float px, float py, float cx, float cy) { return px >= cx && px <= cx + 48.0f && py >= cy && py <= cy + 48.0f; }

// Boxes that share no more than an edge touch too, unlike in spans(), which wants real overlap.
bool rectsTouch(const Box& a, const Box& b) {
    return b.x <= a.x + a.w && a.x <= b.x + b.w && b.y <= a.y + a.h && a.y <= b.y + b.h;
}

// Both flags can be set by one box; fly() looks at water first, so water wins over spikes.
struct Contact {
    bool water = false, spikes = false;
};

// The engine's water and spike test: the cell shifted 20 px down against
// the box grown by 2 px.
Contact contact(const MapWorld& world, const Box& box) {
    Contact found;
    Box grown{box.x - 2.0f, box.y - 2.0f, box.w + 4.0f, box.h + 4.0f};
    int c0 = cellOf(grown.x), c1 = cellOf(grown.x + grown.w);
    // The scan starts a row higher because a shifted cell hangs 20 px into the row below: row 3
    // covers y 164 to 212, while row 4 begins at 192.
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

// Kinds whose floor lies kSunkenDepth below the cell's top, so that a box resting there reaches
// into the cell.
bool isSunkenFloor(CellClass c) { return c == CellClass::Sunken || c == CellClass::OneWay || c == CellClass::Soft; }

// The surface is handed back without moving the box; column and row name the cell or the track
// position that carries it.
struct Landing {
    bool found = false;
    float bottom = 0.0f;
    int column = 0, row = 0;
};

// The box of a moving platform at a frame of the flight, null when it is
// not given.
const Box* movingBox(const std::vector<std::vector<Box>>* boxes, size_t platform, int frame) {
    // A null result makes the caller fall back on the platform's whole way instead of one
    // position.
    if (boxes == nullptr || platform >= boxes->size() || (*boxes)[platform].empty()) return nullptr;
    const std::vector<Box>& path = (*boxes)[platform];
    // After the recorded frames the platform stays at its last entry: with 10 entries, frame 9 and
    // frame 50 both give entry 9.
    return &path[std::min(static_cast<size_t>(frame), path.size() - 1)];
}

// The floor rules of a falling box, first hit in scan order.
Landing findFloor(const MapWorld& world, const Box& box, const MovingPlatforms* moving, int frame) {
    // Cells are tried from the top row down and left to right, and sliding tracks come after them,
    // so a cell's floor wins over a track.
    Landing landing;
    float bottom = box.y + box.h, cx = box.x + E::kBoxWidth / 2.0f;
    for (int r = cellOf(box.y); r <= cellOf(bottom); ++r) {
        for (int c = cellOf(box.x); c <= cellOf(box.x + box.w); ++c) {
            CellClass kind = world.at(c, r);
            float tx = 48.0f * c, ty = 48.0f * r;
            // Negative means no floor in this cell.
            float surface = -1.0f;
            if (kind == CellClass::Ledge || kind == CellClass::SlopeUpRight || kind == CellClass::SlopeUpLeft) {
                // Ledges and slopes carry the box by a single point under its centre, so a box
                // with just an edge over them falls on.
                float foot = bottom - E::kSunkenDepth;
                if (!pointIn(cx, foot, tx, ty)) continue;
                if (kind == CellClass::Ledge) {
                    surface = ty + E::kSunkenDepth;
                } else {
                    // The slope's height at the centre: 10 px from the cell's left edge it is 10
                    // for SlopeUpRight and 38 for SlopeUpLeft.
                    float s = std::trunc(cx - tx);
                    if (kind == CellClass::SlopeUpLeft) s = 48.0f - s;
                    float h = 48.0f - std::trunc(foot - ty);
                    // The foot is caught from up to 8 px above the slope: at slope height 10, a
                    // foot 18 px above the cell's bottom still lands and one at 19 does not.
                    if (s + 8.0f < h) continue;
                    surface = ty + 48.0f - s + E::kSunkenDepth;
                }
            } else if (kind == CellClass::Block && spans(box.x, box.w, tx)) {
                // Whole pixels decide: with the cell's top at 96, a bottom of 95.9 becomes 95 and
                // falls on, while 96.0 lands.
                float edge = std::trunc(bottom);
                if (edge >= ty && edge < ty + 48.0f) surface = ty;
            } else if (isSunkenFloor(kind) && spans(box.x, box.w, tx)) {
                float edge = std::trunc(bottom - E::kSunkenDepth);
                if (edge >= ty && edge < ty + 48.0f) surface = ty + E::kSunkenDepth;
            }
            if (surface >= 0.0f) {
                landing = Landing{true, surface, c, r};
                return landing;
            }
        }
    }
    for (size_t t = 0; t < world.tracks.size(); ++t) {
        const SlidingTrack& track = world.tracks[t];
        float surface = 48.0f * track.row + E::kSlidingSurface;
        // Without known platform positions the whole track carries, 25 px wider at both ends:
        // cells 2 to 5 reach from x 71 to 313.
        float left = 48.0f * track.first - 25.0f, right = 48.0f * (track.last + 1) + 25.0f;
        if (const Box* platform = movingBox(moving != nullptr ? &moving->sliding : nullptr, t, frame)) {
            left = platform->x;
            right = platform->x + platform->w;
        }
        // The box's top may be at most 8 px under the surface, so a box passing well below the
        // track is not pulled up.
        if (box.x + box.w > left && box.x < right && bottom >= surface && box.y <= surface + 8.0f) {
            // Over the widened ends the centre can be outside the track; the clamp keeps the
            // column on it and needs first <= last.
            int column = std::clamp(cellOf(cx), track.first, track.last);
            return Landing{true, surface, column, track.row};
        }
    }
    return landing;
}

// OneWay, ledges and slopes are left out, so a rising box passes through them.
bool ceilingCell(CellClass c) { return c == CellClass::Block || c == CellClass::Sunken || c == CellClass::Soft; }

}  // namespace

bool boxBlocked(const MapWorld& world, const Box& box) {
    for (int r = cellOf(box.y); r <= cellOf(box.y + box.h); ++r) {
        for (int c = cellOf(box.x); c <= cellOf(box.x + box.w); ++c) {
            CellClass kind = world.at(c, r);
            float tx = 48.0f * c, ty = 48.0f * r;
            if (!spans(box.x, box.w, tx)) continue;
            if (kind == CellClass::Block && spans(box.y, box.h, ty)) return true;
            // The box is shortened by the sunken depth, so that standing on a sunken floor does
            // not count as being blocked by it.
            if (kind == CellClass::Sunken && spans(box.y, box.h - E::kSunkenDepth, ty)) return true;
            if (kind == CellClass::Soft && box.y > ty && box.y < ty + 47.0f) return true;
        }
    }
    return false;
}

Flight fly(const MapWorld& world, Body body, const Controls& controls) {
    Flight flight;
    const float dt = E::kFrameTime, w = E::kBoxWidth, h = E::kBoxHeight;
    // Keeps the right edge of the sprite frame, which begins kBoxOffsetX left of the box, inside
    // the map; on the left the box itself stops at 0.
    const float maxX = 48.0f * world.width - (E::kFrameWidth - E::kBoxOffsetX);
    flight.apexBottom = body.y + h;
    for (int frame = 0; frame < kMaxFrames; ++frame) {
        // Vertical step: gravity (none on a rope's first step), move, resolve.
        bool ropeStep = controls.ropeStep && frame == 0;
        bool platformStep = controls.platformStep && frame == 0;
        const float damp = ropeStep ? E::kRopeDamp : platformStep ? E::kDampGround : E::kDampAir;
        if (!ropeStep && !platformStep) body.vy += E::kGravity;
        body.y += body.vy * dt;
        Box box{body.x, body.y, w, h};
        float cx = body.x + w / 2.0f;
        // The box has not moved sideways yet in this frame, so a landing is judged, and centreX
        // reported, at the old x.
        if (body.vy > 0.0f) {
            Landing landing = findFloor(world, box, controls.moving, frame);
            if (landing.found) {
                flight.ending = Ending::Floor;
                flight.column = landing.column;
                flight.row = landing.row;
                flight.bottom = landing.bottom;
                flight.centreX = cx;
                return flight;
            }
            // Rotating platforms are tried after floors and tracks, so those win when both are
            // reached in one frame.
            for (size_t p = 0; p < world.rotating.size(); ++p) {
                const std::vector<Box>& points = world.rotating[p].points;
                if (const Box* platform =
                        movingBox(controls.moving != nullptr ? &controls.moving->rotating : nullptr, p, frame)) {
                    // Where the platform is now: the rider comes to its
                    // nearest point.
                    if (!rectsTouch(*platform, box)) continue;
                    size_t nearest = 0;
                    for (size_t k = 1; k < points.size(); ++k)
                        if (std::hypot(points[k].x - platform->x, points[k].y - platform->y) <
                            std::hypot(points[nearest].x - platform->x, points[nearest].y - platform->y))
                            nearest = k;
                    flight.ending = Ending::Platform;
                    flight.platform = static_cast<int>(p);
                    flight.point = static_cast<int>(nearest);
                    flight.bottom = platform->y;
                    flight.centreX = cx;
                    return flight;
                }
                // A quick test before the single points; bounds has to enclose them, or a landing
                // would be missed.
                if (!rectsTouch(world.rotating[p].bounds, box)) continue;
                for (size_t k = 0; k < points.size(); ++k) {
                    if (rectsTouch(points[k], box)) {
                        flight.ending = Ending::Platform;
                        flight.platform = static_cast<int>(p);
                        flight.point = static_cast<int>(k);
                        flight.bottom = points[k].y;
                        flight.centreX = cx;
                        return flight;
                    }
                }
            }
        } else if (body.vy < 0.0f) {
            // Looks one pixel above the head, so the box stops before it overlaps the ceiling.
            float edge = std::trunc(body.y - 1.0f);
            for (int c = cellOf(body.x); c <= cellOf(body.x + w); ++c) {
                int r = cellOf(edge);
                if (ceilingCell(world.at(c, r)) && spans(body.x, w, 48.0f * c)) {
                    // The head goes to the cell's lower edge, 144 for row 2. With the speed at 0
                    // the lift below does not act, and the rope test runs in this same frame.
                    body.y = 48.0f * r + 48.0f;
                    body.vy = 0.0f;
                    flight.struck.push_back(world.index(c, r));
                    break;
                }
            }
        }
        // Ropes are not caught while rising. A vertical one is felt 5 px above the box's bottom, a
        // horizontal one 5 px below its top, both at the centre.
        if (body.vy >= 0.0f) {
            int gc = cellOf(cx);
            int gv = cellOf(body.y + h - 5.0f), gh = cellOf(body.y + 5.0f);
            if (world.at(gc, gv) == CellClass::RopeV) {
                flight.ending = Ending::RopeV;
                flight.column = gc;
                flight.row = gv;
                return flight;
            }
            if (world.at(gc, gh) == CellClass::RopeH && gh != controls.passingRopeRow) {
                flight.ending = Ending::RopeH;
                flight.column = gc;
                flight.row = gh;
                return flight;
            }
        }
        body.vy *= damp;
        bool jumpHeld = controls.jumpFrames < 0 || frame < controls.jumpFrames;
        // Lift needs upward speed, so Space held during a fall changes nothing. With jumpFrames 3
        // it can act in frames 0, 1 and 2.
        if (jumpHeld && body.vy < 0.0f) body.vy -= E::kJumpLift;

        // Horizontal step: move, resolve walls, damp, steer.
        body.x += body.vx * dt;
        body.x = std::clamp(body.x, 0.0f, maxX);
        box = Box{body.x, body.y, w, h};
        for (int r = cellOf(body.y); r <= cellOf(body.y + h); ++r) {
            for (int c = cellOf(body.x); c <= cellOf(body.x + w); ++c) {
                CellClass kind = world.at(c, r);
                if (kind != CellClass::Block && kind != CellClass::Sunken) continue;
                // The lowest part of the box is ignored against sunken cells, so a box down in a
                // sunken floor is not stopped by the next such cell.
                float bh = kind == CellClass::Sunken ? h - E::kSunkenDepth : h;
                if (!spans(body.y, bh, 48.0f * r)) continue;
                float tx = 48.0f * c;
                float right = std::trunc(body.x + w), left = std::trunc(body.x - 1.0f);
                // The leading edge must be inside the cell. After a hit vx is 0, so neither branch
                // can move the box again in this scan.
                if (body.vx > 0.0f && right >= tx && right < tx + 48.0f) {
                    body.x = tx - w;
                    body.vx = 0.0f;
                } else if (body.vx < 0.0f && left >= tx && left < tx + 48.0f) {
                    body.x = tx + 48.0f;
                    body.vx = 0.0f;
                }
            }
        }
        body.vx *= damp;
        bool steering = controls.directionFrames < 0 || frame < controls.directionFrames;
        int direction = steering ? controls.direction
                                 : controls.reverseAfter ? -controls.direction : controls.afterDirection;
        // Added after the move, so steering first shifts the box in the next frame. With direction
        // 1 for 5 frames and reverseAfter, frames 0 to 4 push right and later ones left.
        body.vx += static_cast<float>(direction) * E::kAccelAir * dt;

        box = Box{body.x, body.y, w, h};
        // y grows downwards, so the smallest bottom is the highest point.
        flight.apexBottom = std::min(flight.apexBottom, body.y + h);
        Contact touched = contact(world, box);
        if (touched.water) {
            // The swimmer's cell: the highest water cell under the box's centre
            // (or under an edge of the box when the centre is over a bank).
            flight.ending = Ending::Water;
            flight.centreX = body.x + w / 2.0f;
            int columns[3] = {cellOf(flight.centreX), cellOf(body.x), cellOf(body.x + w)};
            for (int c : columns) {
                // Going down from the box's top finds the highest water cell first; the extra 2 px
                // match the grown box in contact().
                for (int r = cellOf(body.y); r <= cellOf(body.y + h + 2.0f); ++r) {
                    if (world.at(c, r) == CellClass::Water) {
                        flight.column = c;
                        flight.row = r;
                        return flight;
                    }
                }
            }
            // Water touched just beyond the sides lies in none of the three columns, so the
            // centre's cell stands in.
            flight.column = columns[0];
            flight.row = cellOf(body.y + h);
            return flight;
        }
        if (touched.spikes) {
            flight.ending = Ending::Spikes;
            return flight;
        }
        // A spring replaces the vertical speed and the flight goes on; the new speed first moves
        // the box in the next frame.
        for (const Box& spring : world.springs)
            if (rectsTouch(spring, box)) body.vy = E::kSpringImpulse;
        // Death comes when the top of the sprite frame, not of the box, has passed the map's lower
        // edge.
        if (body.y - E::kBoxOffsetY > 48.0f * world.height) {
            flight.ending = Ending::Death;
            return flight;
        }
    }
    return flight;
}

}  // namespace MapModel
