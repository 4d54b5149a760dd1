// The nine music tracks, each composed as notes on beats.
#pragma once
#include "tools/soundgen/song.h"

namespace soundgen {

Song menuSong();         // menu.ogg: inviting
Song meadowSong();       // world1.ogg: sunny meadow
Song forestSong();       // world2.ogg: deep forest
Song desertSong();       // world4.ogg: desert ruins
Song caveSong();         // world5.ogg: dripping cave
Song skySong();          // world6.ogg: high in the sky
Song warpSong();         // warp.ogg: mysterious
Song levelFinishSong();  // level_finish.ogg: fanfare, then a stroll
Song gameOverSong();     // gameover.ogg: a sad phrase, then a hush

}  // namespace soundgen
