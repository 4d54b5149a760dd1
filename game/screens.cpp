// The title, level map and help screens, the start of a level from the map,
// and the music of the screens and levels.
#include "game/game.h"
#include "game/player_world.h"

#include "game/level_maps.h"
#include "game/monster_context.h"
#include "platform/graphic.h"
#include "platform/sound.h"
#include "platform/system.h"
#include "tools/common/program_files.h"
#include "world/sprite_bank.h"

namespace {

// The music of a level by levelIndex % 5; the file names' numbers skip 3.
constexpr int kWorldMusic[5] = {
    MusicFile::World1, MusicFile::World2, MusicFile::World4, MusicFile::World5, MusicFile::World6,
};

}  // namespace

void Game::changeMusic(const char* file) {
    if (music == nullptr) return;
    music->Stop();
    music->PlayLooped(KSystem::PathInProgramFolder(file));
}

void Game::loadScreenPicture(const char* name) {
    delete screenPicture;
    screenPicture = MakePicture();
    loadPictureFile(screenPicture, name);
}

void Game::releaseLevel() {
    if (level == nullptr) return;
    if (levelHolder != nullptr && levelHolder->level == level) levelHolder->level = nullptr;
    if (sprites != nullptr && sprites->level == level) sprites->level = nullptr;
    delete level;
    level = nullptr;
}

void Game::showTitle() {
    fadeTimer = 0;
    fadePhase = FadePhase::Idle;
    // The quit question may still be open when the game-over pause runs
    // out under it; the title has no dialog, and the next level must not
    // open with the old question.
    dialogKind = DialogKind::None;
    loadScreenPicture("pres_layer.png");
    releaseLevel();
    levelIndex = 0;
    level = buildLevel(nullptr);
    changeMusic("menu.ogg");
    titleItem = 0;
    state = ScreenState::Title;
}

void Game::showLevelMap() {
    mapCursor = 0;
    delete background;
    background = loadPicture("w1bg2.png");
    loadScreenPicture("map.png");
    releaseLevel();
    state = ScreenState::LevelMap;
}

void Game::showHelp() {
    loadScreenPicture("help.png");
    state = ScreenState::Help;
}

void Game::startLevel() {
    levelIndex = mapCursor < 0 ? 0 : (mapCursor > 9 ? 9 : mapCursor);
    checkpointX = -1;
    checkpointY = -1;
    inWarpRoom = false;
    weaponDropLatch = false;
    releaseLevel();
    level = buildLevel(levelMaps[levelIndex]);
    initMonsters(sprites != nullptr ? sprites->firstActor : nullptr);
    playWorldMusic();
    getReadyTimer = 400;
    state = ScreenState::GetReady;
}

void Game::playWorldMusic() {
    int index = levelIndex % 5;
    if (index < 0) index += 5;
    changeMusic(kMusicFiles[kWorldMusic[index]]);
}
