// One drawing routine per picture file of the game: Image draw<id>() for
// each picture line of tools/common/program_files.def (drawSprites for
// "sprites.png", drawGlyphStrip for "fonte.png", ...), each defined in the
// file that draws that picture.
#pragma once

#include "image.h"

#define PELMOX_PICTURE(id, file, width, height) Image draw##id();
#include "tools/common/program_files.def"
