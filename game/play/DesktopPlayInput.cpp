// DesktopPlayInput: mouse and Escape onto the aiming finger and the on-screen buttons.
#include "game/play/DesktopPlayInput.h"

#include <array>
#include <cmath>

#include "engine/core/Frame.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Touch.h"
#include "engine/platform/DesktopInput.h"
#include "engine/render/Screen.h"
#include "engine/ui/BackNavigation.h"
#include "game/play/GameButton.h"
#include "game/play/GameProfileData.h"
#include "game/play/GameUI.h"
#include "game/play/MainCamera.h"
#include "game/play/PauseUI.h"

namespace {

// After the input module (-100) and the UI event system (0) in the input phase.
constexpr int kHookOrder = 50;

engine::Ref<DesktopPlayInput> live;

bool Paused() {
    return engine::Time::TimeScale() == 0;
}

void Press(ButtonType type, int fingerId, bool down) {
    if (GameButton* b = GameButton::Find(type)) {
        if (down)
            b->PointerDown(fingerId);
        else
            b->PointerUp(fingerId);
        return;
    }
    // A HUD without that button still gets the press.
    GameUI* ui = GameUI::instance.Get();
    if (!ui) return;
    switch (type) {
        case ButtonType::ShootLeft:
        case ButtonType::ShootRight:
            down ? ui->ShootButton(fingerId) : ui->ShootButtonUp(fingerId);
            break;
        case ButtonType::Ads:
            down ? ui->AdsDown() : ui->AdsUp();
            break;
        case ButtonType::Settings:
            if (down) ui->PauseGame();
            break;
    }
}

}  // namespace

bool DesktopPlayInput::Driving() {
    DesktopPlayInput* d = live.Get();
    return d && d->IsActiveAndEnabled() && !Paused();
}

float DesktopPlayInput::TouchPixelsPerCount() {
    MainCamera* cam = MainCamera::instance.Get();
    if (GameProfileData::Data.empty() || !cam) return 1.0f;
    // A touch drag's turn per pixel at the default settings (the default profile's curve
    // follows the screen's size; a mouse count does not).
    GameProfileData& profile = GameProfileData::GetProfileData(GameProfile::CoD);
    const float perPixel = (DefaultSensitivity - profile.sensitivityOffset) * cam->sens *
                           profile.GetSensitivityMultiplier() / 100.0f;
    if (!(perPixel > 1e-6f) || !std::isfinite(perPixel)) return 1.0f;
    return DegreesPerCountAtDefault / perPixel;
}

bool DesktopPlayInput::TouchControlsShown() {
    DesktopPlayInput* d = live.Get();
    return !d || !d->IsActiveAndEnabled() || d->touchInUse;
}

void DesktopPlayInput::OnEnable() {
    live = this;
    if (hookId == 0)
        hookId = engine::Frame::AddHook(
            engine::FramePhase::Input,
            [self = engine::Ref<DesktopPlayInput>(this)] {
                if (DesktopPlayInput* d = self.Get()) d->Step();
            },
            kHookOrder);
    SetCaptured(!Paused());
}

void DesktopPlayInput::OnDisable() {
    if (hookId != 0) engine::Frame::RemoveHook(hookId);
    hookId = 0;
    ReleaseButtons();
    EndAim();
    SetCaptured(false);
    if (live == this) live = nullptr;
}

void DesktopPlayInput::SetCaptured(bool captured) {
    if (engine::DesktopInput::RelativeMouseMode() != captured)
        engine::DesktopInput::SetRelativeMouseMode(captured);
}

void DesktopPlayInput::ReleaseButtons() {
    if (shootHeld) Press(ButtonType::ShootLeft, ShootFingerId, false);
    if (zoomHeld) Press(ButtonType::Ads, ZoomFingerId, false);
    shootHeld = zoomHeld = false;
}

