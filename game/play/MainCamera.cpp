// MainCamera: per-frame camera placement, touch and gyroscope aiming, and the zoomed FOV.
#include "game/play/MainCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/play/GameButton.h"
#include "game/play/GameProfileData.h"
#include "game/play/Player.h"
#include "game/startup/Properties.h"

// Runs the view through two transforms: the container follows the player and carries pitch and
// yaw, while the camera below it carries only a local offset, zero in first person and set back in
// third. Update fetches the current profile, places both, then applies touches, gyroscope and
// field of view in that order. Touch and gyroscope steps add to the same container angles, so both
// can act in one frame. The zoom flag picks the sensitivities at once, while zoomRate follows it
// gradually and blends the angle and the shoulder offset.
engine::Ref<MainCamera> MainCamera::instance;

namespace {

// Where a third-person camera with shoulder zoom sits when fully zoomed.
constexpr engine::Vector3 kShoulderPosition{0.45f, 0, -1.5f};

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// a / b, or 1 when b is 0 (a vertical ratio with no base setting leaves the pitch unchanged).
float SafeRatio(float a, float b) {
    return b != 0 ? a / b : 1.0f;
}

}  // namespace

MainCamera::MainCamera() {
    instance = this;
}

void MainCamera::Start() {
    if (engine::GameObject* go = engine::GameObject::FindWithTag("Player"))
        player = go->GetComponent<Player>();
    moveid = -1;
    camera = GetComponent<engine::Camera>();
    touchStartXpos.fill(0);
}

// The profile is fetched first because the later steps dereference it unchecked. Placement comes
// before the pause test, so the camera still follows its settings at time scale 0, while aiming
// and zooming stop.
void MainCamera::Update() {
    currentProfile = &GameProfileData::Current();
    PlaceCamera();
    if (engine::Time::TimeScale() == 0) return;
    AimWithTouches(engine::Input::Touches());
    AimWithGyro();
    UpdateFieldOfView();
    engine::Transform* t = GetTransform();
    engine::Vector3 pos = t->Position();
    // Done last, since rotating the container swings an offset camera up or down. The lift does
    // not build up over frames because PlaceCamera sets the local position anew each time.
    if (pos.y < MinCameraHeight) t->SetPosition({pos.x, MinCameraHeight, pos.z});
}

void MainCamera::PlaceCamera() {
    const Properties* p = Properties::instance.get();
    const bool tps = p && p->tps;
    engine::Transform* c = container.Get();
    if (Player* pl = player.Get(); pl && c) {
        float height = tps ? currentProfile->tpsCameraPos.y : pl->playerHeight;
        c->SetPosition(pl->GetTransform()->Position() + engine::Vector3(0, height, 0));
    }
    // Third person falls back to the first person view while zoomed if the profile has no shoulder
    // zoom. That switch is immediate and does not wait for zoomRate.
    const bool firstPersonView = !tps || (zoom && !currentProfile->tpsZoom);
    bool showModel = firstPersonView;
    if (firstPersonView) {
        GetTransform()->SetLocalPosition(engine::Vector3::zero());
    } else {
        engine::Vector3 back{currentProfile->tpsCameraPos.x, 0, currentProfile->tpsCameraPos.z};
        // zoomRate is still the value left by the previous frame here, as UpdateFieldOfView runs
        // later. At 0.5 the camera sits halfway between the profile's offset and the shoulder
        // position.
        if (currentProfile->tpsZoom)
            back = engine::Vector3::Lerp(back, kShoulderPosition, Clamp01(zoomRate));
        GetTransform()->SetLocalPosition(back);
    }
    if (engine::Transform* model = pistol.Get()) {
        engine::GameObject* go = model->GetGameObject();
        if (go->ActiveSelf() != showModel) go->SetActive(showModel);
    }
}

void MainCamera::AimWithTouches(std::span<const engine::Touch> touches) {
    // Repeats the test in Update because this method is public and can be called directly. For the
    // same reason the profile is looked up below when no Update has set it yet.
    if (engine::Time::TimeScale() == 0) return;
    const Properties* p = Properties::instance.get();
    engine::Transform* c = container.Get();
    if (!p || !c) return;
    GameProfileData& profile = currentProfile ? *currentProfile : GameProfileData::Current();

    // Needs its own pass: whether a finger on a button may aim depends on the other touches,
    // including ones later in the list. One free finger makes this false.
    bool everyTouchOnButton = true;
    for (const engine::Touch& t : touches)
        if (!GameButton::IsFingerPressed(t.fingerId)) everyTouchOnButton = false;

    for (const engine::Touch& t : touches) {
        if (t.position.x < 0) continue;
        // Guards the touchStartXpos index, which covers ids 0 to 255. Touches with other ids never
        // reach the turning code.
        const bool knownFinger = t.fingerId >= 0 && t.fingerId <= MaxFingerId;
        if (t.phase == engine::TouchPhase::Began) {
            if (moveid == -1) moveid = t.fingerId;
            if (knownFinger) touchStartXpos[t.fingerId] = t.position.x;
            continue;
        }
        if (t.phase == engine::TouchPhase::Ended) {
            moveid = -1;
            continue;
        }
        if (!knownFinger) continue;
        // A finger on a button turns the view only if the setting allows it and no free finger is
        // present; otherwise the free finger alone aims.
        if (GameButton::IsFingerPressed(t.fingerId) &&
            !(p->aimWhileHoldingButton && everyTouchOnButton))
            continue;

        const float s = zoom ? p->adsSensitivity : p->sensitivity;
        const float dx = t.deltaPosition.x, dy = t.deltaPosition.y;
        // Degrees of turn per pixel. With a sensitivity of 50, no offset and the other factors at
        // 1, k is 0.5, so a 20 pixel drag turns the view 10 degrees.
        const float k = GetAccelerationRate(dx, t.position.x - touchStartXpos[t.fingerId]) *
                        (s - profile.sensitivityOffset) * sens *
                        profile.GetSensitivityMultiplier() / 100.0f;
        float pitchStep = dy * k;
        // k already contains the horizontal sensitivity, so the vertical one enters as a ratio to
        // it: 30 against 60 halves the pitch step.
        if (p->useVerticalSensitivity)
            pitchStep *= zoom ? SafeRatio(p->verticalAdsSensitivity, p->adsSensitivity)
                              : SafeRatio(p->verticalSensitivity, p->sensitivity);

        engine::Vector3 e = c->LocalEulerAngles();
        const float pitch = e.x - pitchStep;
        // Looking up may be held as an angle just below 360 or as a small negative one, so both
        // forms pass. From 5, a step of 10 gives -5 and is accepted; from 85, a step of -10 gives
        // 95 and is refused, leaving the pitch at 85.
        if (pitch > 270 || std::fabs(pitch) < 90)
            c->SetLocalEulerAngles({pitch, e.y + dx * k, e.z});
        else  // the view would pass straight up or down: the horizontal turn flips sign
            c->SetLocalEulerAngles({e.x, e.y - dx * k, e.z});
    }
}

