// The restless player of the soak: the run from level to level, the keys it
// holds and taps, its scripted pauses, quit questions and shop visits, what
// it is handed, and where it is carried.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "game/player.h"
#include "platform/headless.h"
#include "platform/user_input.h"
#include "soak_fixture.h"
#include "world/actor.h"
#include "world/level.h"
#include "world/random.h"
#include "world/sprite_bank.h"

// Multiplying by an odd number and adding a constant maps different seeds to different states, so
// neighbouring seeds such as 1 and 2 still give sessions of their own.
SoakDice::SoakDice(uint64_t seed) : s(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {
    // Zero is the one state that the shifts and xors in next() cannot leave: every roll after it
    // would be 0.
    if (s == 0) s = 1;
}

// Each xor-shift step can be undone, so a nonzero state never turns into zero. The upper half of
// the state is the roll.
uint32_t SoakDice::next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return static_cast<uint32_t>(s >> 32);
}

// With n of 0 or less the answer is 0 and no roll is used up. It follows that oneIn(1) and
// oneIn(0) are always true.
int SoakDice::below(int n) {
    return n <= 0 ? 0 : static_cast<int>(next() % static_cast<uint32_t>(n));
}

// Leading digits are enough: "12abc" gives 12. Text without digits, "0" and "-5" all give the
// fallback.
long envNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return end != text && value > 0 ? value : fallback;
}

// The table is indexed by the state's number, so its order must follow the enum's. The 12 here is
// also the size of `entries` and the bound in summary(); a new screen changes all three.
const char* stateName(ScreenState state) {
    static const char* const kNames[] = {
        "None",  "Title",         "LevelMap", "GetReady", "Playing", "Paused",
        "Dying", "LevelFinished", "GameOver", "Shop",     "Help",    "Credits",
    };
    const int i = static_cast<int>(state);
    return i >= 0 && i < 12 ? kNames[i] : "?";
}

namespace {

// The keys the player holds in play.
const HeldKey kPlayKeys[] = {
    {KitKeyLeft, 'L', 25, 3, 90},      {KitKeyRight, 'R', 20, 3, 120}, {KitKeyUp, 'U', 40, 1, 40},
    {KitKeyDown, 'D', 60, 1, 30},      {KitKeySpace, 'S', 18, 1, 45},  {KitKeyLeftShift, 's', 15, 1, 60},
    {KitKeyRightShift, 'r', 200, 1, 20},
};

// The game draws every frame; the soak draws one frame in this many (the
// drawing takes most of a frame's time and changes nothing), and the other
// frames step the clock by the present's 12 or 13 ms.
constexpr int kDrawEvery = 8;

}  // namespace

// The order within a frame matters. drive() comes before the snapshot, so coins, keys and skill
// points handed over there are already in `was` and only the game's own changes are judged.
// check() comes before restartWhenOver(), which may start another level and wipe the state to be
// checked.
void Soak::run(int firstLevel, uint64_t seed, int frameCount) {
    dice = SoakDice(seed);
    resetGameRand();
    begin(firstLevel);
    for (frame = 0; frame < frameCount && breaks.size() < 40; ++frame) {
        drive();
        const Before was = snapshot();
        playFrame();
        // Tracing comes before check(), which may begin the next level after a lockup; the line
        // thus shows the frame that failed. With both bounds unset (-1) nothing is traced, and
        // setting only the lower one traces nothing either.
        if (frame >= traceFrom && frame <= traceTo) trace();
        check(was);
        restartWhenOver();
    }
    releaseAll();
}

// Starts a level with all keys up, no script left over and the frame marks cleared. `lastState`
// takes the screen the level starts on, so checkScreens() counts an entry only from the first
// change of screen. pLetGoSinceRead is kept, because releaseAll() may just have let go of P.
void Soak::begin(int levelIndex) {
    releaseAll();
    sequence.clear();
    // The level number wraps: after level 9, levelIndex + 1 is 10 and level 0 starts.
    startPlaying(levelIndex % 10);
    ++levelsStarted;
    deadFrames = 0;
    sameScreenFrames = 0;
    insideWallFrames = 0;
    lastState = game->state;
    shopLeaveAt = -1;
    spaceLetGoInShopAt = -1;
    unpauseTapAt = -1;
    questionAnsweredAt = -1;
    outfit();
}

// Level finished, game over, quit to the title: the next level.
void Soak::restartWhenOver() {
    const ScreenState s = game->state;
    if (s == ScreenState::Title || s == ScreenState::LevelMap || s == ScreenState::Credits ||
        s == ScreenState::Help) {
        // Reaching the credits adds to `credits` alone; a level counts as finished only when the
        // level map shows.
        if (s == ScreenState::Credits) ++credits;
        if (s == ScreenState::LevelMap) ++levelsFinished;
        begin(game->levelIndex + 1);
    }
}

