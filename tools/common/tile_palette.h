// Which tile id shows which piece of the world.
//
// Shared by the picture generator (which draws each piece into its cell of
// "w1tileset1.png" / "w1tileset2.png") and the map converter (which turns the
// characters of a level text into these ids, auto-tiling terrain into edges,
// corners and fill). Every id below carries the property that fits its role in
// the game's property table: Solid pieces use Solid ids, sunken floors use
// SolidSunken ids, scenery uses free ids (property 0), and so on.
//
// Ids 0..129 live in "w1tileset1.png", 130..259 in "w1tileset2.png" at id - 130;
// tile index i sits at x = 48 * (i / 10), y = 48 * (i % 10).
//
// Add names freely; never rename or renumber one, the converter codes against
// them.
#pragma once

namespace TilePalette {

constexpr int kTileSize = 48;  // px, both sides

// Rows (cell y, px) where the walkable line or contact line of a piece lies.
constexpr int kSurfaceSolid = 0;    // Solid: the cell's top edge
constexpr int kSurfaceSunken = 15;  // SolidSunken, OneWay, SoftFloor, Ledge
constexpr int kSurfaceWater = 20;   // water surface line and spike tips
constexpr int kSlopeOffset = 15;    // slopes: surface 15 px below the diagonal

constexpr int kEmpty = 0;  // fully transparent, drawn in every empty cell

// ---- Grass-topped earth (all Solid: walkable at the cell's top edge) ----
// Auto-tile by the four neighbours (earth or not). "Top" pieces carry the grass.
constexpr int kEarthTopLeft = 172;      // grass top, left edge wall
constexpr int kEarthTop = 182;          // grass top, earth left and right
constexpr int kEarthTopRight = 192;     // grass top, right edge wall
constexpr int kEarthLeft = 173;         // left wall, earth above and below
constexpr int kEarthFill = 183;         // earth all round
constexpr int kEarthRight = 193;        // right wall
constexpr int kEarthBottomLeft = 176;   // underside, left edge
constexpr int kEarthBottom = 186;       // underside
constexpr int kEarthBottomRight = 196;  // underside, right edge
// Inner corners: earth on all four sides but open diagonally at one corner.
constexpr int kEarthInnerTopLeft = 175;      // open up-left: grass lip in the top-left corner
constexpr int kEarthInnerTopRight = 185;     // open up-right
constexpr int kEarthInnerBottomLeft = 135;   // open down-left
constexpr int kEarthInnerBottomRight = 145;  // open down-right
// One cell wide columns (open left and right).
constexpr int kEarthColumnTop = 202;     // grass top, walls both sides
constexpr int kEarthColumn = 203;        // walls both sides
constexpr int kEarthColumnBottom = 204;  // walls both sides, underside
// One cell high strips (open above and below): floating grass ledges.
constexpr int kEarthStripLeft = 136;   // grass top, underside, left end
constexpr int kEarthStrip = 146;       // grass top, underside
constexpr int kEarthStripRight = 206;  // grass top, underside, right end
constexpr int kEarthSingle = 178;      // a lone floating grass block
// Variants that tile with the set above.
constexpr int kEarthFillStones = 189;  // kEarthFill with buried pebbles
constexpr int kEarthTopFlowers = 91;   // kEarthTop with flowers in the grass

// ---- Stone bricks (all Solid) ----
constexpr int kStoneTopLeft = 212;
constexpr int kStoneTop = 222;
constexpr int kStoneTopRight = 232;
constexpr int kStoneLeft = 213;
constexpr int kStoneFill = 223;
constexpr int kStoneRight = 233;
constexpr int kStoneBottomLeft = 215;
constexpr int kStoneBottom = 225;
constexpr int kStoneBottomRight = 235;
constexpr int kStoneSingle = 243;      // a lone bevelled stone block
constexpr int kStoneFillCracked = 40;  // kStoneFill variant with a crack
constexpr int kCrate = 245;            // wooden crate, a Solid block

// ---- Sunken floors (SolidSunken: walkable 15 px below the cell top; also walls) ----
// Grass tops whose top 15 rows hold only grass blades; earth below. They sit on
// the earth set (kEarthFill / kEarthLeft / kEarthRight below them).
constexpr int kSunkenLeft = 150;     // left end with a wall
constexpr int kSunken = 160;         // middle
constexpr int kSunkenRight = 170;    // right end with a wall
constexpr int kSunkenFlowers = 180;  // middle variant with flowers
constexpr int kSunkenTuft = 179;     // middle variant with a tall tuft
constexpr int kSunkenSingle = 190;   // one cell wide, walls both sides
// Stone with a sunken top (a low step of bricks).
constexpr int kStoneSunkenLeft = 151;
constexpr int kStoneSunken = 171;
constexpr int kStoneSunkenRight = 188;
constexpr int kStoneSunkenSingle = 168;
// The cell under a slope's low end: the slope line runs on through its top-left
// (up-right slope) or top-right (up-left slope) corner down to row 15.
constexpr int kSlopeUpRightFoot = 231;  // under kSlopeUpRight; sunken floor to its left
constexpr int kSlopeUpLeftFoot = 241;   // under kSlopeUpLeft; sunken floor to its right

// ---- Slopes (grass-topped, earth below the line) ----
// Surface 15 px below the diagonal: from (15, 48) to (48, 15) rising right,
// (0, 15) to (33, 48) rising left. The high side meets a sunken floor (row 15)
// in the same row; the low side meets the foot piece below and the sunken floor
// of the row below.
constexpr int kSlopeUpRight = 214;
constexpr int kSlopeUpLeft = 244;

// ---- One-way platforms (OneWay: plank top 15 px down, passable from below) ----
constexpr int kBridgeLeft = 161;    // wooden bridge, left end (post)
constexpr int kBridge = 163;        // wooden bridge, middle
constexpr int kBridgeRight = 166;   // wooden bridge, right end (post)
constexpr int kBridgeSingle = 181;  // one plank with posts both ends
constexpr int kBridgePost = 191;    // middle with a post under it
constexpr int kStoneSlab = 133;     // thin stone slab, tileable
constexpr int kLogPlatform = 242;   // a log, tileable

// ---- Ledges (Ledge: landed on from above only, 15 px down) ----
constexpr int kLedge = 224;      // stone shelf, tileable
constexpr int kLedgeMoss = 234;  // mossy variant, tiles with kLedge

// ---- Soft floors (SoftFloor: floor and ceiling, no walls; 15 px down; drawn at alpha 0.5) ----
constexpr int kSoftFloorLeft = 132;   // leafy hedge, left end
constexpr int kSoftFloor = 142;       // middle
constexpr int kSoftFloorRight = 152;  // right end

// ---- Water (Water: contact from 20 px down; drawn at alpha 0.5 in front) ----
constexpr int kWaterSurface = 130;     // empty above row 20, surface line, water below
constexpr int kWaterSurfaceAlt = 140;  // the same with the waves shifted, tiles with 130
constexpr int kWater = 131;            // water body, full cell

// ---- Spikes (Spikes: contact from 20 px down; not solid, put a floor below) ----
constexpr int kSpikes = 201;       // a row of three spikes, tips at row 20
constexpr int kSpikesLeft = 211;   // left end of a spike row
constexpr int kSpikesRight = 221;  // right end of a spike row

// ---- Ropes ----
constexpr int kRopeVertical = 253;     // VerticalRope along x = 24
constexpr int kRopeVerticalEnd = 254;  // VerticalRope, lower end with a knot
constexpr int kRopeLeft = 216;         // HorizontalRope (line y 14-22), left end with a hook
constexpr int kRope = 226;             // HorizontalRope, middle
constexpr int kRopeRight = 236;        // HorizontalRope, right end with a hook

// ---- Doors (drawn bottom-aligned: the door cell is the one just above the floor) ----
constexpr int kWarpDoor1 = 6;   // single-cell warp door 1 (red)
constexpr int kWarpDoor2 = 16;  // single-cell warp door 2 (blue)
constexpr int kWarpDoor3 = 26;  // single-cell warp door 3 (green)
constexpr int kShopDoor = 257;  // single-cell shop door
// A 2 x 2 gate. Closed: kGateClosed* in three cells, the opener in the fourth
// (bottom-right): a key door or the switch. Opened by the game into
// kGateOpen* with the bottom-right variant of the opener.
constexpr int kGateClosedTopLeft = 237;
constexpr int kGateClosedTopRight = 238;
constexpr int kGateClosedBottomLeft = 239;
constexpr int kGateClosedBottomRight = 240;  // a plain bottom-right that never opens
constexpr int kKeyDoor1 = 147;               // opener, red lock: opens to warp door 1
constexpr int kKeyDoor2 = 157;               // opener, blue lock: warp door 2
constexpr int kKeyDoor3 = 167;               // opener, green lock: warp door 3
constexpr int kKeyDoor4 = 177;               // opener, gold lock: level exit (opens on touch)
constexpr int kKeyDoor5 = 187;               // opener, purple lock: level exit
constexpr int kKeyDoor6 = 197;               // opener, orange lock: level exit
constexpr int kSwitch = 219;                 // opener, floor plate: opens to warp door 1
constexpr int kGateOpenTopLeft = 248;        // written by the game
constexpr int kGateOpenTopRight = 258;       // written by the game
constexpr int kGateOpenBottomLeft = 249;     // written by the game
constexpr int kGateOpenWarp1 = 246;          // bottom-right after the switch or key door 1
constexpr int kGateOpenWarp2 = 256;          // after key door 2
constexpr int kGateOpenWarp3 = 247;          // after key door 3
constexpr int kGateOpenExit = 259;           // after key doors 4-6: the level exit

// ---- Jars (Solid, struck from below) ----
constexpr int kJarPlain = 11;     // the look of every jar with hidden content
constexpr int kJarGold = 21;      // checkpoint
constexpr int kJarPower = 5;      // clears the monsters near it
constexpr int kJarInvisible = 2;  // never drawn
constexpr int kJarOrange = 3;     // drawn as kJarPlain in play
constexpr int kJarBomb = 4;       // drawn as kJarPlain in play
constexpr int kJarCoins = 51;     // drawn as kJarPlain in play
constexpr int kJarBigCoin = 61;   // drawn as kJarPlain in play
constexpr int kJarLife = 71;      // drawn as kJarPlain in play
constexpr int kJarEnigma = 81;    // drawn as kJarPlain in play

// ---- Spawn markers (emptied when a level is built; editor markers in the picture) ----
constexpr int kStartRight = 1;  // player start facing right
constexpr int kStartLeft = 12;  // player start facing left
constexpr int kSpawnCoin = 10;
constexpr int kSpawnBigCoin = 20;
constexpr int kSpawnKey = 60;
constexpr int kSpawnExtraLife = 70;
constexpr int kSpawnSpring = 31;
constexpr int kSpawnRotatingPlatform = 80;
constexpr int kSpawnSlidingPlatform = 90;
constexpr int kSpawnCaterpillar = 22;
constexpr int kSpawnBeeSwayX = 32;
constexpr int kSpawnBeeSwayY = 33;
constexpr int kSpawnBeeCircle = 34;
constexpr int kSpawnBeeChaser = 35;
constexpr int kSpawnPig1 = 42;
constexpr int kSpawnPig2 = 43;
constexpr int kSpawnBigWalker1 = 52;
constexpr int kSpawnBigWalker2 = 53;
constexpr int kSpawnBigWalker3 = 54;
constexpr int kSpawnScorpion1 = 62;
constexpr int kSpawnScorpion2 = 63;
constexpr int kSpawnScorpion3 = 64;
constexpr int kSpawnScorpion4 = 65;
constexpr int kSpawnGhost = 72;
constexpr int kSpawnGun = 8;  // weapon pickups (stand 20 px below the cell top)
constexpr int kSpawnRocket = 18;
constexpr int kSpawnHoming = 28;
constexpr int kSpawnRail = 38;
constexpr int kSpawnGrenade = 48;
constexpr int kWarpExit1 = 7;  // where the player comes back from warp room 1 (never drawn)
constexpr int kWarpExit2 = 17;
constexpr int kWarpExit3 = 27;

// ---- Scenery (passable, drawn behind the actors, all bottom-aligned) ----
constexpr int kGrassTuft = 73;
constexpr int kGrassTuftTall = 74;
constexpr int kFlowerRed = 75;
constexpr int kFlowerYellow = 76;
constexpr int kFlowerBlue = 77;
constexpr int kMushroom = 78;
constexpr int kRock = 79;
constexpr int kBushLeft = 82;    // a wide bush, left half
constexpr int kBushRight = 83;   // a wide bush, right half
constexpr int kBush = 84;        // a small bush
constexpr int kSignRight = 85;   // wooden sign, arrow right
constexpr int kSignLeft = 86;    // wooden sign, arrow left
constexpr int kSignNotice = 87;  // wooden sign with "!"
constexpr int kFence = 88;       // fence, tileable
constexpr int kFenceEnd = 89;    // fence post closing a fence on its right
constexpr int kTreeTrunk = 93;   // trunk, tileable upward
constexpr int kTreeRoots = 94;   // trunk foot with roots (stands on the floor)
// A 3 x 2 tree crown; the trunk (kTreeTrunk) stands under kTreeCrownBottom.
constexpr int kTreeCrownTopLeft = 95;
constexpr int kTreeCrownTop = 96;
constexpr int kTreeCrownTopRight = 97;
constexpr int kTreeCrownBottomLeft = 98;
constexpr int kTreeCrownBottom = 120;
constexpr int kTreeCrownBottomRight = 122;
constexpr int kLog = 99;          // a lying log
constexpr int kBackWall = 100;    // dark rock wall behind the play (caves, warp rooms)
constexpr int kBackBrick = 102;   // dark brick wall behind the play
constexpr int kBackWindow = 103;  // brick wall with a lit window
constexpr int kBackTorch = 104;   // brick wall with a torch
constexpr int kVineTop = 106;     // hanging vine, top (hangs under a ceiling)
constexpr int kVine = 107;        // hanging vine, middle
constexpr int kVineBottom = 108;  // hanging vine, end
constexpr int kCrystal = 109;
constexpr int kStalactite = 110;  // hangs under a ceiling
constexpr int kMushroomBig = 112;
constexpr int kPebbles = 113;
constexpr int kReeds = 114;    // reeds for a shore
constexpr int kLilyPad = 115;  // floats on a water surface row (at row 20)
constexpr int kBarrel = 116;
constexpr int kLantern = 117;  // lantern post
constexpr int kFlag = 118;     // a goal flag
constexpr int kArrowUp = 119;  // painted arrow "go up here"
// Codes without a rule and the probe tiles: drawn and passable, scenery too.
constexpr int kFern = 41;             // property 73
constexpr int kDaisies = 92;          // property 104
constexpr int kTallGrass = 101;       // property 43
constexpr int kStump = 105;           // property 96
constexpr int kBlueFlowers = 111;     // property 53
constexpr int kClover = 121;          // property 33
constexpr int kGravel = 255;          // property 50
constexpr int kProbeGround = 195;     // ProbeGroundA: low grass; walkers count it as ground
constexpr int kProbeGroundAlt = 205;  // ProbeGroundB: the same look

}  // namespace TilePalette
