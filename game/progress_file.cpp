// The progress file "Pelmox_config": the sixteen progress values.
#include "game/player.h"

// Stand-in: will write the sixteen values as the file's whole content;
// writes nothing yet.
void Player::saveConfig() {}