void Soak::playFrame() {
    if (frame % kDrawEvery == 0) {
        frames(1);
    } else {
        updateOnly();
    }
}

// The hands' presses and releases go through here, so `held` agrees with the headless keyboard.
// The P mark needs the old value of `held`, so it is set before that is overwritten. Key codes
// must be below 64, the size of the arrays.
void Soak::setKey(int key, bool down) {
    if (key == KitKeyP && held[key] && !down) pLetGoSinceRead = true;
    held[key] = down;
    headless::setKey(key, down);
}

void Soak::releaseAll() {
    for (int k = 0; k < 64; ++k) {
        if (held[k]) setKey(k, false);
        holdUntil[k] = 0;
    }
}

// The steps must be sorted by `at`, since runSequence() looks only at the front one. Keys held at
// random are let go first, so that the script starts with none down.
void Soak::startSequence(std::vector<Step> steps, bool answersQuestion) {
    releaseAll();
    sequence = std::move(steps);
    // drive() looks for a script before it starts one, so the first steps are played in the next
    // frame, when the distance from the start is already 1.
    sequenceStart = frame;
    sequenceAnswersQuestion = answersQuestion;
}

// True while a scripted stretch runs.
bool Soak::runSequence() {
    // The frame that plays the last step still returns true; the random hand takes over one frame
    // later.
    if (sequence.empty()) return false;
    while (!sequence.empty() && sequence.front().at <= frame - sequenceStart) {
        // A copy, because the erase on the next line would leave a reference pointing at another
        // step.
        const Step step = sequence.front();
        sequence.erase(sequence.begin());
        if (step.key >= 0) setKey(step.key, step.down);
        // Only scripts that answer the quit question set this mark; the Return taps in the shop's
        // scripts do not.
        if (step.key == KitKeyReturn && !step.down && sequenceAnswersQuestion) questionAnsweredAt = frame;
        // Only a release of P that ends its script counts as the unpausing tap. In the
        // pause-and-back script the first release, the one that pauses, still has steps behind it.
        if (step.key == KitKeyP && !step.down && sequence.empty() && game->state == ScreenState::Paused) {
            unpauseTapAt = frame;
        }
    }
    return true;
}

void holdKeysAtRandom(const HeldKey* keys, int count, SoakDice& dice, int frame, const bool* held, int* holdUntil,
                      const std::function<void(int key, bool down)>& setKey) {
    // A key is either let go or rolled for, never both, so it stays up for at least one frame
    // between two holds. Pressed in frame 100 with a hold of 3, it is let go in frame 103. `held`
    // is only read here: the setKey passed in must keep it up to date.
    for (int i = 0; i < count; ++i) {
        const HeldKey& k = keys[i];
        if (held[k.key]) {
            if (frame >= holdUntil[k.key]) setKey(k.key, false);
        } else if (dice.oneIn(k.pressOneIn)) {
            setKey(k.key, true);
            holdUntil[k.key] = frame + dice.between(k.minHold, k.maxHold);
        }
    }
}

void Soak::randomKeys() {
    holdKeysAtRandom(kPlayKeys, static_cast<int>(sizeof kPlayKeys / sizeof kPlayKeys[0]), dice, frame, held,
                     holdUntil, [this](int key, bool down) { setKey(key, down); });
}

