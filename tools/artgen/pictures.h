// One drawing routine per picture file of the game: draw<id> for each
// picture line of tools/common/program_files.def.
#pragma once

#include "image.h"

Image drawSprites();        // "sprites.png"
Image drawGlyphStrip();     // "fonte.png"
Image drawDigitStrip();     // "numbers.png"
Image drawDayBackground();  // "w1bg.png"
Image drawDuskBackground(); // "w1bg2.png"
Image drawTitleOverlay();   // "pres_layer.png"
Image drawLevelMap();       // "map.png"
Image drawHelpPage();       // "help.png"
Image drawCreditsPage();    // "credit.png"
Image drawShopPage();       // "shop.png"
Image drawPropertyTable();  // "table_prop.png"
Image drawTileset1();       // "w1tileset1.png"
Image drawTileset2();       // "w1tileset2.png"
Image drawFrontParallax();  // "w1paralax1.png"
Image drawFarParallax();    // "w1paralax2.png"
Image drawTopStrip();       // "w1toper.png"
