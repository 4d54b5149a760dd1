// The built-in maps, converted at build time from the sources in levels/.
// Each is a map text: theme, width and height, then every cell row by row,
// three upper-case hexadecimal digits a value.
#pragma once

// The ten level maps, by level index.
extern const char* const levelMaps[10];
// The seven warp-room maps, warp map 1 to 7 at index 0 to 6.
extern const char* const warpRoomMaps[7];
// The warp room behind door w (1 to 3) of level i: entry 3 * i + w - 1,
// pointing at one of the seven warp-room maps.
extern const char* const warpRoomTable[30];
