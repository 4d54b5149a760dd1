/*
 * Puts a started game into a state a combat test controls. SetUp writes one tone under each sample
 * name and then makes a new sound bank; build swaps the level for one made from text rows and
 * switches to Playing, so it comes before placing actors or cells. soundsOf runs its action
 * through printedBy, which holds back the console output while the play calls are recorded.
 */
#include "combat_fixture.h"

#include <cstdio>
#include <fstream>
#include <iterator>

#include "game/game.h"
#include "game/monster_context.h"
#include "game/player.h"
#include "support/level_fixture.h"
#include "support/test_sounds.h"
#include "world/sound_bank.h"
#include "world/sprite_bank.h"
#include "world/sprite_kind.h"

const std::vector<std::string> kOpenFloor = {
    "....................",
    "....................",
    "....................",
    ".p..................",
    "....................",
    "####################",
};

namespace {

// One short tone, encoded once per process and written under every sample's
// name.
const std::string& toneFile(const std::string& scratchPath) {
    // Never deleted, so the returned reference stays valid until the process ends. The path
    // matters in the first call alone.
    static std::string* bytes = nullptr;
    if (bytes == nullptr) {
        writeFixtureOgg(scratchPath, toneSamples(256, 1, 22050, 440.0, 0.2), 1, 22050);
        std::ifstream in(scratchPath, std::ios::binary);
        bytes = new std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return *bytes;
}

}  // namespace

void CombatTest::SetUp() {
    GameTest::SetUp();
    const std::string& tone = toneFile(pathIn("tone.ogg"));
    for (const char* name : soundSlotFiles) {
        std::ofstream out(pathIn(name), std::ios::binary);
        out << tone;
    }
    // Comes after the loop, so the sample files exist when the new bank is constructed.
    delete game->sounds;
    game->sounds = new SoundBank();
}

void CombatTest::TearDown() {
    // The game keeps its beams to the end of the process; a test ends sooner.
    if (game != nullptr) {
        for (RailSlot& rail : game->rails) rail.release();
    }
    GameTest::TearDown();
}

void CombatTest::build(const std::vector<std::string>& rows) {
    const std::string text = fixture::mapText(rows);
    printedBy([&] {
        // game->level still points at the old level while the new one is built; it is deleted just
        // before the swap.
        Level* built = game->buildLevel(text.c_str());
        delete game->level;
        game->level = built;
    });
    game->state = ScreenState::Playing;
    game->frameTime = 10.0f;
    game->weaponCooldown = 0.0f;
}

Actor* CombatTest::placeHero(float x, float y) {
    Actor* hero = game->player->actor;
    hero->position->x = x;
    hero->position->y = y;
    hero->velocity->x = 0.0f;
    hero->velocity->y = 0.0f;
    hero->profile.state = MoveState::Standing;
    game->player->facing = Facing::Right;
    game->player->stance = Stance::Normal;
    return hero;
}

Actor* CombatTest::spawnMonster(float x, float y) {
    // spawn takes whole coordinates, so the actor is made at (0, 0) and the exact float position
    // is stored afterwards.
    Actor* monster = spawn(SpriteKind::Caterpillar, game->monsters->monsterDefs[0], 0, 0);
    monster->position->x = x;
    monster->position->y = y;
    monster->hp = 3.0f;
    return monster;
}

Actor* CombatTest::spawn(int kind, int def, int x, int y, float vx, float vy) {
    return game->sprites->createActor(kind, def, x, y, vx, vy);
}

std::vector<Actor*> CombatTest::actorsOf(int kind) const {
    std::vector<Actor*> found;
    for (Actor* a = game->sprites->firstActor; a != nullptr; a = a->next) {
        if (a->kind == kind) found.push_back(a);
    }
    return found;
}

TileId CombatTest::cellAt(int column, int row) const {
    // Cells lie row by row: on a map 20 wide, column 3 of row 2 is index 2 * 20 + 3 = 43. Nothing
    // checks the bounds.
    return game->level->cells[static_cast<size_t>(row) * game->level->width + column];
}

void CombatTest::setCell(int column, int row, TileId tile) {
    game->level->cells[static_cast<size_t>(row) * game->level->width + column] = tile;
}

std::vector<std::string> CombatTest::soundsOf(const std::function<void()>& action) {
    headless::clearCalls();
    headless::recordCalls(true);
    printedBy(action);
    headless::recordCalls(false);
    std::vector<std::string> names;
    for (const headless::KitCall& call : headless::calls()) {
        if (call.op == "Play") names.push_back(call.picture);
    }
    return names;
}

// Captures of stdout cannot nest, so the action must not itself call build, soundsOf or printedBy.
std::string CombatTest::printedBy(const std::function<void()>& action) {
    testing::internal::CaptureStdout();
    action();
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}
