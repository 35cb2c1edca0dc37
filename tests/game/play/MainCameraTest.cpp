// Tests of the aiming camera: drags to yaw and pitch under each acceleration mode, the pitch
// rule at straight up and down, fingers on buttons, the gyroscope's clamp, zoom and FOV.
#include "game/play/MainCamera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputInjector.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"
#include "game/play/GameButton.h"
#include "game/play/GameProfileData.h"
#include "game/play/Player.h"
#include "game/startup/Properties.h"

namespace {

using engine::InputInjector;
using engine::Vector2;
using engine::Vector3;

// Angle difference folded into -180..180, so 359 and -1 compare equal.
float Wrapped(float degrees) {
    float d = std::fmod(degrees + 540.0f, 360.0f) - 180.0f;
    return d;
}

class MainCameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        Properties& p = Properties::ResetForTests();
        p.sensitivity = 10;  // with the unit profile below, 0.1 degree per pixel
        p.adsSensitivity = 5;
        p.fov = 90;
        p.tppFov = 80;
        p.adsZoom = 2;
        GameProfileData unit;
        unit.profile = GameProfile::CoD;
        unit.sensitivityMultiplier = {1, 1};
        unit.verticalFov = true;
        GameProfileData horizontal = unit;
        horizontal.profile = GameProfile::Fortnite;
        horizontal.verticalFov = false;
        // CoD's density curve is 1.048 on this screen; the ratio cancels it.
        GameProfileData::Data = {unit, horizontal};
        GameProfileData::Data[0].sensitivityMultiplier = {1, 1.048f};
        GameProfileData::ResetCacheForTests();
        engine::Screen::SetSize(2280, 1080);
        engine::Screen::SetDpi(415);
        GameButton::ResetForTests();

        engine::GameObject* player = engine::GameObject::Create("Player");
        player->SetTag("Player");
        player->AddComponent<Player>()->playerHeight = 3;
        container = engine::GameObject::Create("Container")->GetTransform();
        engine::GameObject* cam = engine::GameObject::Create("Main Camera", container);
        camera = cam->AddComponent<engine::Camera>();
        camera->SetAspect(16.0f / 9.0f);
        mainCamera = cam->AddComponent<MainCamera>();
        mainCamera->container = container;
        harness.Step();  // Start
    }
    void TearDown() override {
        GameProfileData::Data.clear();
        GameProfileData::ResetCacheForTests();
        GameButton::ResetForTests();
    }

    // Finger down at `start`, then one frame moving by `delta`; the view change of that frame.
    Vector3 Drag(Vector2 start, Vector2 delta, int finger = 0) {
        InputInjector::TouchDown(finger, start);
        harness.Step();
        Vector3 before = container->LocalEulerAngles();
        InputInjector::TouchMove(finger, start + delta);
        harness.Step();
        Vector3 after = container->LocalEulerAngles();
        InputInjector::TouchUp(finger);
        harness.Step();
        return {Wrapped(after.x - before.x), Wrapped(after.y - before.y), 0};
    }

    engine::Harness harness;
    engine::Transform* container = nullptr;
    engine::Camera* camera = nullptr;
    MainCamera* mainCamera = nullptr;
};

struct AccelerationCase {
    AccelerationType type;
    Vector2 start, delta;
    float yaw, pitch;  // degrees turned
};

