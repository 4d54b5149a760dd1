// The kit's keyboard.
#pragma once

class KWindow;

// Kit key codes that the game asks for.
enum KitKey {
    KitKeyLeft = 0,
    KitKeyUp = 1,
    KitKeyDown = 2,
    KitKeyRight = 3,
    KitKeySpace = 4,
    KitKeyLeftShift = 5,
    KitKeyRightShift = 6,
    KitKeyReturn = 7,
    KitKeyEscape = 24,
    KitKeyE = 29,
    KitKeyP = 40,
};

class KUserInput {
public:
    KUserInput();
    void AttachWindow(KWindow* window);
    // True while the key of this kit code is held, as of the last present.
    bool IsKeyDown(int kitKeyCode) const;

private:
    KWindow* window_ = nullptr;
};