// The first case that applies takes the frame. A running script comes before the open-question
// test, so that a question opened by the script is answered by its own steps and not by the script
// that says no.
void Soak::drive() {
    const ScreenState s = game->state;
    if (runSequence()) return;
    if (game->dialogKind != DialogKind::None && s != ScreenState::Shop) {
        // A question left open (Escape's release acted on late): answer no.
        startSequence({{0, KitKeyLeft, true}, {2, KitKeyLeft, false}, {4, KitKeyReturn, true},
                       {6, KitKeyReturn, false}, {7, -1, false}},
                      true);
        return;
    }
    if (s == ScreenState::Shop) {
        driveShop();
        return;
    }
    if (s == ScreenState::Paused) {
        // The rolls within the braces are made from left to right, as the language orders it, so a
        // seed replays the same steps.
        startSequence({{dice.between(0, 40), KitKeyP, true}, {dice.between(41, 43), KitKeyP, false}}, false);
        return;
    }
    randomKeys();
    // The random keys go on in the get-ready and dying screens, but scripts, gifts and carries
    // start only in play.
    if (s != ScreenState::Playing) return;

    if (dice.oneIn(700)) {
        // A pause, and back.
        const int hold = dice.between(1, 4);
        const int wait = dice.between(2, 120);
        // With hold 3 and wait 50, P goes up at 3, down at 53 and up again at 55.
        startSequence({{0, KitKeyP, true}, {hold, KitKeyP, false}, {hold + wait, KitKeyP, true},
                       {hold + wait + 2, KitKeyP, false}},
                      false);
        return;
    }
    if (dice.oneIn(2500)) {
        // The quit question: mostly no, sometimes yes (Right, then Return).
        std::vector<Step> steps = {{0, KitKeyEscape, true}, {dice.between(1, 5), KitKeyEscape, false}};
        // With Escape let go at 4 and a roll of 10, t is 14: a yes holds Right from 14 to 16 and
        // presses Return at 18, while a no presses Return at 14.
        int t = steps.back().at + dice.between(3, 40);
        if (dice.oneIn(3)) {
            steps.push_back({t, KitKeyRight, true});
            steps.push_back({t + 2, KitKeyRight, false});
            t += 4;
        }
        steps.push_back({t, KitKeyReturn, true});
        steps.push_back({t + dice.between(1, 4), KitKeyReturn, false});
        // Return is up by t + 4 at the latest; the waiting step keeps the random hand off the keys
        // a little longer.
        steps.push_back({t + 6, -1, false});
        startSequence(steps, true);
        ++quitQuestions;
        return;
    }

    Player* p = game->player;
    // Frame 400 gives weapon 1 and frame 2400 weapon 0 again. When a script or another screen
    // takes that very frame, the weapon stays until the next multiple of 400.
    if (frame % 400 == 0) game->weapon = static_cast<WeaponKind>((frame / 400) % 6);
    if (dice.oneIn(500)) p->keys += dice.between(1, 3);
    if (dice.oneIn(900)) p->coins += dice.between(10, 300);
    if (dice.oneIn(1500)) p->skillPoints += 1;
    if (dice.oneIn(1200)) outfit();
    if (dice.oneIn(80)) carry();
    if (dice.oneIn(700)) p->actor->hp = 0.05f;  // the next touch kills
}

void Soak::driveShop() {
    // The time to leave is rolled once a visit; checkScreens() sets it back to -1 when another
    // screen shows.
    if (shopLeaveAt < 0) shopLeaveAt = frame + dice.between(20, 400);
    if (frame < shopLeaveAt) {
        // Browsing: the arrows and Return (buy or not); Space only at the end.
        for (int key : {KitKeyUp, KitKeyDown, KitKeyLeft, KitKeyRight, KitKeyReturn}) {
            if (held[key]) {
                if (frame >= holdUntil[key]) setKey(key, false);
            } else if (dice.oneIn(12)) {
                setKey(key, true);
                holdUntil[key] = frame + dice.between(1, 6);
            }
        }
        // Space may still be down from play, and the loop above does not handle it.
        if (held[KitKeySpace]) setKey(KitKeySpace, false);
        return;
    }
    if (game->dialogKind != DialogKind::None) {
        // Leaving: close the dialog with Left and Return first. If Left
        // turned the question's button to yes, Return buys, as a player's
        // would.
        startSequence({{0, -1, false}, {1, KitKeyLeft, true}, {3, KitKeyLeft, false}, {5, KitKeyReturn, true},
                       {7, KitKeyReturn, false}, {8, -1, false}},
                      false);
        return;
    }
    startSequence({{0, -1, false}, {1, KitKeySpace, true}, {3, KitKeySpace, false}, {4, -1, false}}, false);
    // The script lets go of Space at step 3, so the mark is set ahead to that frame.
    spaceLetGoInShopAt = frame + 3;
}

// Some shop items and upgrades owned.
void Soak::outfit() {
    Player* p = game->player;
    // Every item is rolled anew, so one owned before, bought or handed over, can be gone
    // afterwards.
    for (int i = 0; i < kOwnedItemCount; ++i) p->owned[i] = dice.oneIn(3) ? 1 : 0;
    p->jumpLevel = dice.below(4);
    p->strength = dice.below(4);
    p->armour = dice.below(4);
}

// The cell and the one above it are inside the map and not solid.
bool Soak::openCell(int column, int row) const {
    const Level* level = game->level;
    const Actor* hero = game->player->actor;
    // Row 0 is refused because the row above is read too.
    if (column < 0 || row < 1 || column >= level->width || row >= level->height) return false;
    for (int r = row - 1; r <= row; ++r) {
        if (hero->profile.isSolidCode(level->propertyOf(level->tileAt(column, r)))) return false;
    }
    return true;
}

void Soak::carryTo(int column, int row) {
    putPlayerInCell(column, row);
    ++carried;
    if (frame >= traceFrom && frame <= traceTo) {
        events += " [carried to " + std::to_string(column) + "," + std::to_string(row) + "]";
    }
}

