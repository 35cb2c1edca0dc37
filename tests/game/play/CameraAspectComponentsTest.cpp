// CameraAspectComponents and ReEnableComponent: letterbox viewports, degenerate sizes, the
// component's self-removal, and components kept enabled.
#include "game/play/CameraAspectComponents.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/testing/Harness.h"
#include "game/play/ReEnableComponent.h"

namespace {

TEST(CameraAspectComponentsTest, ViewportKeepsTheDesignRatioCentred) {
    struct Case {
        float screenH, screenW;
        engine::Rect want;
    } cases[] = {
        {720, 1280, {0.34f, 0, 0.32f, 1}},  // wide screen: pillarbox, s / d = 0.3169
        {1136, 640, {0, 0, 1, 1}},          // the design itself
        {2000, 640, {0, 0.22f, 1, 0.57f}},  // taller than the design: letterbox, d / s = 0.568
        {0, 1280, {0, 0, 1, 1}},            // no size yet: full viewport, no division by zero
    };
    for (const Case& c : cases) {
        engine::Rect r = CameraAspectComponents::FitViewport(1136, 640, c.screenH, c.screenW);
        EXPECT_NEAR(r.x, c.want.x, 1e-5f) << c.screenH << "x" << c.screenW;
        EXPECT_NEAR(r.y, c.want.y, 1e-5f) << c.screenH << "x" << c.screenW;
        EXPECT_NEAR(r.width, c.want.width, 1e-5f) << c.screenH << "x" << c.screenW;
        EXPECT_NEAR(r.height, c.want.height, 1e-5f) << c.screenH << "x" << c.screenW;
    }
}

TEST(CameraAspectComponentsTest, SetsTheCameraOnceAndRemovesItself) {
    engine::Harness harness;
    engine::GameObject* o = engine::GameObject::Create("Camera");
    auto* camera = o->AddComponent<engine::Camera>();
    o->AddComponent<CameraAspectComponents>();
    harness.Step();
    EXPECT_EQ(o->GetComponent<CameraAspectComponents>(), nullptr);
    EXPECT_NE(camera->rect.width * camera->rect.height, 0.0f);
}

TEST(ReEnableComponentTest, DisabledComponentsAreEnabledAgainEachPhysicsStep) {
    engine::Harness harness;
    engine::GameObject* o = engine::GameObject::Create("Holder");
    auto* camera = o->AddComponent<engine::Camera>();
    o->AddComponent<ReEnableComponent>()->scripts = {camera};
    camera->SetEnabled(false);
    harness.StepSeconds(0.1f);
    EXPECT_TRUE(camera->IsEnabled());
}

}  // namespace
