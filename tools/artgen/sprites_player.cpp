// The hero: a small round-headed fellow in a blue tunic with a yellow scarf,
// an orange tuft of hair and red shoes. One rig draws every frame: standing,
// walking, climbing, hanging, the posed bodies, the crouch, the arms and guns.
#include <cmath>

#include "sprite_kit.h"

namespace {

// Positions of the limbs for one frame, in frame px for a figure facing right
// (a left-facing figure is the mirror image, lit from the same side).
struct Pose {
  float cx = 30;        // body centre
  float groundY = 55;   // feet rest here
  float bob = 0;        // body lifted by this much
  Vec2 frontFoot{3, 0}, backFoot{-3, 0};  // offset of each foot from below the hip; y < 0 lifts it
  Vec2 frontHand{4, 10}, backHand{-4, 10};  // offset of each hand from its shoulder
  bool frontArm = true;
  bool backArm = true;
  bool blink = false;
  float lookY = 0;      // pupils up (< 0) or down
  float headTilt = 0;   // head shifted forward by this much
  bool mouthOpen = false;
  float crouch = 0;     // 0 standing .. 1 crouched (legs folded, body lowered)
  bool backView = false;  // climbing: face turned to the rope
};

const Look kTunic = look(pal::kSkyDeep, pal::kNavy, pal::kSky, pal::kInk, 1.0f);
const Look kTrousers = look(pal::kNavy, 0x141e44, pal::kSkyDeep, pal::kInk, 1.0f);
const Look kSkinLook = look(pal::kSkin, pal::kSkinDark, pal::kWhite, pal::kInk, 1.0f);
const Look kShoe = look(pal::kRed, pal::kRedDark, pal::kRedLight, pal::kInk, 1.0f);
const Look kScarf = look(pal::kGold, pal::kGoldDark, pal::kGoldLight, pal::kInk, 1.0f);
const Look kHair = look(pal::kOrange, pal::kOrangeDark, pal::kGoldLight, pal::kInk, 1.0f);

void limb(Image& img, const Facing& f, Vec2 a, Vec2 b, float r, const Look& lk) {
  paintLit(img, f(shape::capsule(a.x, a.y, b.x, b.y, r)), lk);
}

void leg(Image& img, const Facing& f, Vec2 hip, Vec2 foot, float crouch, bool front) {
  // A knee bent forward when the foot is drawn up or the figure crouches.
  float dx = foot.x - hip.x, dy = foot.y - hip.y;
  float length = std::sqrt(dx * dx + dy * dy);
  const float full = 12.5f;
  Vec2 knee{(hip.x + foot.x) / 2, (hip.y + foot.y) / 2};
  if (length < full) {
    float bend = std::sqrt(std::max(0.0f, full * full - length * length)) * 0.5f;
    knee.x += bend + crouch * 2;
  }
  Look lk = kTrousers;
  if (!front) lk.base = scale(lk.base, 0.8f);
  limb(img, f, hip, knee, 3.0f, lk);
  limb(img, f, knee, {foot.x, foot.y - 1.5f}, 2.8f, lk);
  Look shoe = kShoe;
  if (!front) shoe.base = scale(shoe.base, 0.82f);
  Shape s = shape::unite(shape::ellipse(foot.x + 2.2f, foot.y - 1.8f, 5.2f, 3.2f),
                         shape::rect(foot.x - 2.5f, foot.y - 1.8f, foot.x + 7.2f, foot.y));
  paintLit(img, f(s), shoe);
  // White sole.
  paint(img, f(shape::rect(foot.x - 2.4f, foot.y - 1.2f, foot.x + 7.0f, foot.y)), rgb(pal::kCream));
}

void arm(Image& img, const Facing& f, Vec2 shoulder, Vec2 hand, bool front) {
  Look sleeve = kTunic;
  if (!front) sleeve.base = scale(sleeve.base, 0.8f);
  Vec2 elbow{(shoulder.x + hand.x) / 2, (shoulder.y + hand.y) / 2};
  limb(img, f, shoulder, elbow, 2.6f, sleeve);
  limb(img, f, elbow, hand, 2.3f, sleeve);
  Look skin = kSkinLook;
  if (!front) skin.base = scale(skin.base, 0.88f);
  paintLit(img, f(shape::circle(hand.x, hand.y, 2.9f)), skin);
}

void head(Image& img, const Facing& f, const Pose& p, Vec2 c) {
  // Hair tuft behind and on top.
  Shape tuft = shape::polygon({{c.x - 8, c.y - 2}, {c.x - 10, c.y - 10}, {c.x - 4, c.y - 7}, {c.x - 2, c.y - 14},
                               {c.x + 2, c.y - 8}, {c.x + 6, c.y - 11}, {c.x + 6, c.y - 4}});
  paintLit(img, f(tuft), kHair);
  paintLit(img, f(shape::circle(c.x, c.y, 9.4f)), kSkinLook);
  // Hair fringe over the forehead.
  Shape fringe = shape::intersect(shape::circle(c.x, c.y, 9.4f),
                                  shape::unite(shape::ellipse(c.x - 2, c.y - 9, 9, 3.6f), shape::ellipse(c.x - 9, c.y - 4, 3, 5)));
  paintLit(img, f(fringe), kHair);
  if (p.backView) return;
  // Ear.
  paintLit(img, f(shape::ellipse(c.x - 4.0f, c.y + 1.5f, 2.0f, 2.6f)), kSkinLook);
  // Eyes: big white ovals with dark pupils looking ahead.
  float ey = c.y - 0.5f;
  for (int i = 0; i < 2; ++i) {
    float ex = c.x + (i == 0 ? 1.6f : 5.8f);
    float rx = i == 0 ? 2.2f : 2.0f;
    if (p.blink) {
      paint(img, f(shape::capsule(ex - rx, ey + 1, ex + rx, ey + 1, 0.7f)), rgb(pal::kInk));
      continue;
    }
    Shape eye = shape::ellipse(ex, ey, rx, 3.3f);
    paint(img, f(shape::grow(eye, 0.9f)), rgb(pal::kInk));
    paint(img, f(eye), rgb(pal::kWhite));
    paint(img, f(shape::ellipse(ex + 0.8f, ey + 0.4f + p.lookY, 1.2f, 1.8f)), rgb(pal::kInk));
    paint(img, f(shape::circle(ex + 0.3f, ey - 0.9f + p.lookY, 0.55f)), rgb(pal::kWhite));
  }
  // Cheek and mouth.
  paint(img, f(shape::circle(c.x + 0.8f, c.y + 4.4f, 1.4f)), rgb(pal::kPink, 0.7f));
  if (p.mouthOpen)
    paint(img, f(shape::ellipse(c.x + 5.0f, c.y + 5.3f, 1.4f, 1.2f)), rgb(pal::kRedDark));
  else
    paint(img, f(shape::intersect(shape::ring(shape::circle(c.x + 4.6f, c.y + 3.4f, 2.4f), 0.55f),
                                  shape::rect(c.x + 1.6f, c.y + 4.2f, c.x + 7.6f, c.y + 7))),
          rgb(pal::kInk));
}

void body(Image& img, const Facing& f, Vec2 c, float squash) {
  Shape torso = shape::ellipse(c.x, c.y, 8.2f, 9.2f - squash);
  paintLit(img, f(torso), kTunic);
  // Belt.
  Shape belt = shape::intersect(torso, shape::rect(c.x - 10, c.y + 3.4f - squash, c.x + 10, c.y + 5.6f - squash));
  paint(img, f(belt), rgb(pal::kWoodDark));
  paint(img, f(shape::rect(c.x + 1.5f, c.y + 3.2f - squash, c.x + 4.5f, c.y + 5.8f - squash)), rgb(pal::kGold));
  // Scarf knotted at the neck with its end blowing back.
  paintLit(img, f(shape::capsule(c.x - 6.5f, c.y - 8.2f, c.x + 6.5f, c.y - 8.2f, 2.3f)), kScarf);
  paintLit(img, f(shape::taper(c.x - 5, c.y - 7, c.x - 10.5f, c.y - 3.5f, 2.0f, 1.2f)), kScarf);
}

// Draws the whole figure into img.
void drawHero(Image& img, const Pose& p, int dir) {
  Facing f{dir, 30};
  float cx = p.cx;
  float lift = p.bob;
  float crouchDrop = p.crouch * 15;
  float hipY = p.groundY - 14 - lift + crouchDrop * 0.55f;
  Vec2 bodyC{cx, p.groundY - 23.5f - lift + crouchDrop};
  Vec2 headC{cx + 1 + p.headTilt, p.groundY - 41.5f - lift + crouchDrop};
  Vec2 shoulderF{cx + 1.5f, bodyC.y - 5.5f}, shoulderB{cx - 2.5f, bodyC.y - 5.5f};
  Vec2 hipF{cx + 2, hipY}, hipB{cx - 2.5f, hipY};
  Vec2 footF{cx + 2 + p.frontFoot.x, p.groundY + p.frontFoot.y};
  Vec2 footB{cx - 2.5f + p.backFoot.x, p.groundY + p.backFoot.y};

  if (p.backArm) arm(img, f, shoulderB, {shoulderB.x + p.backHand.x, shoulderB.y + p.backHand.y}, false);
  leg(img, f, hipB, footB, p.crouch, false);
  body(img, f, bodyC, p.crouch * 2);
  leg(img, f, hipF, footF, p.crouch, true);
  head(img, f, p, headC);
  if (p.frontArm) arm(img, f, shoulderF, {shoulderF.x + p.frontHand.x, shoulderF.y + p.frontHand.y}, true);
}

Image heroFrame(const Pose& p, int dir, int h = 60, float shiftY = 0) {
  Image img(60, h);
  Pose q = p;
  q.groundY += shiftY;
  drawHero(img, q, dir);
  return img;
}

Pose idlePose(int k) {
  Pose p;
  static const float breath[5] = {0, 0.5f, 1.0f, 0.5f, 0};
  p.bob = breath[k];
  p.frontFoot = {2.5f, 0};
  p.backFoot = {-2.5f, 0};
  p.frontHand = {2.5f, 10.5f - breath[k] * 0.5f};
  p.backHand = {-2.5f, 10.5f - breath[k] * 0.5f};
  p.blink = k == 3;
  return p;
}

Pose walkPose(int k) {
  Pose p;
  float a = 2 * kPi * k / 13.0f;
  float s = std::sin(a), c = std::cos(a);
  p.bob = std::fabs(std::sin(a)) * 1.6f;
  // Feet swing forward and back; the one moving forward is lifted.
  p.frontFoot = {7.5f * s, -std::max(0.0f, c) * 4.5f};
  p.backFoot = {-7.5f * s, -std::max(0.0f, -c) * 4.5f};
  p.frontHand = {-7 * s, 9.0f - std::fabs(s) * 1.5f};
  p.backHand = {7 * s, 9.0f - std::fabs(s) * 1.5f};
  p.headTilt = 0.8f;
  p.mouthOpen = true;
  return p;
}

Pose climbPose(int k, float ropeX, int dir) {
  Pose p;
  float a = 2 * kPi * k / 7.0f;
  float s = std::sin(a);
  // The body hangs beside the rope; hands grip it in turn, one high, one low.
  float toRope = dir > 0 ? ropeX - 6 : 60 - (ropeX + 6);  // body centre in right-facing coordinates
  p.cx = toRope;
  float rope = toRope + 6;
  Vec2 shoulder{p.cx + 1.5f, 55 - 23.5f - 5.5f};
  p.frontHand = {rope - shoulder.x, -12 + 6 * s};
  p.backHand = {rope - (p.cx - 2.5f), -6 - 6 * s};
  p.frontFoot = {rope - (p.cx + 2) - 1, -6 + 4 * s};
  p.backFoot = {rope - (p.cx - 2.5f) - 2, -2 - 4 * s};
  p.bob = 2 + s * 1.0f;
  p.lookY = -0.8f;
  return p;
}

Pose hangPose(int k) {
  Pose p;
  float a = 2 * kPi * k / 5.0f;
  float s = std::sin(a);
  // Hands on the rope at the top of the frame, the body dangling below.
  p.groundY = 58;
  p.bob = 0;
  Vec2 shoulder{31.5f, 58 - 23.5f - 5.5f};
  p.frontHand = {5 + 3 * s - (shoulder.x - 30), 3.5f - shoulder.y + std::max(0.0f, s) * 1.5f};
  p.backHand = {-5 + 3 * s - (27.5f - 30) - 2.5f, 3.5f - shoulder.y + std::max(0.0f, -s) * 1.5f};
  p.frontFoot = {2 + 2.5f * s, -2};
  p.backFoot = {-1 - 2.5f * s, -1};
  p.lookY = -1.0f;
  p.headTilt = -0.5f;
  return p;
}

// The gun held by the posed figure: a chunky blaster, barrel to the right.
Image gunPiece(int dir) {
  Image img(41, 16);
  Facing f{dir, 20.5f};
  const Look metal = look(pal::kGrey, pal::kGreyDark, pal::kWhite, pal::kInk, 1.0f);
  const Look body = look(pal::kTeal, pal::kTealDark, pal::kSkyLight, pal::kInk, 1.0f);
  paintLit(img, f(shape::roundRect(18, 3, 40, 9, 2)), metal);        // barrel
  paintLit(img, f(shape::roundRect(36, 2, 40, 10, 1.5f)), metal);    // muzzle ring
  paintLit(img, f(shape::roundRect(4, 2, 27, 11, 3)), body);          // body
  paintLit(img, f(shape::roundRect(8, 8, 14, 15, 2)), look(pal::kWoodDark, pal::kEarthDeep, pal::kWood, pal::kInk));  // grip
  paint(img, f(shape::roundRect(9, 4, 22, 6, 1)), rgb(pal::kSkyLight, 0.9f));  // glow stripe
  paint(img, f(shape::circle(24, 6.5f, 1.6f)), rgb(pal::kGoldLight));
  return img;
}

// The front arm of the posed figure: shoulder at the piece's lower right (left
// piece) reaching to the gun.
Image armPiece(int dir, bool aimUp) {
  Image img(15, 15);
  Facing f{dir, 7.5f};
  // Drawn for a figure facing right; the shoulder near the figure's centre.
  Vec2 shoulder = aimUp ? Vec2{4.0f, 12.5f} : Vec2{3.5f, 11.5f};
  Vec2 hand = aimUp ? Vec2{9.5f, 4.0f} : Vec2{11.0f, 11.5f};
  Look sleeve = kTunic;
  paintLit(img, f(shape::capsule(shoulder.x, shoulder.y, hand.x, hand.y, 2.6f)), sleeve);
  paintLit(img, f(shape::circle(hand.x, hand.y, 3.0f)), kSkinLook);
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
  for (int k = 0; k < 7; ++k) {
    putFrame(sheetImg, sheet::kClimbRight, k, heroFrame(climbPose(k, 28, 1), 1));
    putFrame(sheetImg, sheet::kClimbLeft, k, heroFrame(climbPose(k, 20, -1), -1));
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
    p.backHand = {-1.5f, 9.5f};
    Pose right = p;
    right.cx = 16;
    Image r(60, 60);
    drawHero(r, right, 1);
    putPiece(sheetImg, sheet::kPosedRight, r);
    Pose left = p;
    left.cx = 60 - 44;  // mirrored about x 30: centre at 44
    Image l(60, 60);
    drawHero(l, left, -1);
    // Mirroring about 30 puts cx 16 at 44.
    putPiece(sheetImg, sheet::kPosedLeft, l);
  }
  // Crouch: the figure folded down, feet on the piece's bottom rows; the
  // piece is drawn 20 px below the frame top.
  {
    Pose p;
    p.crouch = 1;
    p.groundY = 53 - 20;
    p.frontFoot = {5, 0};
    p.backFoot = {-4, 0};
    p.frontHand = {8, 5};
    p.backHand = {6, 6};
    p.headTilt = 1;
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