TEST_F(MainCameraTest, DragsTurnTheViewByTheAccelerationTable) {
    const AccelerationCase cases[] = {
        // No acceleration: 0.1 degree per pixel whatever the speed.
        {AccelerationType::None, {500, 500}, {20, 0}, 2.0f, 0},
        {AccelerationType::None, {500, 500}, {133, 0}, 13.3f, 0},
        {AccelerationType::None, {500, 500}, {0, 30}, 0, -3.0f},  // finger up looks up
        // Speed: nothing up to 33 pixels a frame, then 2.5 % more per pixel beyond.
        {AccelerationType::SpeedAcceleration, {500, 500}, {33, 0}, 3.3f, 0},
        {AccelerationType::SpeedAcceleration, {500, 500}, {-53, 0}, -5.3f * 1.5f, 0},
        {AccelerationType::SpeedAcceleration, {500, 500}, {133, 40}, 13.3f * 3.5f, -4.0f * 3.5f},
        // Distance from the touch-down point: nothing under 10 pixels, then the curve.
        {AccelerationType::DistanceAcceleration, {500, 500}, {9, 0}, 0.9f, 0},
        {AccelerationType::DistanceAcceleration, {500, 500}, {100, 0}, 10.0f * 1.1260468f, 0},
        {AccelerationType::DistanceAcceleration, {500, 500}, {-300, 0}, -30.0f * 1.3102925f, 0},
    };
    Properties::instance->aimAcceleration = 100;
    for (const AccelerationCase& c : cases) {
        Properties::instance->accelerationType = c.type;
        container->SetLocalEulerAngles({0, 0, 0});
        Vector3 turn = Drag(c.start, c.delta);
        EXPECT_NEAR(turn.y, c.yaw, 1e-3) << int(c.type) << " dx " << c.delta.x;
        EXPECT_NEAR(turn.x, c.pitch, 1e-3) << int(c.type) << " dy " << c.delta.y;
    }
}

TEST_F(MainCameraTest, AccelerationCurvesAtTheirEdges) {
    Properties::instance->aimAcceleration = 40;
    Properties::instance->accelerationType = AccelerationType::SpeedAcceleration;
    EXPECT_FLOAT_EQ(MainCamera::GetAccelerationRate(33, 0), 1.0f);
    EXPECT_FLOAT_EQ(MainCamera::GetAccelerationRate(-43, 0), 1.0f + 10 * 0.025f * 0.4f);
    Properties::instance->accelerationType = AccelerationType::DistanceAcceleration;
    EXPECT_FLOAT_EQ(MainCamera::GetAccelerationRate(500, 9.99f), 1.0f);
    EXPECT_GT(MainCamera::GetAccelerationRate(0, -10), 1.0f);  // the distance's sign is ignored
    EXPECT_EQ(MainCamera::DistanceAcceleration(9.99f), 0.0f);
}

TEST_F(MainCameraTest, VerticalSensitivityScalesOnlyThePitch) {
    Properties::instance->useVerticalSensitivity = true;
    Properties::instance->verticalSensitivity = 5;  // half of `sensitivity`
    Vector3 turn = Drag({500, 500}, {20, 20});
    EXPECT_NEAR(turn.y, 2.0f, 1e-3);
    EXPECT_NEAR(turn.x, -1.0f, 1e-3);

    mainCamera->SetZoom(true);  // zoomed: the ADS pair, 2.5 / 5
    Properties::instance->verticalAdsSensitivity = 2.5f;
    turn = Drag({500, 500}, {20, 20});
    EXPECT_NEAR(turn.y, 1.0f, 1e-3);
    EXPECT_NEAR(turn.x, -0.5f, 1e-3);
}

TEST_F(MainCameraTest, PastStraightDownThePitchHoldsAndTheTurnReverses) {
    container->SetLocalEulerAngles({80, 10, 0});  // looking steeply down
    Vector3 turn = Drag({500, 500}, {30, -200});  // would tilt 20 degrees further down
    EXPECT_NEAR(container->LocalEulerAngles().x, 80, 1e-3);
    EXPECT_NEAR(turn.y, -3.0f, 1e-3);  // 30 pixels right turns left

    container->SetLocalEulerAngles({80, 10, 0});
    turn = Drag({500, 500}, {30, -50});  // 85: still allowed
    EXPECT_NEAR(container->LocalEulerAngles().x, 85, 1e-3);
    EXPECT_NEAR(turn.y, 3.0f, 1e-3);

    container->SetLocalEulerAngles({280, 0, 0});  // looking steeply up
    turn = Drag({500, 500}, {0, 200});            // would pass straight up: 260
    EXPECT_NEAR(container->LocalEulerAngles().x, 280, 1e-3);
}

