// The data files of the program folder as ids and names, from the lines of
// program_files.def: PictureFile::Sprites names kPictureFiles[PictureFile::
// Sprites], "sprites.png" of 1024 x 1024; SoundFile and MusicFile likewise.
#pragma once

namespace PictureFile {
enum : int {
#define PELMOX_PICTURE(id, file, width, height) id,
#include "tools/common/program_files.def"
    Count
};
}  // namespace PictureFile

// In the sound bank's slot order, from 0.
namespace SoundFile {
enum : int {
#define PELMOX_SOUND(member, file) member,
#include "tools/common/program_files.def"
    Count
};
}  // namespace SoundFile

namespace MusicFile {
enum : int {
#define PELMOX_MUSIC(id, file) id,
#include "tools/common/program_files.def"
    Count
};
}  // namespace MusicFile

// A picture's file and the size the game is laid out for.
struct PictureFileSpec {
    const char* name;
    int width;
    int height;
};

constexpr PictureFileSpec kPictureFiles[PictureFile::Count] = {
#define PELMOX_PICTURE(id, file, width, height) {file, width, height},
#include "tools/common/program_files.def"
};

constexpr const char* kSoundFiles[SoundFile::Count] = {
#define PELMOX_SOUND(member, file) file,
#include "tools/common/program_files.def"
};

constexpr const char* kMusicFiles[MusicFile::Count] = {
#define PELMOX_MUSIC(id, file) file,
#include "tools/common/program_files.def"
};
