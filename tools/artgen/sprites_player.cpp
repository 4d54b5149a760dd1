// The hero: a small round-headed fellow with big round eyes, an orange quiff,
// a blue tunic with a red neckerchief, white gloves and red shoes. One rig
// draws every frame: standing, walking, climbing (seen from behind, hands
// taking turns on the rope), hanging hand over hand, the posed bodies, the
// crouch, the arms and the guns.
//
// The posed pieces follow where the game puts them (frame coordinates of the
// right-facing figure; the left one is its mirror about x 30): the gun's grip
// at about (37, 27) with the barrel at y 19-25, so the head sits above it
// (centre y 14) and the face stays in view; aiming up, the gun stands at
// x 23-30 and the face looks past it.
#include <cmath>

#include "sprite_kit.h"

namespace {

// Positions of the limbs for one frame, in frame px for a figure facing right
// (a left-facing figure is the mirror image, lit from the same side).
struct Pose {
    float cx = 30;                            // body centre
    float groundY = 55;                       // feet rest here
    float bob = 0;                            // upper body lifted by this much
    Vec2 frontFoot{3, 0}, backFoot{-3, 0};    // each foot from below its hip; y < 0 lifts it
    Vec2 frontHand{3, 10}, backHand{-3, 10};  // each hand from its shoulder
    float frontElbow = 0, backElbow = 0;      // elbow pushed back (+) or forward (-)
    bool frontArm = true;
    bool backArm = true;
    bool blink = false;
    float lookX = 0.8f;         // pupils forward
    float lookY = 0;            // pupils up (< 0) or down
    float headTilt = 0;         // head shifted forward by this much
    float headDrop = 0;         // head lowered by this much (crouch)
    int mouth = 0;              // 0 smile, 1 open, 2 set
    float crouch = 0;           // 0 standing .. 1 crouched (legs folded, body lowered)
    float scarf = 0;            // flutter of the neckerchief's tail, -1 .. 1
    bool armUnderHead = false;  // the front arm tucked in under the chin (crouch)
    float quiff = 0;            // bounce of the hair tuft
};

const Look kTunic = look(0x3578e0, 0x1d3c8c, 0x8cc4ff, pal::kInk, 1.0f);
const Look kTunicBack = look(0x2c64bc, 0x182f70, 0x6fa8ec, pal::kInk, 1.0f);
const Look kTrousers = look(0x2a3a78, 0x151d44, 0x4f68b4, pal::kInk, 1.0f);
const Look kSkinLook = look(0xffd5a6, pal::kSkinDark, pal::kWhite, pal::kInk, 1.0f);
const Look kGlove = look(pal::kWhite, 0xc9bfd6, pal::kWhite, pal::kInk, 1.0f);
const Look kShoe = look(pal::kRed, pal::kRedDark, pal::kRedLight, pal::kInk, 1.0f);
const Look kScarf = look(pal::kRed, pal::kRedDark, pal::kRedLight, pal::kInk, 1.0f);
const Look kHair = look(0xdc5a1e, 0x8a2c14, pal::kOrange, pal::kInk, 1.0f);

Look dimmed(Look lk, float f) {
    lk.base = scale(lk.base, f);
    lk.light = scale(lk.light, f);
    return lk;
}

void limb(Image& img, const Facing& f, Vec2 a, Vec2 b, float r, const Look& lk) {
    paintLit(img, f(shape::capsule(a.x, a.y, b.x, b.y, r)), lk);
}

// A glove: a round fist with a cuff toward the wrist.
void glove(Image& img, const Facing& f, Vec2 hand, Vec2 wrist, bool front) {
    Look lk = front ? kGlove : dimmed(kGlove, 0.86f);
    float dx = wrist.x - hand.x, dy = wrist.y - hand.y;
    float l = std::max(0.01f, std::sqrt(dx * dx + dy * dy));
    Vec2 cuff{hand.x + dx / l * 2.6f, hand.y + dy / l * 2.6f};
    paintLit(img, f(shape::capsule(cuff.x, cuff.y, hand.x + dx / l * 1.4f, hand.y + dy / l * 1.4f, 2.3f)), lk);
    paintLit(img, f(shape::circle(hand.x, hand.y, 3.0f)), lk);
}

// kneeDir: +1 knee forward (side view), -1 backward; fromBehind draws the
// shoe by its heel.
void leg(Image& img, const Facing& f, Vec2 hip, Vec2 foot, float crouch, bool front, float kneeDir = 1,
         bool fromBehind = false) {
    // A knee bent forward when the foot is drawn up or the figure crouches.
    float dx = foot.x - hip.x, dy = foot.y - hip.y;
    float length = std::sqrt(dx * dx + dy * dy);
    const float full = 14.0f;
    Vec2 knee{(hip.x + foot.x) / 2, (hip.y + foot.y) / 2};
    if (length < full) {
        float bend = std::sqrt(std::max(0.0f, full * full - length * length)) * 0.5f;
        knee.x += (bend + crouch * 1.5f) * kneeDir;
    }
    Look lk = front ? kTrousers : dimmed(kTrousers, 0.8f);
    limb(img, f, hip, knee, 3.1f, lk);
    limb(img, f, knee, {foot.x, foot.y - 2.5f}, 2.8f, lk);
    // A round-toed shoe with a white sole.
    Look shoe = front ? kShoe : dimmed(kShoe, 0.8f);
    Shape s = !fromBehind ? shape::unite(shape::ellipse(foot.x + 2.2f, foot.y - 2.4f, 5.4f, 3.4f),
                                         shape::roundRect(foot.x - 3.0f, foot.y - 3.5f, foot.x + 7.4f, foot.y, 1.2f))
                          : shape::roundRect(foot.x - 3.4f, foot.y - 4.6f, foot.x + 3.4f, foot.y, 2.6f);
    paintLit(img, f(s), shoe);
    if (!fromBehind)
        paint(img, f(shape::roundRect(foot.x - 2.8f, foot.y - 1.3f, foot.x + 7.2f, foot.y - 0.1f, 0.6f)),
              rgb(front ? pal::kCream : 0xcfc0a6));
    else
        paint(img, f(shape::roundRect(foot.x - 3.0f, foot.y - 1.4f, foot.x + 3.0f, foot.y - 0.1f, 0.6f)),
              rgb(pal::kCream));
}

void arm(Image& img, const Facing& f, Vec2 shoulder, Vec2 hand, float elbowShift, bool front) {
    Look sleeve = front ? kTunic : kTunicBack;
    Vec2 elbow{(shoulder.x + hand.x) / 2 - elbowShift, (shoulder.y + hand.y) / 2 + std::fabs(elbowShift) * 0.3f};
    limb(img, f, shoulder, elbow, 2.7f, sleeve);
    limb(img, f, elbow, hand, 2.4f, sleeve);
    glove(img, f, hand, elbow, front);
}

// The hair tuft on top of the head: a swept lock leaning forward and a small
// curl behind it.
Shape quiff(Vec2 c, float bounce) {
    float t = bounce;
    Shape front = shape::polygon({{c.x - 4.0f, c.y - 7.5f},
                                  {c.x - 0.5f, c.y - 11.5f - t},
                                  {c.x + 5.5f, c.y - 12.6f - t},
                                  {c.x + 3.2f, c.y - 10.0f},
                                  {c.x + 7.0f, c.y - 7.0f}});
    Shape curl = shape::polygon(
        {{c.x - 7.5f, c.y - 6.0f}, {c.x - 6.0f, c.y - 10.0f - t * 0.6f}, {c.x - 2.0f, c.y - 8.5f}});
    return shape::smoothUnite(front, curl, 2.0f);
}

void eye(Image& img, const Facing& f, float ex, float ey, float rx, float ry, const Pose& p) {
    if (p.blink) {
        // Closed: a lid line curved down, with a lash at the outer corner.
        Shape lid = shape::intersect(shape::ring(shape::ellipse(ex, ey - 0.8f, rx + 0.2f, 2.2f), 0.55f),
                                     shape::rect(ex - rx - 1, ey - 0.2f, ex + rx + 1, ey + 3));
        paint(img, f(lid), rgb(pal::kInk));
        return;
    }
    Shape white = shape::ellipse(ex, ey, rx, ry);
    // A soft edge all round, a firm lid line only across the top: round eyes,
    // no rims.
    paint(img, f(shape::grow(white, 0.55f)), rgb(pal::kSkinDark, 0.85f));
    paint(img, f(white), rgb(pal::kWhite));
    paint(img,
          f(shape::intersect(shape::ring(white, 0.6f),
                             shape::rect(ex - rx - 1, ey - ry - 1, ex + rx + 1, ey - ry * 0.35f))),
          rgb(pal::kInk));
    float px = ex + p.lookX * (rx - 1.3f), py = ey + 0.4f + p.lookY;
    Shape pupil = shape::intersect(shape::ellipse(px, py, rx * 0.64f, ry * 0.68f), white);
    paint(img, f(pupil), rgb(0x1a1638));
    paint(img, f(shape::intersect(shape::ellipse(px, py + ry * 0.35f, rx * 0.5f, ry * 0.3f), pupil)), rgb(0x3a3a8c));
    paint(img, f(shape::circle(px - 0.55f, py - ry * 0.35f, 0.8f)), rgb(pal::kWhite));
}

void headFront(Image& img, const Facing& f, const Pose& p, Vec2 c) {
    const float r = 10.0f;
    paintLit(img, f(quiff(c, p.quiff)), kHair);
    paintLit(img, f(shape::circle(c.x, c.y, r)), kSkinLook);
    // Hair over the top and the back of the head; the face is the lower front.
    Shape hair = shape::subtract(shape::circle(c.x, c.y, r + 0.4f),
                                 shape::ellipse(c.x + 3.8f, c.y + 3.2f, 10.4f, 9.6f));
    Look hairLook = kHair;
    hairLook.lineWidth = 0;
    paintLit(img, f(hair), hairLook);
    paint(img, f(shape::ring(shape::circle(c.x, c.y, r), 0.55f)), rgb(pal::kInk));
    // A fringe lock over the forehead.
    paintLit(img, f(shape::polygon({{c.x + 1.0f, c.y - 7.6f}, {c.x + 8.5f, c.y - 6.4f}, {c.x + 5.0f, c.y - 3.6f}})),
             hairLook);
    // Eyes: two tall ovals side by side, the far one a little narrower.
    float ey = c.y + 0.2f;
    eye(img, f, c.x + 2.6f, ey, 2.4f, 3.8f, p);
    eye(img, f, c.x + 7.4f, ey, 2.6f, 4.0f, p);
    // Nose: a round button on the profile.
    paintLit(img, f(shape::circle(c.x + 10.3f, c.y + 3.4f, 1.5f)), kSkinLook);
    // Cheek and mouth.
    paint(img, f(shape::ellipse(c.x + 3.6f, c.y + 5.0f, 1.9f, 1.1f)), rgb(pal::kPink, 0.75f));
    if (p.mouth == 1) {
        Shape m = shape::intersect(shape::ellipse(c.x + 6.8f, c.y + 6.4f, 2.4f, 2.0f),
                                   shape::rect(c.x + 3, c.y + 6.0f, c.x + 11, c.y + 10));
        paint(img, f(shape::grow(m, 0.5f)), rgb(pal::kInk));
        paint(img, f(m), rgb(0x5a1830));
        paint(img, f(shape::intersect(m, shape::circle(c.x + 6.8f, c.y + 8.6f, 1.4f))), rgb(pal::kRedLight));
    } else if (p.mouth == 2) {
        paint(img, f(shape::capsule(c.x + 5.8f, c.y + 6.6f, c.x + 8.4f, c.y + 6.2f, 0.55f)), rgb(pal::kInk));
    } else {
        paint(img,
              f(shape::intersect(shape::ring(shape::circle(c.x + 6.9f, c.y + 4.2f, 2.7f), 0.55f),
                                 shape::rect(c.x + 3.8f, c.y + 5.6f, c.x + 10.2f, c.y + 8))),
              rgb(pal::kInk));
    }
}

// The head seen from behind (climbing): hair all over in locks from the
// crown, the ears at the sides, a little of the nape.
void headBack(Image& img, const Facing& f, const Pose& p, Vec2 c) {
    const float r = 10.0f;
    for (float side : {-1.0f, 1.0f})
        paintLit(img, f(shape::ellipse(c.x + side * 9.6f, c.y + 2.5f, 2.0f, 2.6f)), kSkinLook);
    Look hair = kHair;
    hair.gloss = 0.15f;
    paintLit(img, f(quiff({c.x - 1, c.y}, p.quiff)), hair);
    paintLit(img, f(shape::circle(c.x, c.y, r)), hair);
    paint(img, f(shape::intersect(shape::circle(c.x, c.y, r - 0.8f), shape::ellipse(c.x, c.y + 10.8f, 4.6f, 3.4f))),
          rgb(0xffd5a6));
    // Locks: dark partings fanning out from the crown, ending in points.
    Shape inside = shape::circle(c.x, c.y, r - 1.0f);
    for (float a : {-2.2f, -1.4f, -0.6f, 0.2f, 1.0f, 1.8f}) {
        float ax = c.x + std::sin(a) * 2.0f - 1.0f, ay = c.y - 6.0f;
        float bx = c.x + std::sin(a) * 8.5f, by = c.y + std::cos(a * 0.5f) * 8.0f - 1.0f;
        paint(img, f(shape::intersect(shape::taper(ax, ay, bx, by, 0.2f, 0.75f), inside)), rgb(0x8a2c14, 0.8f));
    }
    // Shine on the locks toward the light, and the crown's whorl.
    for (float a : {-1.8f, -1.0f}) {
        float ax = c.x + std::sin(a) * 3.0f - 1.0f, ay = c.y - 4.5f;
        float bx = c.x + std::sin(a) * 7.6f, by = c.y + std::cos(a * 0.5f) * 5.0f - 2.0f;
        paint(img, f(shape::intersect(shape::taper(ax, ay, bx, by, 0.5f, 0.9f), inside)), rgb(pal::kOrange, 0.85f));
    }
    paint(img, f(shape::capsule(c.x - 5, c.y - 4.5f, c.x - 1, c.y - 7.2f, 1.0f)), rgb(pal::kOrange, 0.8f));
    paint(img, f(shape::ring(shape::circle(c.x - 1.0f, c.y - 5.6f, 1.4f), 0.45f)), rgb(0x8a2c14, 0.9f));
}

// The tunic seen from behind (climbing): the shoulder blades, a seam down
// the middle, the belt with its loops.
void torsoBack(Image& img, const Facing& f, Vec2 c) {
    Shape t = shape::ellipse(c.x, c.y, 8.4f, 9.0f);
    paintLit(img, f(t), kTunicBack);
    // Shoulder blades catching the light, the seam between them.
    paint(img, f(shape::intersect(t, shape::ellipse(c.x - 3.6f, c.y - 4.2f, 3.2f, 2.4f))), rgb(0x6fa8ec, 0.35f));
    paint(img, f(shape::intersect(t, shape::ellipse(c.x + 3.6f, c.y - 4.2f, 3.2f, 2.4f))), rgb(0x6fa8ec, 0.2f));
    paint(img, f(shape::intersect(t, shape::rect(c.x - 0.35f, c.y - 7, c.x + 0.35f, c.y + 3))), rgb(0x182f70, 0.8f));
    float by = c.y + 3.6f;
    paint(img, f(shape::intersect(t, shape::rect(c.x - 10, by, c.x + 10, by + 2.3f))), rgb(pal::kWoodDark));
    for (float dx : {-4.5f, 4.5f})
        paint(img, f(shape::rect(c.x + dx - 0.6f, by - 0.3f, c.x + dx + 0.6f, by + 2.6f)), rgb(pal::kEarthDeep));
    // Hem below the belt.
    paint(img, f(shape::intersect(t, shape::rect(c.x - 10, by + 4.2f, c.x + 10, by + 5.0f))), rgb(0x182f70, 0.7f));
}

// The neckerchief from behind: knotted at the nape, just under the hair, its
// two tails fluttering down the back.
void scarfBack(Image& img, const Facing& f, Vec2 nape, float wave) {
    paintLit(img, f(shape::taper(nape.x - 0.4f, nape.y + 0.5f, nape.x - 3.4f + wave, nape.y + 7.5f, 1.7f, 1.0f)),
             dimmed(kScarf, 0.9f));
    paintLit(img, f(shape::taper(nape.x + 0.4f, nape.y + 0.5f, nape.x + 2.8f + wave, nape.y + 6.8f, 1.7f, 1.0f)),
             kScarf);
    paintLit(img, f(shape::ellipse(nape.x, nape.y, 2.4f, 1.9f)), kScarf);
}

void torso(Image& img, const Facing& f, Vec2 c, float squash, float scarfWave) {
    Shape t = shape::ellipse(c.x, c.y, 8.2f, 9.0f - squash);
    paintLit(img, f(t), kTunic);
    // Hem and belt with a gold buckle in front.
    float by = c.y + 3.6f - squash * 0.6f;
    Shape belt = shape::intersect(t, shape::rect(c.x - 10, by, c.x + 10, by + 2.3f));
    paint(img, f(belt), rgb(pal::kWoodDark));
    paintLit(img, f(shape::roundRect(c.x + 2.2f, by - 0.5f, c.x + 5.4f, by + 2.8f, 0.6f)),
             look(pal::kGold, pal::kGoldDark, pal::kGoldLight, pal::kInk, 0.7f));
    // The neckerchief: a band round the neck and a short tail behind.
    float ny = c.y - 7.6f + squash * 0.4f;
    paintLit(img,
             f(shape::taper(c.x - 4.5f, ny + 0.8f, c.x - 7.5f - scarfWave * 0.8f, ny + 3.0f - scarfWave * 1.2f, 1.7f,
                            1.0f)),
             dimmed(kScarf, 0.9f));
    paintLit(img, f(shape::capsule(c.x - 4.6f, ny, c.x + 4.6f, ny, 1.8f)), kScarf);
    paintLit(img, f(shape::triangle({c.x + 2.0f, ny}, {c.x + 6.4f, ny + 0.3f}, {c.x + 4.4f, ny + 4.0f})), kScarf);
}

// Draws the whole figure into img.
void drawHero(Image& img, const Pose& p, int dir, bool backView = false) {
    Facing f{dir, 30};
    float cx = p.cx;
    float lift = p.bob;
    float drop = p.crouch * 13;
    float hipY = p.groundY - 14.5f - lift + drop * 0.75f;
    Vec2 bodyC{cx, p.groundY - 22.5f - lift + drop};
    Vec2 headC{cx + (backView ? 0 : 1.5f) + p.headTilt, p.groundY - 41.0f - lift + drop * 0.95f + p.headDrop};
    // A lowered head takes the neck down with it, not the shoulders.
    float side = backView ? 6.0f : 0;
    Vec2 shoulderF{cx + 2.0f + side, bodyC.y - 5.8f}, shoulderB{cx - 3.0f - side, bodyC.y - 5.8f};
    Vec2 hipF{cx + 2.2f + side * 0.5f, hipY}, hipB{cx - 2.6f - side * 0.5f, hipY};
    Vec2 footF{hipF.x + p.frontFoot.x, p.groundY + p.frontFoot.y};
    Vec2 footB{hipB.x + p.backFoot.x, p.groundY + p.backFoot.y};
    Vec2 handF{shoulderF.x + p.frontHand.x, shoulderF.y + p.frontHand.y};
    Vec2 handB{shoulderB.x + p.backHand.x, shoulderB.y + p.backHand.y};

    if (backView) {
        // From behind both sides are alike: the hands grip the rope on its far
        // side, so the head passes in front of them; the knees go out sideways.
        arm(img, f, shoulderB, handB, p.backElbow, false);
        arm(img, f, shoulderF, handF, p.frontElbow, false);
        leg(img, f, hipB, footB, p.crouch, false, -1, true);
        leg(img, f, hipF, footF, p.crouch, true, 1, true);
        torsoBack(img, f, bodyC);
        headBack(img, f, p, headC);
        scarfBack(img, f, {headC.x, headC.y + 9.6f}, p.scarf);
        return;
    }
    if (p.backArm) arm(img, f, shoulderB, handB, p.backElbow, false);
    leg(img, f, hipB, footB, p.crouch, false);
    torso(img, f, bodyC, p.crouch * 1.5f, p.scarf);
    leg(img, f, hipF, footF, p.crouch, true);
    if (p.frontArm && p.armUnderHead) arm(img, f, shoulderF, handF, p.frontElbow, true);
    headFront(img, f, p, headC);
    if (p.frontArm && !p.armUnderHead) arm(img, f, shoulderF, handF, p.frontElbow, true);
}

Image heroFrame(const Pose& p, int dir, int h = 60, float shiftY = 0, bool backView = false) {
    Image img(60, h);
    Pose q = p;
    q.groundY += shiftY;
    drawHero(img, q, dir, backView);
    return img;
}

Pose idlePose(int k) {
    Pose p;
    static const float breath[5] = {0, 0.5f, 1.0f, 0.5f, 0};
    p.bob = breath[k];
    p.frontFoot = {1.0f, 0};
    p.backFoot = {-1.0f, 0};
    p.frontHand = {2.0f, 10.0f - breath[k] * 0.6f};
    p.backHand = {-2.5f, 10.0f - breath[k] * 0.6f};
    p.frontElbow = 1.0f;
    p.backElbow = -1.0f;
    p.blink = k == 3;
    p.quiff = breath[k] * 0.4f;
    return p;
}

Pose walkPose(int k) {
    Pose p;
    float a = 2 * kPi * k / 13.0f;
    float s = std::sin(a), c = std::cos(a);
    // Highest when the legs pass each other, lowest with the feet apart.
    p.bob = (1.0f - std::fabs(s)) * 1.3f;
    // Feet swing forward and back; the one moving forward is lifted.
    p.frontFoot = {7.0f * s, -std::max(0.0f, c) * 4.5f};
    p.backFoot = {-7.0f * s, -std::max(0.0f, -c) * 4.5f};
    // Arms swing against the legs.
    p.frontHand = {-6.5f * s, 9.0f - std::fabs(s) * 1.5f};
    p.backHand = {6.5f * s, 9.0f - std::fabs(s) * 1.5f};
    p.frontElbow = 1.5f * s;
    p.backElbow = -1.5f * s;
    p.headTilt = 0.8f;
    p.mouth = 1;
    p.scarf = std::sin(a * 2);
    p.quiff = (1.0f - std::fabs(s)) * 0.6f;
    return p;
}

// Climbing, seen from behind on the rope at ropeX: the hands take turns on
// the rope above the head, the knee of the lower hand's side drawn up.
Pose climbPose(int k, float ropeX) {
    Pose p;
    float a = 2 * kPi * k / 7.0f;
    float s = std::sin(a);
    p.cx = ropeX;
    p.groundY = 57;
    p.bob = 0.8f + s * 0.8f;
    p.headDrop = 3.5f;
    float shoulderY = p.groundY - 22.5f - p.bob - 5.8f;
    float high = 2.0f, low = 7.5f;
    float yF = (high + low) / 2 - s * (low - high) / 2, yB = (high + low) / 2 + s * (low - high) / 2;
    p.frontHand = {(ropeX + 2.2f) - (ropeX + 8.0f), yF - shoulderY};
    p.backHand = {(ropeX - 2.2f) - (ropeX - 9.0f), yB - shoulderY};
    p.frontElbow = -4.0f - std::max(0.0f, -s) * 2.5f;
    p.backElbow = 4.0f + std::max(0.0f, s) * 2.5f;
    p.frontFoot = {-2.0f, -1.0f - std::max(0.0f, -s) * 6.0f};
    p.backFoot = {2.0f, -1.0f - std::max(0.0f, s) * 6.0f};
    p.quiff = s * 0.4f;
    p.scarf = s * 0.8f;
    return p;
}

// Hanging from a horizontal rope, hands at the top rows, moving hand over
// hand: the arms up in a V on either side of the face, the front hand
// reaching ahead while the back one holds.
Pose hangPose(int k) {
    Pose p;
    float a = 2 * kPi * k / 5.0f;
    float s = std::sin(a), c = std::cos(a);
    p.groundY = 59;
    p.bob = 0;
    p.headDrop = 3.0f;
    float shoulderY = p.groundY - 22.5f - 5.8f;
    float grip = 3.0f;
    // Shoulders at cx + 2 and cx - 3.
    p.frontHand = {11.0f + 2.5f * s, grip - shoulderY + std::max(0.0f, c) * 1.5f};
    p.backHand = {-6.0f + 2.5f * s, grip - shoulderY + std::max(0.0f, -c) * 1.5f};
    p.frontElbow = -2.0f;
    p.backElbow = 2.0f;
    // Legs dangling, swinging a little against the arms.
    p.frontFoot = {1.5f - 2.5f * s, -1.5f};
    p.backFoot = {-0.5f + 2.5f * s, -0.5f};
    p.lookY = -1.2f;
    p.headTilt = -1.0f;
    p.mouth = 2;
    p.scarf = -0.6f + 0.4f * s;
    return p;
}

// The gun held by the posed figure: a slim blaster, barrel to the right,
// with the gloved hand on its grip and the sleeve reaching back toward the
// shoulder (aiming up, the turned piece puts that sleeve on the shoulder).
Image gunPiece(int dir) {
    Image img(41, 16);
    Facing f{dir, 20.5f};
    const Look metal = look(pal::kGreyLight, pal::kGreyDark, pal::kWhite, pal::kInk, 1.0f);
    const Look body = look(pal::kTeal, pal::kTealDark, pal::kSkyLight, pal::kInk, 1.0f);
    paintLit(img, f(shape::capsule(2.0f, 11.0f, 8.0f, 11.0f, 2.4f)), kTunic);              // sleeve
    paintLit(img, f(shape::roundRect(19, 4.2f, 38.5f, 8.8f, 1.6f)), metal);                // barrel
    paintLit(img, f(shape::roundRect(35.5f, 3.0f, 40.0f, 10.0f, 1.4f)), metal);            // muzzle ring
    paintLit(img, f(shape::roundRect(9.5f, 2.5f, 27.5f, 10.0f, 2.8f)), body);              // body
    paint(img, f(shape::roundRect(12, 4.2f, 24, 5.6f, 0.7f)), rgb(pal::kSkyLight, 0.9f));  // glow stripe
    paint(img, f(shape::circle(25.0f, 6.3f, 1.3f)), rgb(pal::kGoldLight));
    paintLit(img, f(shape::roundRect(12.0f, 8.0f, 16.5f, 14.5f, 1.8f)),
             look(pal::kWoodDark, pal::kEarthDeep, pal::kWood, pal::kInk));
    glove(img, f, {11.5f, 11.0f}, {6.0f, 11.0f}, true);
    return img;
}

// The second hand of the posed figure: a glove laid over the gun's body
// from above (drawn under the gun, so the fingers show over its top edge),
// or, aiming up, holding the upright barrel.
Image armPiece(int dir, bool aimUp) {
    Image img(15, 15);
    Facing f{dir, 7.5f};
    if (aimUp) {
        paintLit(img, f(shape::capsule(9.0f, 14.5f, 6.5f, 9.0f, 2.3f)), kTunicBack);
        glove(img, f, {4.5f, 6.5f}, {7.0f, 10.5f}, true);
    } else {
        // Only the fingers show over the gun's top edge.
        paintLit(img, f(shape::capsule(2.5f, 14.8f, 8.0f, 14.5f, 2.2f)), kTunicBack);
        glove(img, f, {11.0f, 13.0f}, {7.0f, 14.5f}, true);
    }
    return img;
}

}  // namespace

