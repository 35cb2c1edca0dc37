// OpenGL backend under SDL's offscreen driver: a lit sphere drawn and read back as a PNG.
#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Window.h"
#include "engine/render/BlurEffect.h"
#include "engine/render/GlRenderBackend.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/ScreenCapture.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

class GlScreenshotTest : public testing::Test {
protected:
    void SetUp() override {
        // Under Xvfb (DISPLAY set by xvfb-run) the x11 driver is used instead.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions o;
        o.width = 320;
        o.height = 240;
        o.hidden = true;
        std::string error;
        window = Window::Create(o, &error);
        if (!window) GTEST_SKIP() << "no OpenGL context can be made here: " << error;
        auto backend = GlRenderBackend::Create(&error);
        ASSERT_TRUE(backend) << error;
        RenderSystem::SetBackend(std::move(backend));
        ASSERT_EQ(Screen::Width(), 320);
        ASSERT_EQ(Screen::Height(), 240);
    }
    void TearDown() override {
        Runtime::Reset();
        ui::UiSystem::SetPresenter(nullptr);
        RenderSystem::SetBackend(nullptr);
        window.reset();
        Screen::SetSize(1280, 720);
    }

    // Camera at the origin looking along +z at a sphere 3 units ahead, lit from behind the
    // camera: the sphere's centre faces the light head on.
    void BuildScene(Color background, Color albedo) {
        GameObject* camGo = GameObject::Create("Camera");
        camGo->SetTag("MainCamera");
        Camera* cam = camGo->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        cam->backgroundColor = background;
        cam->fieldOfView = 60;

        GameObject* lightGo = GameObject::Create("Light");
        Light* light = lightGo->AddComponent<Light>();
        light->intensity = 0.6f;
        RenderSettings::SetAmbientLight(Color(0.2f, 0.2f, 0.2f));

        auto mat = std::make_shared<Material>("Sphere");
        mat->color = albedo;
        GameObject* sphere = CreateMeshObject("Sphere", Mesh::Sphere(), mat);
        sphere->GetTransform()->SetPosition({0, 0, 3});
    }

    static void ExpectPixel(const Texture2D& t, int x, int y, int r, int g, int b) {
        const uint8_t* p = &t.RawData()[(size_t(y) * size_t(t.Width()) + size_t(x)) * 4];
        SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
        EXPECT_NEAR(p[0], r, 3);
        EXPECT_NEAR(p[1], g, 3);
        EXPECT_NEAR(p[2], b, 3);
        EXPECT_EQ(p[3], 255);
    }

    Harness harness;
    std::unique_ptr<Window> window;
};

TEST_F(GlScreenshotTest, LitSphereInFrontOfTheCamera) {
    BuildScene(Color(0.1f, 0.2f, 0.6f), Color(1.0f, 0.5f, 0.25f));
    std::string path = harness.TempRoot() + "/sphere.png";
    ScreenCapture::CaptureScreenshot(path);
    harness.Step();
    window->SwapBuffers();
    ASSERT_TRUE(std::filesystem::exists(path));
    std::filesystem::copy_file(path, "/tmp/screenshot-test.png",
                               std::filesystem::copy_options::overwrite_existing);

    auto shot = Texture2D::LoadFromFile(path);
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->Width(), 320);
    ASSERT_EQ(shot->Height(), 240);
    // Albedo × (ambient 0.2 + light 0.6 × cos 0) = (0.8, 0.4, 0.2).
    ExpectPixel(*shot, 160, 120, 204, 102, 51);
    for (auto [x, y] : {std::pair{0, 0}, {319, 0}, {0, 239}, {319, 239}})
        ExpectPixel(*shot, x, y, 26, 51, 153);
    EXPECT_GE(RenderSystem::LastFrameStats().meshDraws, 1);
}

TEST_F(GlScreenshotTest, SphereEdgeIsDarkerThanItsCentreAndAntiAliasingKeepsTheImage) {
    QualitySettings::SetAntiAliasing(4);
    BuildScene(Color::black(), Color::white());
    harness.Step();
    auto shot = ScreenCapture::CaptureScreenshotAsTexture();
    ASSERT_EQ(shot->Width(), 320);
    Color centre = shot->GetPixel(160, 120);
    EXPECT_NEAR(centre.r, 0.8f, 0.02f);
    // The sphere's radius on screen: 0.5 / (3 tan 30°) of the half height, about 34 pixels.
    Color nearEdge = shot->GetPixel(160 + 31, 120);
    EXPECT_GT(nearEdge.r, 0.2f);
    EXPECT_LT(nearEdge.r, centre.r - 0.1f) << "Lambert falls off towards the rim";
    EXPECT_EQ(shot->GetPixel(160 + 45, 120), Color::black());
}

