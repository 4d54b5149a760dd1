// What moves on the screen by itself from one frame to the next: the pulse
// of the title's chosen item and of the level map's cursor node, the open
// dialog's zoom and pointer, and the end of a fade from black. The update
// advances them once a frame, for the screen that the frame then shows, and
// the renderer only draws them: drawing a frame twice, or not at all,
// changes nothing. (The shop's ornament and pointer move in its own update.)
#include "game/game.h"
#include "game/menu_pulse.h"

MenuPulse titlePulse;
MenuPulse mapPulse;

void Game::animateScreen() {
    switch (state) {
    case ScreenState::Title:
        titlePulse.advance(frameTime);
        break;
    case ScreenState::LevelMap:
        mapPulse.advance(frameTime);
        break;
    case ScreenState::Help:
    case ScreenState::Credits:
        break;
    default:
        // Every other screen shows an open dialog over it.
        if (dialogKind == DialogKind::Question || dialogKind == DialogKind::Notice) animateDialog();
        break;
    }
    settleFade();
}
