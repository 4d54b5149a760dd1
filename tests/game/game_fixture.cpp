/*
 * Starts a whole game on generated pictures for each test and drives it by passes of the main loop
 * or by single updates. SetUp writes the picture files before Game::init, and TearDown releases
 * the game before the headless base is torn down. Game time comes from the headless clock, which
 * moves through the present in render(), through updateOnly() or by hand after syncClock(). The
 * helpers that place the player or build a level write straight into the game's fields, so they
 * need a game that has been set up. The free functions at the end read a game, a player or the
 * kit-call log and change nothing.
 */
#include "game_fixture.h"

#include "game/game.h"
#include "game/monster_context.h"
#include "game/player.h"
#include "platform/graphic.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "platform/user_input.h"
#include "support/test_pictures.h"
#include "world/actor.h"
#include "world/font.h"
#include "world/level.h"
#include "world/sound_bank.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

namespace {

void writePicture(const std::string& path, int width, int height) {
    // Red runs from 40 to 239 and green from 60 to 239, so neighbouring pixels differ and none is
    // black.
    const std::vector<uint32_t> pixels =
        paintPixels(width, height, [](int x, int y) { return packRgba(40 + x % 200, 60 + y % 180, 90); });
    writeFixturePng(path, pixels, width, height);
}

}  // namespace

void GameTest::SetUp() {
    HeadlessTest::SetUp();
    writePicture(pathIn("sprites.png"), 64, 64);
    for (const char* name : {"w1tileset1.png", "w1tileset2.png", "w1paralax1.png", "w1paralax2.png", "w1toper.png"}) {
        writePicture(pathIn(name), 32, 32);
    }
    game = new Game();
    // A fatal failure in SetUp keeps the test body from running, but TearDown is still called and
    // releases what was built.
    ASSERT_TRUE(game->init());
}

void GameTest::endGame() {
    // The pointer is cleared at the end, so a test may call this itself and TearDown then finds
    // nothing left to do.
    if (game == nullptr) return;
    // The game leaves these to the end of the process; a test ends sooner.
    delete game->background;
    delete game->screenPicture;
    delete game->level;
    delete game->sprites;
    delete game->levelHolder;
    for (KGraphic*& picture : game->levelPictures) delete picture;
    for (RailSlot& rail : game->rails) rail.release();
    delete game->spriteSheet;
    delete game->font;
    delete game->sounds;
    delete game->music;
    delete game->userInput;
    delete game->player;
    delete game->monsters;
    delete game;
    game = nullptr;
}

void GameTest::TearDown() {
    endGame();
    HeadlessTest::TearDown();
}

void GameTest::frames(int count) {
    for (int i = 0; i < count; ++i) {
        game->update();
        game->render();
    }
}

void GameTest::quickFrame() {
    // The counter is read before it is raised, so passes 0, 8, 16 and so on are rendered, the
    // first call included.
    if (quickFrameCount++ % 8 == 0) {
        frames(1);
    } else {
        updateOnly();
    }
}

void GameTest::updateOnly() {
    game->update();
    // Steps of 12 and 13 ms in turn make 25 ms for two passes, a mean of 12.5. The clock moves
    // after the update, as it does when a present follows it.
    headless::advanceClock(longClockStep ? 13u : 12u);
    longClockStep = !longClockStep;
}

void GameTest::press(int kitKey) {
    headless::setKey(kitKey, true);
    frames(1);
    headless::setKey(kitKey, false);
    frames(1);
}

void GameTest::finishFade() {
    // The limit keeps a fade that never ends from hanging the test; the caller has to check the
    // screen it expects.
    for (int i = 0; i < 100 && game->fadeOut; ++i) frames(1);
}

void GameTest::syncClock() {
    headless::setAutoClock(false);
    game->lastTick = KSystem::ActiveMilliseconds();
}

void GameTest::startPlaying(int levelIndex) {
    frames(1);  // the first update only reads the clock
    game->mapCursor = levelIndex;
    game->startLevel();
    for (int i = 0; i < 100 && game->state == ScreenState::GetReady; ++i) frames(1);
}

void GameTest::putPlayerInCell(int column, int row) {
    Actor* hero = game->player->actor;
    // In the 60 x 60 frame the box starts at (13, 5). With the offsets it covers x + 7 to x + 41
    // of the cell, and its feet are at y + 47.
    hero->position->x = static_cast<float>(column * kTileSize - 6);
    hero->position->y = static_cast<float>(row * kTileSize - 8);
    hero->velocity->x = 0.0f;
    hero->velocity->y = 0.0f;
    // The pending state is set too, so that a change already waiting does not replace the airborne
    // state.
    hero->profile.state = MoveState::Airborne;
    hero->profile.pendingState = MoveState::Airborne;
}

bool GameTest::putPlayerOnDoor(int slot) {
    const Level* level = game->level;
    // Rows are searched from the top and columns from the left; row 0 is left out.
    for (int r = 1; r < level->height; ++r) {
        for (int c = 0; c < level->width; ++c) {
            if (!game->player->actor->profile.matches(slot, level->propertyOf(level->tileAt(c, r)))) continue;
            putPlayerInCell(c, r);
            return true;
        }
    }
    return false;
}

void GameTest::addFont() {
    writePicture(pathIn("fonte.png"), 534, 12);
    writePicture(pathIn("numbers.png"), 270, 21);
    // The fixture owns the font, so the old one must go before its pointer is overwritten.
    delete game->font;
    game->font = new Font();
    ASSERT_TRUE(game->font->loadGlyphs(pathIn("fonte.png").c_str()));
    ASSERT_TRUE(game->font->loadDigits(pathIn("numbers.png").c_str()));
}

std::vector<headless::KitCall> GameTest::renderCalls() {
    headless::clearCalls();
    headless::recordCalls(true);
    game->render();
    headless::recordCalls(false);
    return headless::calls();
}

ProgressValues progressValuesOf(const Player& p) {
    return {p.coins,     p.xpLevel,  p.skillPoints, p.xp,       p.lives,    p.keys,
            p.jumpLevel, p.strength, p.armour,      p.owned[0], p.owned[1], p.owned[2],
            p.owned[3],  p.owned[4], p.owned[5],    p.owned[6]};
}

int coinsInFlight(const Game& game) {
    if (game.sprites == nullptr) return 0;
    int value = 0;
    for (const Actor* a = game.sprites->firstActor; a != nullptr; a = a->next) {
        // Counts coins that are taken but have not yet reached the end of their flight; an expired
        // one is left out.
        if (!a->collected || a->expired) continue;
        if (a->kind == SpriteKind::Coin) value += 1;
        if (a->kind == SpriteKind::BigCoin) value += 5;
    }
    return value;
}

int findCall(const std::vector<headless::KitCall>& calls, const std::string& op, const std::string& picture,
             int from) {
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(calls.size()); ++i) {
        // An empty picture name matches calls on any picture.
        if (calls[i].op == op && (picture.empty() || calls[i].picture == picture)) return i;
    }
    return -1;
}

int findLastCall(const std::vector<headless::KitCall>& calls, const std::string& op, const std::string& picture) {
    for (int i = static_cast<int>(calls.size()) - 1; i >= 0; --i) {
        if (calls[i].op == op && (picture.empty() || calls[i].picture == picture)) return i;
    }
    return -1;
}