TEST_F(GlScreenshotTest, EmissionAndTextureTiling) {
    BuildScene(Color::black(), Color::white());
    auto* r = GameObject::Find("Sphere")->GetComponent<MeshRenderer>();
    auto mat = r->GetMaterial();
    auto checker = std::make_shared<Texture2D>(2, 2);
    checker->filterMode = FilterMode::Point;
    checker->Fill(Color(0.5f, 0.5f, 0.5f));
    checker->Apply();
    mat->mainTexture = checker;
    mat->enableEmission = true;
    mat->emissionColor = Color(0, 0, 0.5f);
    harness.Step();
    Color c = ScreenCapture::CaptureScreenshotAsTexture()->GetPixel(160, 120);
    EXPECT_NEAR(c.r, 0.4f, 0.02f);
    EXPECT_NEAR(c.b, 0.9f, 0.02f);
}

// A UI element centred on its parent at `offset` (canvas units, y up) with `size`.
GameObject* UiElement(const char* name, Transform* parent, Vector2 offset, Vector2 size) {
    GameObject* go = GameObject::Create<ui::RectTransform>(name, parent);
    auto* rt = go->GetTransformAs<ui::RectTransform>();
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetAnchoredPosition(offset);
    rt->SetSizeDelta(size);
    return go;
}

ui::Text* AddLabel(GameObject* go, const char* text, Color color) {
    auto* t = go->AddComponent<ui::Text>();
    t->SetText(text);
    t->SetFontSize(22);
    t->SetAlignment(ui::TextAnchor::MiddleCenter);
    t->SetColor(color);
    return t;
}

// Counts pixels of the screen rectangle (bottom-left origin) near each of two colours.
std::pair<int, int> CountNear(const Texture2D& t, Rect r, Color a, Color b) {
    auto near = [](Color p, Color c) {
        return std::abs(p.r - c.r) < 0.08f && std::abs(p.g - c.g) < 0.08f &&
               std::abs(p.b - c.b) < 0.08f;
    };
    int na = 0, nb = 0;
    for (int y = int(r.yMin()); y < int(r.yMax()); ++y)
        for (int x = int(r.xMin()); x < int(r.xMax()); ++x) {
            Color p = t.GetPixel(x, y);
            na += near(p, a);
            nb += near(p, b);
        }
    return {na, nb};
}

TEST_F(GlScreenshotTest, UiPanelWithTextAndButtonOverTheScene) {
    BuildScene(Color(0.1f, 0.2f, 0.6f), Color(1.0f, 0.5f, 0.25f));
    ui::UiSystem::SetPresenter([](ImDrawData* data) { RenderSystem::DrawUi(data); });
    const Color panelColor(0.15f, 0.15f, 0.15f), textColor = Color::white();
    const Color buttonColor(0.2f, 0.6f, 0.3f), labelColor = Color::black();

    GameObject* canvasGo = GameObject::Create<ui::RectTransform>("Canvas");
    canvasGo->AddComponent<ui::Canvas>();
    GameObject* panel = UiElement("Panel", canvasGo->GetTransform(), {0, 0}, {220, 130});
    panel->AddComponent<ui::Image>()->SetColor(panelColor);
    GameObject* title = UiElement("Title", panel->GetTransform(), {0, 30}, {200, 36});
    AddLabel(title, "Hello Aim", textColor);
    GameObject* button = UiElement("Button", panel->GetTransform(), {0, -30}, {140, 36});
    auto* buttonImage = button->AddComponent<ui::Image>();
    buttonImage->SetColor(buttonColor);
    button->AddComponent<ui::Button>()->SetTransition(ui::Selectable::Transition::None);
    AddLabel(UiElement("Text", button->GetTransform(), {0, 0}, {140, 36}), "Play", labelColor);

    std::string path = harness.TempRoot() + "/ui.png";
    harness.Step();
    ScreenCapture::CaptureScreenshot(path);
    harness.Step();
    ASSERT_TRUE(std::filesystem::exists(path));
    std::filesystem::copy_file(path, "/tmp/screenshot-test.png",
                               std::filesystem::copy_options::overwrite_existing);
    auto shot = Texture2D::LoadFromFile(path);
    ASSERT_TRUE(shot);
    EXPECT_GE(RenderSystem::LastFrameStats().uiDrawLists, 1);

    // The title's area holds both text-coloured and panel-coloured pixels.
    Rect titleArea = Rect::MinMax(160 - 100, 120 + 30 - 18, 160 + 100, 120 + 30 + 18);
    auto [textPixels, panelPixels] = CountNear(*shot, titleArea, textColor, panelColor);
    EXPECT_GT(textPixels, 30);
    EXPECT_GT(panelPixels, 500);
    Rect buttonArea = Rect::MinMax(160 - 70, 120 - 30 - 18, 160 + 70, 120 - 30 + 18);
    auto [labelPixels, buttonPixels] = CountNear(*shot, buttonArea, labelColor, buttonColor);
    EXPECT_GT(labelPixels, 20);
    EXPECT_GT(buttonPixels, 500);
    // The 3D scene still shows around the panel.
    ExpectPixel(*shot, 5, 5, 26, 51, 153);
}

