// What must hold after every frame of the soak, whatever the player did:
// - every actor's position and speed, and the camera, are finite;
// - lives stay at one or more, keys, coins and skill points at zero or more;
//   a life is lost only out of the dying screen and one at a time; coins and
//   skill points are spent only in the shop; one key opens one door at a
//   time; coins still flying to the counter are counted when a warp door or
//   the level exit ends the map;
// - the game pauses only on a P let go (acted on late when it was let go
//   while play read no key);
// - a dead player in play reaches the dying screen; a living player is not
//   left inside a wall;
// - the get-ready, dying, level-finished and game-over screens end by
//   themselves; P unpauses; Space leaves the shop; Return answers the quit
//   question.
// A lockup is reported once and the run goes on with the next level.
#include <cmath>
#include <sstream>

#include "game/player.h"
#include "platform/user_input.h"
#include "soak_fixture.h"
#include "world/actor.h"
#include "world/geometry.h"
#include "world/level.h"
#include "world/sprite_bank.h"

namespace {

// Bounds, in frames (a frame is 10 game ms).
constexpr int kDeadBound = 1500;            // a dead player in play
constexpr int kSelfEndingBound = 1200;      // get-ready, dying, level finished, game over
constexpr int kPausedAfterTapBound = 20;    // paused after the unpausing tap
constexpr int kShopLeaveBound = 60;         // in the shop after Space was let go
constexpr int kQuestionAnswerBound = 60;    // the quit question open after Return
constexpr int kInsideWallBound = 300;       // a living player's middle inside a wall

bool finite(const Vec2* v) {
    return v != nullptr && std::isfinite(v->x) && std::isfinite(v->y);
}

bool questionOpen(const Game& game) {
    return game.dialogKind != DialogKind::None;
}

}  // namespace

bool playerInsideWall(const Game& game) {
    const Actor* hero = game.player->actor;
    if (hero == nullptr || game.level == nullptr) return false;
    const int column = static_cast<int>(std::floor((hero->position->x + 30.0f) / kTileSize));
    const int row = static_cast<int>(std::floor((hero->position->y + 30.0f) / kTileSize));
    return hero->profile.matches(ProfileSlot::Solid, game.level->propertyOf(game.level->tileAt(column, row)));
}

Soak::Before Soak::snapshot() const {
    const Player* p = game->player;
    return {game->state, questionOpen(*game) || held[KitKeyEscape], p->coins, p->lives, p->keys, p->skillPoints,
            coinsInFlight(*game), game->inWarpRoom};
}

void Soak::report(const std::string& kind, const std::string& detail) {
    for (const Break& b : breaks) {
        if (b.kind == kind) return;  // the first of each kind is enough
    }
    std::ostringstream where;
    where << "level " << game->levelIndex << (game->inWarpRoom ? " (warp room)" : "") << ", frame " << frame
          << ", screen " << stateName(game->state) << ": " << detail;
    breaks.push_back({kind, where.str()});
}

void Soak::check(const Before& was) {
    if (game->sprites != nullptr) {
        for (const Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) {
            if (finite(a->position) && finite(a->velocity)) continue;
            std::ostringstream d;
            d << "actor kind " << a->kind << " at (" << a->position->x << ", " << a->position->y << ") moving ("
              << a->velocity->x << ", " << a->velocity->y << ")";
            report("an actor's position or speed not finite", d.str());
        }
    }
    if (game->level != nullptr && !(std::isfinite(game->level->cameraX) && std::isfinite(game->level->cameraY))) {
        report("the camera not finite", "camera at (" + std::to_string(game->level->cameraX) + ", " +
                                            std::to_string(game->level->cameraY) + ")");
    }
    if (game->inWarpRoom && !was.inWarpRoom) ++warpRooms;
    if (game->player->keys < was.keys) ++keysUsed;
    checkNumbers(was);
    checkPause(was);
    if (checkPlayer(was)) checkScreens(was);
}

