/*
 * Turns rows of tile ids into a running level and lets tests place actors and read back what
 * happened. play() encodes the rows as map text, has the game build its level from it and then
 * resets the state of the run. The placing helpers work on the player's actor of that level, so
 * they come after play(). pass() runs one step of the world interactions directly, with the frame
 * time play() set.
 */
#include "world_fixture.h"

#include <fstream>


#include "game/game.h"
#include "game/monster_context.h"
#include "game/player.h"
#include "game/player_world.h"
#include "platform/headless.h"
#include "support/level_fixture.h"
#include "support/test_sounds.h"
#include "world/random.h"
#include "world/sound_bank.h"
#include "world/sprite_bank.h"

std::vector<std::vector<int>> groundedMap(int width, int height) {
    std::vector<std::vector<int>> rows(height, std::vector<int>(width, Tile::Empty));
    // Needs a height of at least 1, since back() of an empty vector is undefined.
    rows.back().assign(width, Tile::Ground);
    return rows;
}

void WorldTest::play(const std::vector<std::vector<int>>& rows) {
    weaponDropLatch = false;  // the run's latch, as at program start
    const std::string text = fixture::mapTextOfIds(rows);
    quietly([&] {
        game->releaseLevel();
        game->levelIndex = 0;
        game->inWarpRoom = false;
        game->level = game->buildLevel(text.c_str());
    });
    resetGameRand();  // the draws of the pass start from the sequence's start
    // What starting a level from the level map resets.
    game->checkpointX = -1;
    game->checkpointY = -1;
    game->shakeTimer = 0.0f;
    game->messageTimer = 0.0f;
    game->message = nullptr;
    game->weapon = WeaponKind::Gun;
    game->state = ScreenState::Playing;
    game->frameTime = 10.0f;
    game->inputBits = 0;
}

void WorldTest::playOnGround(int width, int height) {
    std::vector<std::vector<int>> rows = groundedMap(width, height);
    // Row first, then column: on an 8 x 5 map the start is column 1 of row 3, just above the floor
    // in row 4. The map needs at least two rows and two columns.
    rows[height - 2][1] = Tile::PlayerStart;
    play(rows);
}

Actor* WorldTest::hero() const { return game->player->actor; }

std::vector<Actor*> WorldTest::actorsOf(int kind) const {
    std::vector<Actor*> found;
    for (Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) {
        if (a->kind == kind) found.push_back(a);
    }
    return found;
}

int WorldTest::actorCount() const {
    int count = 0;
    for (Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) ++count;
    return count;
}

int WorldTest::defOf(int kind) const {
    for (int id = 0; id < game->sprites->defs.count; ++id) {
        if (game->sprites->defs[id].kind == kind) return id;
    }
    return -1;
}

Actor* WorldTest::spawn(int kind, int def, float x, float y) {
    Actor* actor = game->sprites->createActor(kind, def, 0, 0, 0.0f, 0.0f);
    // Written after creation, so the actor ends up at exactly x and y, fractions included.
    actor->position->x = x;
    actor->position->y = y;
    return actor;
}

void WorldTest::standAt(int column, int row) {
    Actor* self = hero();
    // The cell's centre less half the frame, so a frame larger than a cell sticks out evenly on
    // both sides.
    self->position->x = static_cast<float>(column * kTileSize + kTileSize / 2 - self->frameWidth() / 2);
    self->position->y = static_cast<float>(row * kTileSize + kTileSize / 2 - self->frameHeight() / 2);
    self->velocity->x = 0.0f;
    self->velocity->y = 0.0f;
    self->profile.state = MoveState::Standing;
    self->ceilingCell = -1;
}

void WorldTest::hangAt(int column, int row) {
    standAt(column, row);
    // Must follow standAt, which sets Standing.
    hero()->profile.state = MoveState::Airborne;
}

TileId WorldTest::cell(int column, int row) const { return game->level->tileAt(column, row); }

// Row by row: on a map 10 wide, column 3 of row 2 is 23.
int WorldTest::cellIndex(int column, int row) const { return row * game->level->width + column; }

void WorldTest::loadSounds(const std::vector<std::string>& files) {
    const std::vector<int16_t> tone = toneSamples(800, 1, 22050, 440.0, 0.2);
    for (const std::string& file : files) ASSERT_TRUE(writeFixtureOgg(pathIn(file), tone, 1, 22050));
    delete game->sounds;
    quietly([&] { game->sounds = new SoundBank(); });
    // The player and the monsters keep their own pointers to the bank, which would otherwise still
    // point at the deleted one.
    game->player->sounds = game->sounds;
    game->monsters->sounds = game->sounds;
}

std::vector<std::string> WorldTest::playedClips() {
    std::vector<std::string> clips;
    for (const headless::KitCall& call : headless::calls()) {
        if (call.op == "Play") clips.push_back(call.picture);
    }
    return clips;
}

std::vector<int> WorldTest::savedProgress() const {
    std::ifstream file(pathIn("Pelmox_config"));
    // Reading ends at the first thing that is not a number; a missing file fails at once and
    // leaves the vector empty.
    std::vector<int> values;
    int value = 0;
    while (file >> value) values.push_back(value);
    return values;
}

void WorldTest::pass() {
    quietly([&] { game->updatePlayerWorld(); });
}
