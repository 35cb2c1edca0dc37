// ui_bench: the UI's layout and draw-list cost. BM_UiLayoutDraw500 lays out 500 widgets (rows of
// images, texts and buttons in layout groups, the kind of screen the menus build) and records
// them into the draw list, headless. `ui_bench --window` draws a 1280×720 frame of 30 lit
// spheres with that UI over it in the (offscreen) window and prints the median and 99th
// percentile of the wall time per frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DesktopApp.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;
using ui::DefaultControls;

constexpr int kRows = 50, kPerRow = 10;  // 500 widgets

// A panel of 50 rows of 10 widgets: an image, a text and a button in turn. Returns the panel,
// whose size a caller changes to make the whole tree lay out again.
ui::RectTransform* BuildWidgets() {
    GameObject* canvas = DefaultControls::CreateCanvas("BenchCanvas");
    GameObject* panel = DefaultControls::CreatePanel(canvas->GetTransform(), "Panel");
    panel->GetComponent<ui::Image>()->SetColor(Color(0.08f, 0.09f, 0.11f, 0.6f));
    auto* column = panel->AddComponent<ui::VerticalLayoutGroup>();
    column->SetSpacing(2);
    for (int r = 0; r < kRows; ++r) {
        GameObject* row =
            GameObject::Create<ui::RectTransform>("Row" + std::to_string(r), panel->GetTransform());
        auto* line = row->AddComponent<ui::HorizontalLayoutGroup>();
        line->SetSpacing(4);
        for (int i = 0; i < kPerRow; ++i) {
            const std::string name = "W" + std::to_string(r * kPerRow + i);
            GameObject* w = nullptr;
            switch (i % 3) {
                case 0:
                    w = DefaultControls::CreateImage(row->GetTransform(), name, {40, 16});
                    w->GetComponent<ui::Image>()->SetColor(Color(0.3f, 0.6f, 0.9f, 1));
                    break;
                case 1:
                    w = DefaultControls::CreateText(row->GetTransform(), name,
                                                    "Row " + std::to_string(r), 14, {80, 16});
                    break;
                default:
                    w = DefaultControls::CreateButton(row->GetTransform(), name, "OK", {60, 16});
                    break;
            }
            w->AddComponent<ui::LayoutElement>()->SetPreferredHeight(16);
        }
    }
    return panel->GetTransformAs<ui::RectTransform>();
}

void BM_UiLayoutDraw500(benchmark::State& state) {
    Harness harness;
    ui::UiSystem::EnsureInitialised();
    ui::RectTransform* panel = BuildWidgets();
    harness.Step();
    bool wide = false;
    const long passesBefore = ui::UiSystem::LayoutPassCount();
    for (auto _ : state) {
        // A new size dirties every row: the whole tree is laid out again (once: what the input
        // step lays out, the draw data finds unchanged), then recorded.
        wide = !wide;
        panel->SetSizeDelta({wide ? -20.0f : -40.0f, 0});
        ui::UiSystem::UpdateLayout();
        benchmark::DoNotOptimize(ui::UiSystem::BuildDrawData());
    }
    state.counters["vertices"] = ui::UiSystem::LastVertexCount();
    // Layout passes per iteration: 1 when every iteration lays the tree out once.
    state.counters["layouts"] =
        double(ui::UiSystem::LayoutPassCount() - passesBefore) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * kRows * kPerRow);
}
BENCHMARK(BM_UiLayoutDraw500)->Unit(benchmark::kMicrosecond);

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    size_t i = std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5));
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(i), v.end());
    return v[i];
}

// 30 lit spheres in three rows before the camera, under one directional light.
void BuildSpheres() {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    auto* camera = camGo->AddComponent<Camera>();
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color(0.35f, 0.36f, 0.4f);
    camera->fieldOfView = 60;
    GameObject* lightGo = GameObject::Create("Light");
    lightGo->AddComponent<Light>();
    lightGo->GetTransform()->SetRotation(Quaternion::Euler(50, -30, 0));
    auto sphere = Mesh::Sphere();
    for (int k = 0; k < 30; ++k) {
        auto mat = std::make_shared<Material>("Sphere" + std::to_string(k));
        mat->color = Color(0.9f, 0.2f + 0.02f * float(k), 0.2f);
        GameObject* go = CreateMeshObject("Sphere", sphere, mat);
        go->GetTransform()->SetPosition(
            {-4.5f + float(k % 10), -1.5f + 1.5f * float(k / 10), 10.0f});
        go->GetTransform()->SetLocalScale({0.8f, 0.8f, 0.8f});
    }
}

int RunWindow() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    setenv("GALLIUM_DRIVER", "llvmpipe", 0);
    constexpr float kFrameSeconds = 1.0f / 60.0f;
    Harness harness(Harness::Options{kFrameSeconds, 12345, true});
    Audio::Initialize(AudioBackend::Null);
    DesktopApp desktop(DesktopAppOptions{});
    std::string why;
    if (!desktop.Initialize(&why)) {
        std::fprintf(stderr, "ui_bench: %s\n", why.c_str());
        return 1;
    }
    BuildSpheres();
    BuildWidgets();
    std::vector<double> frameMs;
    for (int i = 0; i < 620; ++i) {
        auto start = std::chrono::steady_clock::now();
        Frame::Run(kFrameSeconds);
        if (Window* w = Window::Current()) w->SwapBuffers();
        auto end = std::chrono::steady_clock::now();
        if (i >= 20) frameMs.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::printf("frames=%zu widgets=%d spheres=30 size=1280x720\n", frameMs.size(),
                kRows * kPerRow);
    std::printf("frame_median_ms=%.2f frame_p99_ms=%.2f\n", Percentile(frameMs, 0.5),
                Percentile(frameMs, 0.99));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--window") == 0) return RunWindow();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
