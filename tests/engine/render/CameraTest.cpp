// Camera: field-of-view conversions, rays and screen/world round trips.
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Checks the camera's geometry against values worked out by hand, then how the main camera is
// chosen and how cameras are sorted. The field-of-view conversions are static and run without a
// scene; the other tests share a fixture with a 1280 by 720 screen and one camera that is moved
// and turned. Points pass between viewport, screen and world space, and the results are compared
// with the camera's own transform.
struct FovCase {
    float horizontal;
    float aspect;
    float vertical;
};

TEST(CameraFov, HorizontalAndVerticalConvertBothWays) {
    const FovCase cases[] = {
        {90.0f, 16.0f / 9.0f, 58.7155f}, {90.0f, 1.0f, 90.0f},     {103.0f, 16.0f / 9.0f, 70.5328f},
        {60.0f, 4.0f / 3.0f, 46.8264f},  {120.0f, 2.0f, 81.7868f}, {40.0f, 0.5f, 72.1048f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "h=" << c.horizontal << " aspect=" << c.aspect);
        // The tangent of the half angle is divided by the aspect: for 90 degrees at 16:9, tan 45°
        // / 1.7778 = 0.5625, whose arctangent is 29.36 degrees, doubled to 58.72.
        EXPECT_NEAR(Camera::HorizontalToVerticalFieldOfView(c.horizontal, c.aspect), c.vertical,
                    1e-3f);
        EXPECT_NEAR(Camera::VerticalToHorizontalFieldOfView(c.vertical, c.aspect), c.horizontal,
                    1e-3f);
    }
}

class CameraTest : public testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        GameObject* go = GameObject::Create("Cam");
        go->GetTransform()->SetPosition({1, 2, -3});
        // Off the origin and turned about two axes, so that a mix-up of axes or a forgotten offset
        // shows in the results.
        go->GetTransform()->SetEulerAngles({20, 35, 0});
        cam = go->AddComponent<Camera>();
        cam->fieldOfView = 70;
    }
    Harness harness;
    Camera* cam = nullptr;
};

TEST_F(CameraTest, RayThroughScreenCentreGoesAlongForward) {
    Ray ray = cam->ScreenPointToRay({640, 360, 0});
    Vector3 fwd = cam->GetTransform()->Forward();
    EXPECT_NEAR(Vector3::Dot(ray.direction, fwd), 1.0f, 1e-5f);
    // The ray starts on the near plane, straight ahead.
    Vector3 expected = cam->GetTransform()->Position() + fwd * cam->nearClipPlane;
    EXPECT_NEAR(Vector3::Distance(ray.origin, expected), 0.0f, 1e-4f);
}

TEST_F(CameraTest, RayThroughTopEdgeIsHalfTheFieldOfViewUp) {
    Ray ray = cam->ViewportPointToRay({0.5f, 1.0f, 0});
    Vector3 fwd = cam->GetTransform()->Forward();
    // fieldOfView is the vertical angle, so the top edge lies 70 / 2 = 35 degrees from forward. An
    // angle has no sign; the check against Up below tells top from bottom.
    EXPECT_NEAR(Vector3::Angle(ray.direction, fwd), 35.0f, 1e-2f);
    EXPECT_GT(Vector3::Dot(ray.direction, cam->GetTransform()->Up()), 0.0f);
}

TEST_F(CameraTest, WorldToScreenRoundTrips) {
    const Vector3 points[] = {{1, 2, 5}, {3, 0, 2}, {-2, 4, 10}, {1.5f, 2.2f, 0.1f}};
    for (Vector3 p : points) {
        SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
        Vector3 s = cam->WorldToScreenPoint(p);
        EXPECT_GT(s.z, 0.0f);
        // The z from WorldToScreenPoint is passed back unchanged, because it holds the depth the
        // reverse conversion needs.
        Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(Vector3::Distance(back, p), 0.0f, 1e-3f);
    }
}

TEST_F(CameraTest, ScreenAxesPointRightAndUp) {
    Transform* t = cam->GetTransform();
    Vector3 ahead = t->Position() + t->Forward() * 5;
    Vector3 centre = cam->WorldToScreenPoint(ahead);
    EXPECT_NEAR(centre.x, 640, 1e-2f);
    EXPECT_NEAR(centre.y, 360, 1e-2f);
    // z is the distance along forward in world units, not a depth scaled to 0..1.
    EXPECT_NEAR(centre.z, 5, 1e-4f);
    EXPECT_GT(cam->WorldToScreenPoint(ahead + t->Right()).x, 640);
    EXPECT_GT(cam->WorldToScreenPoint(ahead + t->Up()).y, 360);
}

TEST_F(CameraTest, ViewportRectMapsIntoItsPartOfTheScreen) {
    // The right half and lower half of the screen: 640 by 360 pixels starting at (640, 0). Its
    // centre is therefore x = 640 + 320 = 960 and y = 180.
    cam->rect = Rect(0.5f, 0, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(cam->Aspect(), 640.0f / 360.0f);
    Vector3 s = cam->ViewportToScreenPoint({0.5f, 0.5f, 1});
    EXPECT_FLOAT_EQ(s.x, 960);
    EXPECT_FLOAT_EQ(s.y, 180);
    Ray ray = cam->ScreenPointToRay({960, 180, 0});
    EXPECT_NEAR(Vector3::Dot(ray.direction, cam->GetTransform()->Forward()), 1.0f, 1e-5f);
}

TEST_F(CameraTest, AspectFollowsTheScreenUnlessSet) {
    EXPECT_FLOAT_EQ(cam->Aspect(), 16.0f / 9.0f);
    Screen::SetSize(1000, 1000);
    EXPECT_FLOAT_EQ(cam->Aspect(), 1.0f);
    cam->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(cam->Aspect(), 2.0f);
    cam->ResetAspect();
    // After the reset the aspect follows the screen again, which is still 1000 by 1000.
    EXPECT_FLOAT_EQ(cam->Aspect(), 1.0f);
    Screen::SetSize(1280, 720);
}

TEST_F(CameraTest, MainIsTheTaggedCameraElseTheFirst) {
    EXPECT_EQ(Camera::Main(), cam);
    GameObject* other = GameObject::Create("Other");
    Camera* tagged = other->AddComponent<Camera>();
    // A second camera without the tag does not displace the first.
    EXPECT_EQ(Camera::Main(), cam);
    other->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), cam);
    cam->GetGameObject()->SetActive(false);
    // By now the tagged camera is disabled and the other one inactive, so none is left to choose.
    EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(CameraTest, AllCamerasAreOrderedByDepth) {
    Camera* front = GameObject::Create("Front")->AddComponent<Camera>();
    Camera* back = GameObject::Create("Back")->AddComponent<Camera>();
    front->depth = 5;
    back->depth = -1;
    auto all = Camera::AllCameras();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0], back);
    // Its depth is never set, so the default has to lie between -1 and 5. The creation order was
    // cam, front, back, which shows that depth decides.
    EXPECT_EQ(all[1], cam);
    EXPECT_EQ(all[2], front);
}

}  // namespace
}  // namespace engine
