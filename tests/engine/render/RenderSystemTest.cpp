// The render step with the null backend: what gets drawn, culled and captured.
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>
#include <imgui/imgui.h>

#include <filesystem>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/Harness.h"

namespace engine {
namespace {

// Records every call so tests can check what the render step asked for.
class RecordingBackend : public NullRenderBackend {
public:
    // The log sits behind a shared pointer because the backend itself is handed over to
    // RenderSystem; the fixture keeps its own reference. An msaa of -1 means no frame has begun
    // yet.
    struct Log {
        std::vector<std::string> calls;
        std::vector<MeshDraw> draws;
        std::vector<CameraPass> passes;
        std::vector<Lighting> lighting;
        int msaa = -1;
    };
    explicit RecordingBackend(std::shared_ptr<Log> l) : log(std::move(l)) {}
    // Each forwarding override records first and then calls the null backend, whose counters, such
    // as LastFrameDrawCalls, the tests read as well.
    void BeginFrame(int w, int h, int msaa) override {
        log->msaa = msaa;
        log->calls.push_back("frame");
        NullRenderBackend::BeginFrame(w, h, msaa);
    }
    void BeginCamera(const CameraPass& p, const Lighting& l) override {
        log->passes.push_back(p);
        log->lighting.push_back(l);
        log->calls.push_back("camera");
        NullRenderBackend::BeginCamera(p, l);
    }
    void DrawMesh(const MeshDraw& d) override {
        log->draws.push_back(d);
        log->calls.push_back("mesh");
        NullRenderBackend::DrawMesh(d);
    }
    // PrepareUi gets its own entry so that a test can see it happen after the meshes and before
    // the UI is drawn.
    void PrepareUi() override { log->calls.push_back("prepare-ui"); }
    void DrawUi(ImDrawData* d) override {
        log->calls.push_back("ui");
        NullRenderBackend::DrawUi(d);
    }
    void EndFrame() override {
        log->calls.push_back("end");
        NullRenderBackend::EndFrame();
    }
    std::shared_ptr<Log> log;
};

// Installs a recording backend and one camera at the default pose, then lets tests add boxes and
// step frames. Expected draw counts come from boxes in view multiplied by cameras.
class RenderSystemTest : public testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        log = std::make_shared<RecordingBackend::Log>();
        auto b = std::make_unique<RecordingBackend>(log);
        // The raw pointer has to be taken before the move, since b is empty afterwards. It stays
        // usable only while RenderSystem holds the backend.
        backend = b.get();
        RenderSystem::SetBackend(std::move(b));
        GameObject* camGo = GameObject::Create("Camera");
        cam = camGo->AddComponent<Camera>();
        material = std::make_shared<Material>();
    }
    // The backend is set through a static call, so it is taken out here before the next test. The
    // harness is still alive at this point, because members are destroyed after TearDown.
    void TearDown() override { RenderSystem::SetBackend(nullptr); }
    // All boxes share the fixture's mesh and material, yet the draw counts expect one call per
    // box: equal meshes are not merged.
    GameObject* Box(Vector3 at) {
        GameObject* go = CreateMeshObject("Box", Mesh::Cube(), material);
        go->GetTransform()->SetPosition(at);
        return go;
    }

    Harness harness;
    std::shared_ptr<RecordingBackend::Log> log;
    RecordingBackend* backend = nullptr;
    Camera* cam = nullptr;
    std::shared_ptr<Material> material;
};

TEST_F(RenderSystemTest, CountsOneDrawPerVisibleRendererPerCamera) {
    // Of the five boxes, two count: the others are left out by a disabled renderer, by lying
    // behind the camera and by an inactive object.
    Box({0, 0, 5});
    Box({1, 0, 5});
    GameObject* off = Box({-1, 0, 5});
    off->GetComponent<MeshRenderer>()->SetEnabled(false);
    Box({0, 0, -5});  // behind the camera
    GameObject* hidden = Box({0, 1, 5});
    hidden->SetActive(false);
    harness.Step();
    EXPECT_EQ(backend->LastFrameDrawCalls(), 2);
    EXPECT_EQ(RenderSystem::LastFrameStats().meshDraws, 2);

    GameObject* second = GameObject::Create("Second");
    second->AddComponent<Camera>();
    // The second camera has the same default pose, so both see the same two boxes and the frame
    // makes 2 x 2 = 4 draws.
    harness.Step();
    EXPECT_EQ(backend->LastFrameDrawCalls(), 4);
    EXPECT_EQ(RenderSystem::LastFrameStats().cameras, 2);
    EXPECT_EQ(backend->Frames(), 2);
}

TEST_F(RenderSystemTest, CamerasDrawByDepthThenTheUi) {
    GameObject* overlay = GameObject::Create("Overlay");
    Camera* top = overlay->AddComponent<Camera>();
    top->depth = 10;
    top->clearFlags = CameraClearFlags::Depth;
    cam->depth = 1;
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::red();
    Box({0, 0, 5});
    // Where engine/ui's Render hook sits, between the 3D and the end of the frame.
    ImDrawData data;
    // The hook captures data by reference, so data must outlive the step below. Order 100 places
    // it after the cameras but before the frame closes, as the expected call list shows.
    Frame::AddHook(
        FramePhase::Render, [&] { RenderSystem::DrawUi(&data); }, 100);
    harness.Step();
    std::vector<std::string> expected = {"frame", "camera",     "mesh", "camera",
                                         "mesh",  "prepare-ui", "ui",   "end"};
    EXPECT_EQ(log->calls, expected);
    // The fixture's camera has depth 1 and comes first with its red background; the overlay at
    // depth 10 follows and clears depth only.
    ASSERT_EQ(log->passes.size(), 2u);
    EXPECT_EQ(log->passes[0].clearColor, Color::red());
    EXPECT_EQ(log->passes[1].clearFlags, CameraClearFlags::Depth);
}

