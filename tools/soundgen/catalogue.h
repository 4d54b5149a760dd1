// Every file the generator writes, with how it is made and levelled.
#pragma once
#include <string>
#include <vector>

#include "tools/soundgen/dsp.h"
#include "tools/soundgen/loudness.h"
#include "tools/soundgen/song.h"

namespace soundgen {

struct Asset {
    const char* file;
    Mono (*effect)();  // set for sound effects (mono)
    Song (*song)();    // set for music (stereo loops)
    double trimDb;     // effects: loudness against the others, in dB
};

const std::vector<Asset>& catalogue();

// True when every sound and music file of the program folder's list
// (tools/common/program_files.def) has exactly one recipe and no recipe
// makes anything else; otherwise names the gaps on the standard error.
bool catalogueCoversTheList();

// The entry of a file name, or null.
const Asset* findAsset(const std::string& file);

// Synthesises and levels one asset: effects to one common loudness, music to
// its own lower one, all with peaks held under -1 dBFS after encoding.
Audio renderAsset(const Asset& asset);

// Stream serial for the Ogg file: fixed per name, so builds repeat exactly.
int serialFor(const std::string& file);

}  // namespace soundgen