TEST_F(MainCameraTest, FingersOnButtonsDoNotAimWhileAnotherFingerIsFree) {
    Properties::instance->aimWhileHoldingButton = true;
    GameButton::fingerIdPressed[1] = true;  // finger 1 holds a button
    InputInjector::TouchDown(1, {300, 300});
    InputInjector::TouchDown(2, {900, 300});
    harness.Step();
    float yaw = container->LocalEulerAngles().y;
    InputInjector::TouchMove(1, {400, 300});  // 10 degrees if it aimed
    InputInjector::TouchMove(2, {920, 300});  // 2 degrees
    harness.Step();
    EXPECT_NEAR(Wrapped(container->LocalEulerAngles().y - yaw), 2.0f, 1e-3);

    // Alone on the screen, the button finger aims when the setting allows it...
    InputInjector::TouchUp(2);
    harness.Step();
    yaw = container->LocalEulerAngles().y;
    InputInjector::TouchMove(1, {430, 300});
    harness.Step();
    EXPECT_NEAR(Wrapped(container->LocalEulerAngles().y - yaw), 3.0f, 1e-3);
    // ...and never without it.
    Properties::instance->aimWhileHoldingButton = false;
    yaw = container->LocalEulerAngles().y;
    InputInjector::TouchMove(1, {460, 300});
    harness.Step();
    EXPECT_NEAR(Wrapped(container->LocalEulerAngles().y - yaw), 0.0f, 1e-3);
}

TEST_F(MainCameraTest, TwoMovingFingersAddTheirTurnsAndPauseFreezesAiming) {
    InputInjector::TouchDown(3, {300, 300});
    InputInjector::TouchDown(4, {900, 300});
    harness.Step();
    InputInjector::TouchMove(3, {320, 300});
    InputInjector::TouchMove(4, {930, 300});
    harness.Step();
    EXPECT_NEAR(Wrapped(container->LocalEulerAngles().y), 5.0f, 1e-3);

    engine::Time::SetTimeScale(0);
    InputInjector::TouchMove(3, {400, 300});
    harness.Step();
    EXPECT_NEAR(Wrapped(container->LocalEulerAngles().y), 5.0f, 1e-3);
    engine::Time::SetTimeScale(1);
}

TEST_F(MainCameraTest, GyroscopeTurnsOncePerFrameAndClampsThePitch) {
    Properties& p = *Properties::instance;
    p.useGyro = true;
    p.gyroSensitivity = 50;  // g = 50 x 2 / 100 = 1 degree per (radian per second)
    engine::Input::Gyro().enabled = true;
    InputInjector::SetGyroSupported(true);

    container->SetLocalEulerAngles({0, 0, 0});
    InputInjector::SetGyro({-2, 3, 0});
    harness.Step();
    Vector3 e = container->LocalEulerAngles();
    EXPECT_NEAR(Wrapped(e.x), 2.0f, 1e-3);
    EXPECT_NEAR(Wrapped(e.y), -3.0f, 1e-3);

    p.gyroInvertX = p.gyroInvertY = true;
    container->SetLocalEulerAngles({0, 0, 0});
    harness.Step();
    e = container->LocalEulerAngles();
    EXPECT_NEAR(Wrapped(e.x), -2.0f, 1e-3);
    EXPECT_NEAR(Wrapped(e.y), 3.0f, 1e-3);

    // Past straight down or up the pitch is held at the pole, not refused.
    p.gyroInvertX = p.gyroInvertY = false;
    p.gyroSensitivity = 500;  // 10 degrees per (radian per second)
    container->SetLocalEulerAngles({85, 0, 0});
    InputInjector::SetGyro({-2, 0, 0});  // +20: 105
    harness.Step();
    EXPECT_NEAR(container->Forward().y, -1.0f, 1e-3);  // straight down
    container->SetLocalEulerAngles({275, 0, 0});
    InputInjector::SetGyro({2, 0, 0});  // -20: 255
    harness.Step();
    EXPECT_NEAR(container->Forward().y, 1.0f, 1e-3);  // straight up
}