// What reaches the window, and what is read back, is the same image whether the frame goes
// straight to the window (one resolve) or the long way through the kept offscreen copy, with
// or without anti-aliasing, blurred or not (the blur writes a multisampled frame resolved),
// with the UI drawn over it.
TEST_F(GlScreenshotTest, DirectFramesMatchTheOffscreenPathPixelForPixel) {
    BuildScene(Color(0.1f, 0.2f, 0.6f), Color(1.0f, 0.5f, 0.25f));
    GameObject* second = CreateMeshObject("Cube", Mesh::Cube(), std::make_shared<Material>("Cube"));
    second->GetTransform()->SetPosition({0.6f, 0.3f, 4});
    second->GetTransform()->SetLocalScale({1, 1, 1});
    BlurEffect* blur = GameObject::Find("Camera")->AddComponent<BlurEffect>();
    ui::UiSystem::SetPresenter([](ImDrawData* data) { RenderSystem::DrawUi(data); });
    GameObject* canvasGo = GameObject::Create<ui::RectTransform>("Canvas");
    canvasGo->AddComponent<ui::Canvas>();
    const Color panelColor(0.9f, 0.1f, 0.1f);
    UiElement("Panel", canvasGo->GetTransform(), {-120, 0}, {40, 40})
        ->AddComponent<ui::Image>()
        ->SetColor(panelColor);
    auto windowPixels = [] {
        std::vector<uint8_t> px(size_t(320) * 240 * 4);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 320, 240, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        for (size_t k = 3; k < px.size(); k += 4) px[k] = 255;
        return px;
    };
    struct Case {
        int samples;
        float blur;
        int centreRed;  // the sphere's lit centre: sharp, or softened towards the background
    } cases[] = {{0, 0, 204}, {4, 0, 204}, {0, 1, 0}, {4, 1, 0}, {0, 0.5f, 0}, {4, 0.5f, 0}};
    std::vector<uint8_t> blurred[2];  // fully blurred, per sample count
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "anti-aliasing " << c.samples << ", blur " << c.blur);
        QualitySettings::SetAntiAliasing(c.samples);
        blur->SetAmount(c.blur);
        std::vector<uint8_t> shown[2], read[2];
        for (bool keep : {false, true}) {
            RenderSystem::Backend().KeepFrames(keep);
            harness.Step();
            ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));
            shown[keep] = windowPixels();
            read[keep] = ScreenCapture::CaptureScreenshotAsTexture()->RawData();
        }
        ASSERT_EQ(read[0].size(), read[1].size());
        int worst = 0;
        for (size_t k = 0; k < read[0].size(); ++k) {
            worst = std::max(worst, std::abs(int(read[0][k]) - int(read[1][k])));
            worst = std::max(worst, std::abs(int(shown[0][k]) - int(shown[1][k])));
            worst = std::max(worst, std::abs(int(shown[0][k]) - int(read[0][k])));
        }
        EXPECT_LE(worst, 1) << "resolve rounding only";
        auto pixel = [&](int x, int y) { return &read[0][(size_t(y) * 320 + size_t(x)) * 4]; };
        // The scene is really there: the sphere's lit centre, sharp, or blurred below it.
        if (c.centreRed)
            EXPECT_NEAR(pixel(160, 120)[0], c.centreRed, 3);
        else
            EXPECT_LT(pixel(160, 120)[0], 200);
        EXPECT_GT(pixel(160, 120)[0], 60);
        // The UI is drawn over the frame, blurred or not, and stays sharp.
        EXPECT_NEAR(pixel(40, 120)[0], 230, 3);
        EXPECT_NEAR(pixel(40, 120)[1], 26, 3);
        if (c.blur == 1) blurred[c.samples > 0] = read[0];
    }
    // A multisampled frame blurs to what the same frame without samples does, but for the
    // smoother edges the samples give before the blur.
    int worst = 0;
    for (size_t k = 0; k < blurred[0].size(); ++k)
        worst = std::max(worst, std::abs(int(blurred[0][k]) - int(blurred[1][k])));
    EXPECT_LE(worst, 8);
    RenderSystem::Backend().KeepFrames(false);
}

// A window made larger after it was created: a blurred multisampled frame read back covers
// the new size. The offscreen driver's window buffer keeps its first size, so the resolved
// blur must not live only there (a frame drawn without samples is drawn there and is read
// whole only from a real window).
TEST_F(GlScreenshotTest, ABlurredFrameReadBackCoversAWindowMadeLarger) {
    BuildScene(Color(0.1f, 0.2f, 0.6f), Color(1.0f, 0.5f, 0.25f));
    BlurEffect* blur = GameObject::Find("Camera")->AddComponent<BlurEffect>();
    blur->SetAmount(1);
    window->SetSize(480, 360);
    QualitySettings::SetAntiAliasing(4);
    harness.Step();
    harness.Step();
    auto shot = ScreenCapture::CaptureScreenshotAsTexture();
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->Width(), 480);
    ASSERT_EQ(shot->Height(), 360);
    // The background's blue, at a corner beyond the window's first size.
    const size_t corner = (size_t(350) * 480 + 470) * 4;
    EXPECT_GT(shot->RawData()[corner + 2], 100);
}

}  // namespace
}  // namespace engine