TEST_F(RenderSystemTest, UiOutsideTheOpenFrameIsIgnored) {
    ImDrawData data;
    // No frame has begun at this first call, and the hook below runs after the frame has ended.
    // Both calls must be dropped without reaching the backend.
    RenderSystem::DrawUi(&data);
    Frame::AddHook(FramePhase::EndOfFrame, [&] { RenderSystem::DrawUi(&data); });
    harness.Step();
    EXPECT_EQ(backend->UiPasses(), 0);
    EXPECT_EQ(RenderSystem::LastFrameStats().uiDrawLists, 0);
}

TEST_F(RenderSystemTest, CullingMaskSkipsOtherLayers) {
    GameObject* box = Box({0, 0, 5});
    box->SetLayer(5);
    // Bit n of the mask stands for layer n: ~(1 << 5) clears the box's bit and keeps the rest,
    // while -1 has every bit set.
    cam->cullingMask = ~(1 << 5);
    harness.Step();
    EXPECT_EQ(backend->LastFrameDrawCalls(), 0);
    cam->cullingMask = -1;
    harness.Step();
    EXPECT_EQ(backend->LastFrameDrawCalls(), 1);
}

TEST_F(RenderSystemTest, WithoutACameraTheScreenIsClearedToBlack) {
    cam->SetEnabled(false);
    Box({0, 0, 5});
    harness.Step();
    // One pass still reaches the backend at full screen size, so an old picture does not stay up
    // when no camera is enabled.
    ASSERT_EQ(log->passes.size(), 1u);
    EXPECT_EQ(log->passes[0].clearColor, Color::black());
    EXPECT_EQ(log->passes[0].width, 1280);
    EXPECT_EQ(backend->LastFrameDrawCalls(), 0);
}

TEST_F(RenderSystemTest, LightsAndQualityReachTheBackend) {
    GameObject* sun = GameObject::Create("Sun");
    sun->GetTransform()->SetEulerAngles({90, 0, 0});  // shining straight down
    Light* light = sun->AddComponent<Light>();
    light->color = Color(1, 0.5f, 0.5f);
    light->intensity = 2;
    GameObject::Create("Spot")->AddComponent<Light>()->type = LightType::Point;
    // Five is not a supported sample count and is rounded down, which is why the backend is asked
    // for 4.
    QualitySettings::SetAntiAliasing(5);
    harness.Step();
    EXPECT_EQ(log->msaa, 4);
    ASSERT_EQ(log->lighting.size(), 1u);
    ASSERT_EQ(log->lighting[0].lights.size(), 1u) << "point lights are not drawn";
    EXPECT_NEAR(Vector3::Distance(log->lighting[0].lights[0].direction, Vector3::down()), 0, 1e-5f);
    // Intensity is multiplied into all four channels: (1, 0.5, 0.5, 1) x 2 = (2, 1, 1, 2), alpha
    // included.
    EXPECT_EQ(log->lighting[0].lights[0].color, Color(2, 1, 1, 2));
}

TEST_F(RenderSystemTest, RenderingSurvivesAnEngineReset) {
    // The reset takes away the camera made in SetUp, so cam must not be used after it and a new
    // camera is needed. The backend stays installed: a single draw shows that the new camera
    // renders and the old one does not.
    Runtime::Reset();
    GameObject::Create("Cam")->AddComponent<Camera>();
    Box({0, 0, 5});
    harness.Step();
    EXPECT_EQ(backend->LastFrameDrawCalls(), 1);
}

TEST_F(RenderSystemTest, ScreenshotIsWrittenAfterTheFrameIsDrawn) {
    std::string path = harness.TempRoot() + "/shot.png";
    // The request is only noted here; the file appears once a frame has been drawn, so a caller
    // cannot read it straight after the call.
    ScreenCapture::CaptureScreenshot(path);
    EXPECT_FALSE(std::filesystem::exists(path));
    harness.Step();
    ASSERT_TRUE(std::filesystem::exists(path));
    auto tex = Texture2D::LoadFromFile(path);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->Width(), 1280);
    EXPECT_EQ(tex->Height(), 720);
    // Unlike the file version, this returns a texture at once, taken from the frame already drawn.
    auto last = ScreenCapture::CaptureScreenshotAsTexture();
    EXPECT_EQ(last->Width(), 1280);
}

TEST(QualitySettings, ValuesAreClampedToWhatTheBackendsSupport) {
    Harness h;
    struct Case {
        int asked, samples;
    } cases[] = {{0, 0}, {1, 0}, {2, 2}, {3, 2}, {4, 4}, {7, 4}, {8, 8}, {16, 8}, {-3, 0}};
    for (auto c : cases) {
        QualitySettings::SetAntiAliasing(c.asked);
        EXPECT_EQ(QualitySettings::AntiAliasing(), c.samples) << c.asked;
    }
    QualitySettings::SetPixelLightCount(20);
    EXPECT_EQ(QualitySettings::PixelLightCount(), 8);
    QualitySettings::SetVSyncCount(-1);
    EXPECT_EQ(QualitySettings::VSyncCount(), 0);
    int changes = 0;
    // Registered after the setters above so that just the shadow change is counted. The listener
    // captures a local by reference, so it must be removed before the test returns.
    int id = QualitySettings::AddChangedListener([&] { ++changes; });
    QualitySettings::SetShadows(ShadowQuality::Disable);
    EXPECT_EQ(changes, 1);
    QualitySettings::RemoveChangedListener(id);
}

}  // namespace
}  // namespace engine
