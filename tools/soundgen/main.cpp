// soundgen: writes the game's sound effects and music as Ogg Vorbis files.
//
//   soundgen OUTPUT_FOLDER FILE... [--wav WAV_FOLDER]
//   soundgen --list
//
// Each FILE is a name from the catalogue ("fruit.ogg", "menu.ogg", ...).
// With --wav a WAV copy of each sound goes to WAV_FOLDER for listening.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tools/soundgen/audio_files.h"
#include "tools/soundgen/catalogue.h"

using namespace soundgen;

namespace {

// Writes to a temporary name first so that an interrupted run leaves no
// half-written file behind under the real name.
bool writeAsset(const std::string& folder, const Asset& asset, const std::string& wavFolder) {
    Audio audio = renderAsset(asset);
    std::string path = folder + "/" + asset.file;
    std::string temp = path + ".part";
    float quality = asset.effect ? 0.5f : 0.4f;
    if (!writeOgg(temp, audio, quality, serialFor(asset.file))) return false;
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        fprintf(stderr, "%s: cannot rename from %s\n", path.c_str(), temp.c_str());
        return false;
    }
    if (!wavFolder.empty()) {
        std::string name = asset.file;
        name = name.substr(0, name.size() - 4) + ".wav";
        if (!writeWav(wavFolder + "/" + name, audio)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (!catalogueCoversTheList()) return 2;
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (const Asset& a : catalogue()) printf("%s\n", a.file);
        return 0;
    }
    if (argc < 3) {
        fprintf(stderr, "usage: soundgen OUTPUT_FOLDER FILE... [--wav WAV_FOLDER] | soundgen --list\n");
        return 2;
    }
    std::string folder = argv[1];
    std::string wavFolder;
    std::vector<const Asset*> wanted;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--wav") == 0 && i + 1 < argc) {
            wavFolder = argv[++i];
            continue;
        }
        const Asset* a = findAsset(argv[i]);
        if (!a) {
            fprintf(stderr, "soundgen: %s: not a sound of the game (see soundgen --list)\n", argv[i]);
            return 2;
        }
        wanted.push_back(a);
    }
    for (const Asset* a : wanted)
        if (!writeAsset(folder, *a, wavFolder)) return 1;
    return 0;
}