void MainCamera::AimWithGyro() {
    const Properties* p = Properties::instance.get();
    engine::Transform* c = container.Get();
    if (!p || !c || !p->useGyro) return;
    // A setting of 50 with a profile multiplier of 1 gives a factor of 1, so a rotation rate of 1
    // changes the angle by one degree in this call.
    const float g = (zoom ? p->gyroAdsSensitivity : p->gyroSensitivity) * 2 *
                    currentProfile->GetGyroMultiplier() / 100.0f;
    const engine::Vector3 r = engine::Input::Gyro().rotationRateUnbiased;
    const engine::Vector3 e = c->LocalEulerAngles();
    float pitch = p->gyroInvertY ? e.x + r.x * g : e.x - r.x * g;
    const float yaw = p->gyroInvertX ? e.y + r.y * g : e.y - r.y * g;
    // Angles between 90 and 270 lie beyond straight up or down and snap to the nearer limit: 95
    // becomes 90 and 265 becomes 270. Unlike touch aiming, the yaw keeps its direction.
    if (pitch > 90 && pitch < 270) pitch = pitch < 180 ? 90 : 270;
    c->SetLocalEulerAngles({pitch, yaw, 0});
}

void MainCamera::UpdateFieldOfView() {
    const Properties* p = Properties::instance.get();
    engine::Camera* cam = camera.Get();
    if (!p || !cam) return;
    const float dt = engine::Time::DeltaTime();
    // Moves by ZoomSpeed times the frame time and stops at 0 or 1, so releasing zoom midway runs
    // back from the current value without a jump.
    zoomRate = Clamp01(zoomRate + (zoom ? ZoomSpeed : -ZoomSpeed) * dt);
    const bool firstPersonAngle = !p->tps || (zoom && !currentProfile->tpsZoom);
    const float base = firstPersonAngle ? p->fov : p->tppFov;
    // An adsZoom of 0 would divide by zero: it is taken as no zoom.
    const float zoomFactor = p->adsZoom != 0 ? 1 - 1 / p->adsZoom : 0;
    // An adsZoom of 2 gives a factor of 0.5: a base of 90 becomes 67.5 at half zoom and 45 at full
    // zoom.
    float angle = base * (1 - zoomFactor * zoomRate);
    // The camera takes a vertical angle. The result counts as horizontal, and is converted using
    // the aspect ratio, in unzoomed third person or when the profile does not declare its angles
    // vertical.
    if ((p->tps && !zoom) || !currentProfile->verticalFov)
        angle = engine::Camera::HorizontalToVerticalFieldOfView(angle, cam->Aspect());
    // A record without FOV settings (0) would give a degenerate projection: keep the last one.
    if (angle > 0 && std::isfinite(angle)) cam->fieldOfView = angle;
}

float MainCamera::GetAccelerationRate(float xDelta, float distanceFromStart) {
    const Properties* p = Properties::instance.get();
    if (!p) return 1;
    switch (p->accelerationType) {
        case AccelerationType::SpeedAcceleration:
            // The first 33 pixels of a frame's movement add nothing. A movement of 73 pixels with
            // aimAcceleration at 100 gives 1 + 40 * 0.025 = 2, twice the turn.
            return 1 + std::max(0.0f, (std::fabs(xDelta) - 33) * 0.025f * p->aimAcceleration / 100);
        case AccelerationType::DistanceAcceleration:
            return 1 + DistanceAcceleration(std::fabs(distanceFromStart)) * p->aimAcceleration *
                           2.5f / 100;
        case AccelerationType::None:
        default:
            return 1;
    }
}

float MainCamera::DistanceAcceleration(float distance) {
    // The cut-off also keeps a zero distance out of the division below. Past it the curve rises
    // slowly, from about 0.008 at 10 pixels to about 0.05 at 100.
    if (distance < 10) return 0;
    return std::pow(distance * 0.24107143f, 1.82f) / (distance * 65);
}

engine::Vector3 MainCamera::LookDirection() const {
    if (container) return container->Forward();
    return GetTransform()->Forward();
}
