// DesktopPlayInput: the desktop mapping of the play controls. In "Play" the captured mouse's
// raw motion (all of a frame's, summed) drives an aiming finger, the left button presses the
// shoot button's finger, the right button the zoom button's, and Escape the pause button.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

class DesktopPlayInput : public engine::Component {
public:
    // Finger ids the mapping uses; well above any real touch's.
    static constexpr int AimFingerId = 250;
    static constexpr int ShootFingerId = 251;
    static constexpr int ZoomFingerId = 252;
    static constexpr int PauseFingerId = 253;

    // The mouse's speed at the shipped default sensitivity: 35 cm of mouse travel per full
    // turn at 800 counts per inch (11024 counts per 360 degrees), what desktop players use.
    static constexpr float DefaultSensitivity = 100.0f;  // `sensitivity` in the shipped defaults
    static constexpr float CountsPerInch = 800.0f;
    static constexpr float CentimetresPerTurn = 35.0f;
    static constexpr float DegreesPerCountAtDefault =
        360.0f / (CentimetresPerTurn / 2.54f * CountsPerInch);

    // Touch pixels per mouse count: mouse motion is scaled by this before it drives the
    // aiming finger, so that the default sensitivity turns DegreesPerCountAtDefault per count
    // whatever the window's size, and the sensitivity settings scale it as they scale a
    // touch drag (twice the value, twice the speed).
    static float TouchPixelsPerCount();

    // True while a mapping is live and the game is not paused: the mouse is captured and its
    // clicks are the mapping's, not pointer clicks.
    static bool Driving();

    // False while a mapping is live and the mouse was the last pointer used: the on-screen
    // touch buttons are then neither drawn nor hit. A real touch shows them again until the
    // mouse is used once more.
    static bool TouchControlsShown();

    // One frame of the mapping; runs in the input phase, after the frame's input is read and
    // before any Update, so a click's shot is resolved in the frame the click arrives.
    void Step();

protected:
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdates() const override { return false; }

private:
    void Aim(engine::Vector2 delta);
    void EndAim();
    void SetCaptured(bool captured);
    void ReleaseButtons();

    int hookId = 0;
    bool aiming = false;  // the aiming finger is down (the mouse moved in the last frame)
    engine::Vector2 aimPosition;
    bool shootHeld = false;
    bool zoomHeld = false;
    bool wasPaused = false;  // the last step saw the game paused
    bool touchInUse = false;  // a real touch came after the last mouse motion or click
};