void Soak::checkNumbers(const Before& was) {
    const Player* p = game->player;
    const auto change = [](int from, int to) { return std::to_string(from) + " -> " + std::to_string(to); };
    if (p->lives < 1) report("lives below one", "lives " + std::to_string(p->lives));
    if (p->keys < 0) report("keys below zero", "keys " + std::to_string(p->keys));
    if (p->coins < 0) report("coins below zero", "coins " + std::to_string(p->coins));
    if (p->skillPoints < 0) report("skill points below zero", "skill points " + std::to_string(p->skillPoints));
    if (p->lives < was.lives && was.state != ScreenState::Dying) {
        report("a life lost without dying", "lives " + change(was.lives, p->lives) + " from " + stateName(was.state));
    }
    if (p->lives < was.lives - 1) report("more than one life lost at once", change(was.lives, p->lives));
    if (p->coins < was.coins && was.state != ScreenState::Shop) report("coins lost", change(was.coins, p->coins));
    if (p->skillPoints < was.skillPoints && was.state != ScreenState::Shop) {
        report("skill points lost", change(was.skillPoints, p->skillPoints));
    }
    if (p->keys < was.keys - 1) report("more than one key used at once", change(was.keys, p->keys));

    const int counted = p->coins - was.coins;
    if (game->inWarpRoom != was.inWarpRoom && was.coinsInFlight > counted) {
        report("coins in flight lost through a warp door",
               std::to_string(was.coinsInFlight - counted) + " coin value taken but never counted");
    }
    if (game->state == ScreenState::LevelFinished && was.state != ScreenState::LevelFinished &&
        coinsInFlight(*game) > 0) {
        report("coins in flight lost through the level exit",
               std::to_string(coinsInFlight(*game)) + " coin value taken but never counted");
    }
}

// P acts on its release. Play reads the key in a Playing or Paused frame
// with no question open and Escape up; a release at any other time (dying,
// get-ready, the shop, the quit question) is acted on at the next read.
void Soak::checkPause(const Before& was) {
    if (was.state == ScreenState::Playing && game->state == ScreenState::Paused && !pLetGoSinceRead) {
        report("the game pauses by itself", "paused with no P let go since play last read the keys");
    }
    const bool playReadP = (was.state == ScreenState::Playing || was.state == ScreenState::Paused) && !was.frozen &&
                           !questionOpen(*game);
    if (playReadP) pLetGoSinceRead = false;
}

bool Soak::checkPlayer(const Before& was) {
    const ScreenState s = game->state;
    const Actor* hero = game->player->actor;
    if (was.state == ScreenState::Playing && s == ScreenState::Playing && !was.frozen && hero != nullptr &&
        hero->dead) {
        if (++deadFrames > kDeadBound) {
            std::ostringstream d;
            d << "the player has been dead for " << deadFrames << " frames at (" << hero->position->x << ", "
              << hero->position->y << ") move state " << static_cast<int>(hero->profile.state) << ", gone "
              << hero->gone;
            report("a dead player stays in play", d.str());
            begin(game->levelIndex + 1);
            return false;
        }
    } else if (s != ScreenState::Playing || hero == nullptr || !hero->dead) {
        deadFrames = 0;
    }

    if (s != ScreenState::Playing || hero == nullptr || hero->dead || game->level == nullptr) {
        insideWallFrames = 0;
        return true;
    }
    if (!playerInsideWall(*game)) {
        insideWallFrames = 0;
    } else if (++insideWallFrames > kInsideWallBound) {
        std::ostringstream d;
        d << "the player has been inside a wall for " << insideWallFrames << " frames at (" << hero->position->x
          << ", " << hero->position->y << ")";
        report("the player inside a wall", d.str());
        insideWallFrames = 0;
    }
    return true;
}

void Soak::checkScreens(const Before& was) {
    const ScreenState s = game->state;
    if (s != lastState) {
        lastState = s;
        ++entries[static_cast<int>(s)];
        sameScreenFrames = 0;
        if (s != ScreenState::Shop) {
            shopLeaveAt = -1;
            spaceLetGoInShopAt = -1;
        }
    } else if (!was.frozen) {
        ++sameScreenFrames;
    }
    if (s != ScreenState::Paused) unpauseTapAt = -1;
    if (!questionOpen(*game)) questionAnsweredAt = -1;

    const bool selfEnding = s == ScreenState::GetReady || s == ScreenState::Dying ||
                            s == ScreenState::LevelFinished || s == ScreenState::GameOver;
    if (selfEnding && sameScreenFrames > kSelfEndingBound) {
        report(std::string("stuck in ") + stateName(s),
               "no change for " + std::to_string(sameScreenFrames) + " frames");
    } else if (unpauseTapAt >= 0 && frame - unpauseTapAt > kPausedAfterTapBound) {
        report("P does not unpause", "still paused " + std::to_string(frame - unpauseTapAt) + " frames after P");
    } else if (s == ScreenState::Shop && spaceLetGoInShopAt >= 0 && frame - spaceLetGoInShopAt > kShopLeaveBound) {
        report("Space does not leave the shop",
               "still in the shop " + std::to_string(frame - spaceLetGoInShopAt) + " frames after Space");
    } else if (questionAnsweredAt >= 0 && frame - questionAnsweredAt > kQuestionAnswerBound) {
        report("Return does not answer the quit question", "the question is still open");
    } else {
        return;
    }
    begin(game->levelIndex + 1);  // the next level after a lockup
}
