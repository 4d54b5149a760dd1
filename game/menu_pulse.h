// The zoom that makes the chosen menu item and the level map's cursor node
// swell and shrink between 1.0 and 1.2, 400 game milliseconds each way.
#pragma once

struct MenuPulse {
    float zoom = 1.0f;
    bool rising = true;

    // One frame of its screen: moves the zoom by frameTime x 0.0005 and
    // turns at the bounds.
    void advance(float frameTime) {
        const float step = frameTime * 0.0005f;
        if (rising) {
            zoom += step;
            if (zoom > 1.2f) {
                zoom = 1.2f;
                rising = false;
            }
        } else {
            zoom -= step;
            if (zoom < 1.0f) {
                zoom = 1.0f;
                rising = true;
            }
        }
    }
};

// The title's and the level map's pulses, kept for the whole run: each moves
// only in the frames that show its screen, so it goes on where it stopped.
extern MenuPulse titlePulse;
extern MenuPulse mapPulse;