TEST_F(MainCameraTest, ZoomNarrowsTheFieldOfViewOverAFifthOfASecond) {
    harness.Step();
    EXPECT_NEAR(camera->fieldOfView, 90.0f, 1e-3);  // vertical profile: used as is
    mainCamera->SetZoom(true);
    harness.StepFrames(6);  // 0.1 s: halfway
    EXPECT_NEAR(mainCamera->ZoomRate(), 0.5f, 1e-3);
    EXPECT_NEAR(camera->fieldOfView, 90.0f * 0.75f, 1e-2);
    harness.StepFrames(12);
    EXPECT_FLOAT_EQ(mainCamera->ZoomRate(), 1.0f);
    EXPECT_NEAR(camera->fieldOfView, 45.0f, 1e-3);  // adsZoom 2: half the angle
    mainCamera->ToggleZoom();
    harness.StepFrames(13);
    EXPECT_FLOAT_EQ(mainCamera->ZoomRate(), 0.0f);
    EXPECT_NEAR(camera->fieldOfView, 90.0f, 1e-3);
}

TEST_F(MainCameraTest, HorizontalProfilesAndThirdPersonConvertToTheVerticalAngle) {
    struct Case {
        GameProfile profile;
        bool tps;
        float fov, tppFov;
        float vertical;
    };
    const Case cases[] = {
        {GameProfile::CoD, false, 90, 80, 90.0f},          // vertical, first person
        {GameProfile::CoD, true, 90, 80, 50.5340f},        // third person: tppFov, horizontal
        {GameProfile::Fortnite, false, 90, 80, 58.7155f},  // 90 horizontal at 16:9
        {GameProfile::Fortnite, false, 106.26f, 80, 73.7396f},
    };
    for (Case c : cases) {
        Properties::instance->gameProfile = c.profile;
        Properties::instance->tps = c.tps;
        Properties::instance->fov = c.fov;
        Properties::instance->tppFov = c.tppFov;
        harness.Step();
        EXPECT_NEAR(camera->fieldOfView, c.vertical, 1e-3) << int(c.profile) << " " << c.tps;
    }
    EXPECT_NEAR(engine::Camera::HorizontalToVerticalFieldOfView(80, 4.0f / 3), 64.3664f, 1e-3);
    EXPECT_NEAR(engine::Camera::HorizontalToVerticalFieldOfView(90, 16.0f / 9), 58.7155f, 1e-3);
}

TEST_F(MainCameraTest, ThirdPersonPlacesTheCameraBehindAndLiftsItAboveTheFloor) {
    Properties::instance->tps = true;
    GameProfileData::Data[0].tpsCameraPos = {0.7f, 3.2f, -3.5f};
    harness.Step();
    EXPECT_NEAR(container->Position().y, 3.2f, 1e-4);
    Vector3 local = mainCamera->GetTransform()->LocalPosition();
    EXPECT_NEAR(local.x, 0.7f, 1e-4);
    EXPECT_NEAR(local.z, -3.5f, 1e-4);
    // Zoomed without shoulder zoom: back to first person.
    mainCamera->SetZoom(true);
    harness.Step();
    EXPECT_NEAR(mainCamera->GetTransform()->LocalPosition().z, 0.0f, 1e-4);

    GameProfileData::Data[0].tpsCameraPos = {0, 0.2f, 0};
    mainCamera->SetZoom(false);
    harness.Step();
    EXPECT_NEAR(mainCamera->GetTransform()->Position().y, MainCamera::MinCameraHeight, 1e-4);
}

}  // namespace
