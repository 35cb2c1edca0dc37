// The full-screen blur: which effect a frame uses, and (OpenGL, offscreen) that it softens the
// 3D image under the UI with its amount and leaves the image sharp at 0.
#include "engine/render/BlurEffect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

// Checks the blur at two levels: on the null backend, that the frame statistics report the largest
// amount among the active effects, and on an OpenGL context, that the picture really gets softer.
// For the latter, EdgesWith sets an amount, renders a frame, reads it back and reduces it to one
// number, so that amounts can be compared. The fixture sets up the window and then the backend
// before a test builds its scene.
TEST(BlurEffectTest, TheStrongestActiveEffectBlursTheFrame) {
    Harness harness;
    RenderSystem::SetBackend(nullptr);  // the null backend, with the render step installed
    GameObject* a = GameObject::Create("A");
    auto* blurA = a->AddComponent<BlurEffect>();
    blurA->SetAmount(0.3f);
    GameObject* b = GameObject::Create("B");
    auto* blurB = b->AddComponent<BlurEffect>();
    blurB->SetAmount(2.0f);
    EXPECT_FLOAT_EQ(blurB->Amount(), 1.0f) << "clamped";
    harness.Step();
    EXPECT_FLOAT_EQ(RenderSystem::LastFrameStats().blurAmount, 1.0f);
    blurB->SetEnabled(false);
    harness.Step();
    EXPECT_FLOAT_EQ(RenderSystem::LastFrameStats().blurAmount, 0.3f);
    a->SetActive(false);
    harness.Step();
    EXPECT_FLOAT_EQ(RenderSystem::LastFrameStats().blurAmount, 0.0f);
    blurA->SetAmount(std::nanf(""));
    EXPECT_FLOAT_EQ(blurA->Amount(), 0.0f);
}

class BlurPassTest : public testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions o;
        o.width = 320;
        o.height = 240;
        o.hidden = true;
        std::string error;
        window = Window::Create(o, &error);
        if (!window) GTEST_SKIP() << "no OpenGL context can be made here: " << error;
        // Created after the window, whose OpenGL context it needs.
        auto backend = GlRenderBackend::Create(&error);
        ASSERT_TRUE(backend) << error;
        RenderSystem::SetBackend(std::move(backend));
    }
    void TearDown() override {
        Runtime::Reset();
        ui::UiSystem::SetPresenter(nullptr);
        // The backend is let go before the window, because its OpenGL objects can only be freed
        // while the context exists.
        RenderSystem::SetBackend(nullptr);
        window.reset();
        Screen::SetSize(1280, 720);
    }
    // Sum of the squared brightness steps between horizontal neighbours: hard edges make it
    // large, a blurred edge spreads its rise over many small steps.
    static double Edges(const Texture2D& t) {
        // One step from 0 to 1 adds 1, but the same rise over four steps of 0.25 adds only 4 ×
        // 0.0625 = 0.25. Red alone is enough, as the scene is black and white.
        double sum = 0;
        for (int y = 0; y < t.Height(); ++y)
            for (int x = 1; x < t.Width(); ++x)
                sum += std::pow(t.GetPixel(x, y).r - t.GetPixel(x - 1, y).r, 2.0);
        return sum;
    }
    double EdgesWith(float amount) {
        blur->SetAmount(amount);
        harness.Step();
        // The size is only a start. ReadLastFrame has to enlarge it to the frame, since an image
        // one pixel wide has no neighbours and would sum to 0.
        Texture2D frame(1, 1);
        EXPECT_TRUE(RenderSystem::Backend().ReadLastFrame(frame));
        return Edges(frame);
    }

    Harness harness;
    std::unique_ptr<Window> window;
    // The test has to set this before it calls EdgesWith.
    BlurEffect* blur = nullptr;
};

TEST_F(BlurPassTest, SoftensTheImageByItsAmount) {
    GameObject* camGo = GameObject::Create("Camera");
    Camera* cam = camGo->AddComponent<Camera>();
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::black();
    blur = camGo->AddComponent<BlurEffect>();
    auto white = std::make_shared<Material>("White");
    white->color = Color::white();
    // Makes the bars bright by themselves, as the scene has no light.
    white->enableEmission = true;
    white->emissionColor = Color::white();
    for (int i = 0; i < 4; ++i) {
        GameObject* bar = CreateMeshObject("Bar", Mesh::Cube(), white);
        // The centres lie at x = -1.5, -0.5, 0.5 and 1.5, which gives several upright edges for
        // the horizontal comparison to find.
        bar->GetTransform()->SetPosition({-1.5f + float(i), 0, 4});
        bar->GetTransform()->SetLocalScale({0.4f, 3, 0.4f});
    }
    const double sharp = EdgesWith(0.0f);
    const double half = EdgesWith(0.5f);
    const double full = EdgesWith(1.0f);
    EXPECT_GT(sharp, 0);
    EXPECT_LT(half, sharp * 0.8);
    EXPECT_LT(full, half);
    // Going back to 0 after a full blur also shows that nothing is carried over from earlier
    // frames.
    EXPECT_NEAR(EdgesWith(0.0f), sharp, sharp * 0.01) << "at 0 nothing is blurred";
}

}  // namespace
}  // namespace engine