// To a tile the rules act on (4 in 10), next to another actor (3 in 10), or
// to any open cell.
void Soak::carry() {
    const Level* level = game->level;
    const Actor* hero = game->player->actor;
    if (level == nullptr || hero == nullptr || hero->dead || !level->hasMap()) return;
    // 0 to 3 pick a tile, 4 to 6 an actor, 7 to 9 any open cell.
    const int pick = dice.below(10);
    if (pick < 4) {
        static const int kSlots[] = {
            ProfileSlot::Water,     ProfileSlot::HorizontalRope, ProfileSlot::VerticalRope, ProfileSlot::Spikes,
            ProfileSlot::TileSwitch, ProfileSlot::LevelExit,     ProfileSlot::ShopDoor,     ProfileSlot::WarpDoor1,
            ProfileSlot::WarpDoor2, ProfileSlot::WarpDoor3,      ProfileSlot::WarpExit1,    ProfileSlot::KeyDoor1,
            ProfileSlot::KeyDoor2,  ProfileSlot::KeyDoor3,       ProfileSlot::KeyDoor4,     ProfileSlot::SoftFloor,
        };
        // The kind of tile is rolled before the cell, so a single shop door comes up as often as a
        // whole lake of water.
        const int slot = kSlots[dice.below(static_cast<int>(sizeof kSlots / sizeof kSlots[0]))];
        std::vector<int> found;
        for (int r = 0; r < level->height; ++r) {
            for (int c = 0; c < level->width; ++c) {
                if (hero->profile.matches(slot, level->propertyOf(level->tileAt(c, r)))) {
                    // Row and column in one number: in a map 100 wide, row 3 and column 7 give
                    // 307, taken apart again below by / and %.
                    found.push_back(r * level->width + c);
                }
            }
        }
        // A map without this kind of tile means no carry this time; the other choices are not
        // tried.
        if (found.empty()) return;
        const int cell = found[dice.below(static_cast<int>(found.size()))];
        const int c = cell % level->width;
        const int r = cell / level->width;
        // Doors and switches are used standing: else the cell above.
        if (openCell(c, r)) {
            carryTo(c, r);
        } else if (openCell(c, r - 1)) {
            carryTo(c, r - 1);
        }
        return;
    }
    if (pick < 7) {
        // A monster, a spring, a platform, a pickup.
        std::vector<const Actor*> others;
        for (const Actor* o = game->sprites->firstActor; o != nullptr; o = o->next) {
            if (o != hero && !o->dead && !o->gone) others.push_back(o);
        }
        if (others.empty()) return;
        const Actor* o = others[dice.below(static_cast<int>(others.size()))];
        // Rounding down puts a position just left of the map in column -1, not 0, and openCell()
        // then refuses it.
        const int c = static_cast<int>(std::floor(o->position->x / kTileSize)) + dice.between(-1, 1);
        const int r = static_cast<int>(std::floor(o->position->y / kTileSize)) - dice.between(0, 2);
        if (openCell(c, r)) carryTo(c, r);
        return;
    }
    // The bound on tries keeps a map with hardly any open cell from holding up the run.
    for (int tries = 0; tries < 30; ++tries) {
        const int c = dice.below(level->width);
        const int r = dice.below(level->height);
        if (openCell(c, r)) {
            carryTo(c, r);
            return;
        }
    }
}

void Soak::trace() {
    const Actor* h = game->player->actor;
    std::fprintf(stderr, "%d %s level %d%s dt %.1f keys ", frame, stateName(game->state), game->levelIndex,
                 game->inWarpRoom ? " warp room" : "", game->frameTime);
    // One place for each key in the table's order: "L...S.." is Left and Space held.
    for (const HeldKey& k : kPlayKeys) std::fputc(held[k.key] ? k.letter : '.', stderr);
    std::fprintf(stderr, "%c%c%c", held[KitKeyP] ? 'P' : '.', held[KitKeyEscape] ? 'E' : '.',
                 held[KitKeyReturn] ? 'N' : '.');
    if (h != nullptr) {
        std::fprintf(stderr, " at (%.1f, %.1f) moving (%.3f, %.3f) move state %d dead %d hp %.2f", h->position->x,
                     h->position->y, h->velocity->x, h->velocity->y, static_cast<int>(h->profile.state), h->dead,
                     h->hp);
    }
    std::fprintf(stderr, "%s\n", events.c_str());
    // Cleared so that a carry shows only on the line of its own frame.
    events.clear();
}

std::string Soak::summary() const {
    std::ostringstream out;
    out << levelsStarted << " levels started, " << levelsFinished << " finished, " << credits << " credits, "
        << carried << " carried, " << quitQuestions << " quit questions, " << warpRooms << " warp rooms, "
        << keysUsed << " keys used;";
    for (int i = 0; i < 12; ++i) {
        if (entries[i] > 0) out << " " << stateName(static_cast<ScreenState>(i)) << " x" << entries[i];
    }
    return out.str();
}