void drawPlayerSprites(Image& sheetImg) {
    for (int k = 0; k < 5; ++k) {
        putFrame(sheetImg, sheet::kIdleRight, k, heroFrame(idlePose(k), 1));
        putFrame(sheetImg, sheet::kIdleLeft, k, heroFrame(idlePose(k), -1));
    }
    for (int k = 0; k < 13; ++k) {
        putFrame(sheetImg, sheet::kWalkRight, k, heroFrame(walkPose(k), 1));
        putFrame(sheetImg, sheet::kWalkLeft, k, heroFrame(walkPose(k), -1, 59, -1));
    }
    // After the game's column snap the rope runs down frame x 28 (climbing
    // right) or x 20 (climbing left).
    for (int k = 0; k < 7; ++k) {
        putFrame(sheetImg, sheet::kClimbRight, k, heroFrame(climbPose(k, 28), 1, 60, 0, true));
        putFrame(sheetImg, sheet::kClimbLeft, k, heroFrame(climbPose(k, 40), -1, 60, 0, true));
    }
    for (int k = 0; k < 5; ++k) {
        putFrame(sheetImg, sheet::kHangRight, k, heroFrame(hangPose(k), 1));
        putFrame(sheetImg, sheet::kHangLeft, k, heroFrame(hangPose(k), -1));
    }
    // Posed bodies: the standing figure without its front arm, 14 px off centre
    // so that it lines up with the animation when the game draws it shifted.
    {
        Pose p = idlePose(0);
        p.frontArm = false;
        p.backHand = {-1.0f, 9.5f};
        p.mouth = 2;
        p.cx = 16;  // mirrored about x 30 for the left piece: centre 44
        Image r(60, 60), l(60, 60);
        drawHero(r, p, 1);
        drawHero(l, p, -1);
        putPiece(sheetImg, sheet::kPosedRight, r);
        putPiece(sheetImg, sheet::kPosedLeft, l);
    }
    // Crouch: the figure folded down on its heels, feet on the piece's bottom
    // rows (the piece is drawn 20 px below the frame top), the front hand
    // forward where the gun's sleeve joins it.
    {
        Pose p;
        p.crouch = 1;
        p.groundY = 53 - 20;
        p.frontFoot = {4.5f, 0};
        p.backFoot = {-5.0f, 0};
        p.frontHand = {6.5f, 5.5f};
        p.backHand = {4.0f, 6.5f};
        p.frontElbow = 1.0f;
        p.headTilt = 1.5f;
        p.headDrop = 8.0f;
        p.quiff = -1.5f;  // the tuft flattened so that it stays inside the piece
        p.armUnderHead = true;
        p.mouth = 2;
        p.scarf = -0.5f;
        Image r(60, 33), l(60, 33);
        drawHero(r, p, 1);
        drawHero(l, p, -1);
        putPiece(sheetImg, sheet::kCrouchRight, r);
        putPiece(sheetImg, sheet::kCrouchLeft, l);
    }
    putPiece(sheetImg, sheet::kGunRight, gunPiece(1));
    putPiece(sheetImg, sheet::kGunLeft, gunPiece(-1));
    for (int k = 0; k < 3; ++k) {
        bool up = k == 2;
        putFrame(sheetImg, sheet::kArmRight, k, armPiece(1, up));
        putFrame(sheetImg, sheet::kArmLeft, k, armPiece(-1, up));
    }
}