void DesktopPlayInput::Step() {
    using engine::Input;
    bool touched = false;
    for (const engine::Touch& t : Input::Touches())
        touched |= t.phase == engine::TouchPhase::Began || t.phase == engine::TouchPhase::Moved;
    if (touched)
        touchInUse = true;
    else if (Input::MouseDelta() != engine::Vector2::zero() || Input::GetMouseButtonDown(0) ||
             Input::GetMouseButtonDown(1))
        touchInUse = false;
    // An Escape that closed a dialog or a panel (the settings over the pause panel) is spent.
    if (Input::GetKeyDown(engine::KeyCode::Escape) &&
        !engine::ui::BackNavigation::EscapeUsedThisFrame()) {
        if (!Paused()) {
            Press(ButtonType::Settings, PauseFingerId, true);
            Press(ButtonType::Settings, PauseFingerId, false);
        } else if (PauseUI* pause = engine::GameObject::FindObjectOfType<PauseUI>();
                   pause && pause->IsShown()) {
            pause->Resume();
        }
    }

    // The pause panel needs an ordinary pointer: the mouse is released while paused.
    if (Paused()) {
        ReleaseButtons();
        EndAim();
        SetCaptured(false);
        wasPaused = true;
        return;
    }
    SetCaptured(true);
    // The click that resumed from the pause panel was a pointer click, not a shot.
    const bool buttonsFree = !wasPaused;
    wasPaused = false;

    // Aim before the click is handled, so a click fired together with motion goes where the
    // motion points.
    const engine::Vector2 delta = Input::MouseDelta() * TouchPixelsPerCount();
    if (delta.x != 0 || delta.y != 0)
        Aim(delta);
    else
        EndAim();

    if (!buttonsFree) return;
    if (Input::GetMouseButtonDown(0)) {
        shootHeld = true;
        Press(ButtonType::ShootLeft, ShootFingerId, true);
    }
    if (Input::GetMouseButtonUp(0) && shootHeld) {
        shootHeld = false;
        Press(ButtonType::ShootLeft, ShootFingerId, false);
    }
    if (Input::GetMouseButtonDown(1)) {
        zoomHeld = true;
        Press(ButtonType::Ads, ZoomFingerId, true);
    }
    if (Input::GetMouseButtonUp(1) && zoomHeld) {
        zoomHeld = false;
        Press(ButtonType::Ads, ZoomFingerId, false);
    }
}

void DesktopPlayInput::Aim(engine::Vector2 delta) {
    MainCamera* cam = MainCamera::instance.Get();
    if (!cam) return;
    // A thumb that reaches the screen's edge lifts and lands again; the camera ignores
    // touches left of the screen.
    const float nextX = aimPosition.x + delta.x;
    if (aiming && (nextX < 0 || nextX > float(engine::Screen::Width()))) EndAim();
    if (!aiming) {
        // A swipe starts where a thumb would rest: the centre of the screen. Its first frame's
        // motion is not lost to the touch-down.
        aiming = true;
        aimPosition = {engine::Screen::Width() * 0.5f, engine::Screen::Height() * 0.5f};
        engine::Touch down;
        down.fingerId = AimFingerId;
        down.position = aimPosition;
        down.phase = engine::TouchPhase::Began;
        cam->AimWithTouches(std::span<const engine::Touch>(&down, 1));
    }
    aimPosition += delta;
    engine::Touch move;
    move.fingerId = AimFingerId;
    move.position = aimPosition;
    move.deltaPosition = delta;
    move.phase = engine::TouchPhase::Moved;
    cam->AimWithTouches(std::span<const engine::Touch>(&move, 1));
}

void DesktopPlayInput::EndAim() {
    if (!aiming) return;
    aiming = false;
    MainCamera* cam = MainCamera::instance.Get();
    if (!cam) return;
    engine::Touch up;
    up.fingerId = AimFingerId;
    up.position = aimPosition;
    up.phase = engine::TouchPhase::Ended;
    cam->AimWithTouches(std::span<const engine::Touch>(&up, 1));
}
