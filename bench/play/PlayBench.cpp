// play_bench: each ranked task played headless for a simulated minute at 1,200 frames per
// second by a scripted aimer; prints the median and 99th percentile of the frame time.
// With --window, one flicking task in the window instead (PlayWindowBench.cpp); with --record,
// every task with and without replay recording (PlayRecordBench.cpp); with --legacy, the
// legacy modes (PlayLegacyBench.cpp).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/Scene.h"
#include "engine/input/InputInjector.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/Harness.h"
#include "game/play/GameController.h"
#include "game/play/GameUI.h"
#include "game/play/MainCamera.h"
#include "game/results/ResultManager.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "game/targets/TargetBase.h"
#include "game/targets/TargetManager.h"
#include "game/tasks/GameList.h"
#include "scenes/PlayScene.h"
#include "scenes/targets/TargetTemplates.h"
#include "bench/play/PlayBenchRun.h"

namespace {

constexpr float kFrameSeconds = kPlayBenchFrameSeconds;
constexpr int kFramesPerShot = 300;  // four shots a second

// Aims at the first live target and taps a shoot button every kFramesPerShot frames.
void Aim(int frame) {
    if (frame % kFramesPerShot != 0) return;
    MainCamera* cam = MainCamera::instance.Get();
    GameUI* ui = GameUI::instance.Get();
    if (!cam || !ui) return;
    auto targets = TargetManager::ActiveTargets();
    if (!targets.empty()) {
        engine::Vector3 eye = cam->GetTransform()->Position();
        cam->container->SetRotation(
            engine::Quaternion::LookRotation(targets.front()->GetTransform()->Position() - eye));
    }
    ui->ShootButton(0);
    ui->ShootButtonUp(0);
}

}  // namespace

double PlayBenchPercentile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    size_t i = std::min(v.size() - 1, size_t(q * double(v.size() - 1) + 0.5));
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(i), v.end());
    return v[i];
}

std::vector<double> PlayBenchRun(engine::Harness& harness, const std::shared_ptr<TaskBase>& task) {
    ResultManager::ClearForTests();
    GameController::SetGameInfo(task, std::nullopt, false);
    engine::SceneManager::LoadSceneImmediate("Play");
    harness.Step();
    GameUI::instance->ShootButton(0);  // start overlay
    GameUI::instance->ShootButtonUp(0);
    harness.Step();

    std::vector<double> frameUs;
    frameUs.reserve(60 * 1200 + 16);
    for (int frame = 1; GameController::instance && frame <= 61 * 1200; ++frame) {
        if (GameController::instance->CurrentGameState() != GameController::GameState::Game)
            break;
        auto start = std::chrono::steady_clock::now();
        Aim(frame);
        engine::Frame::Run(kFrameSeconds);
        auto end = std::chrono::steady_clock::now();
        frameUs.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    harness.Step();
    return frameUs;
}

int RunWindowBench();
int RunRecordBench();
int RunLegacyBench();

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--window") == 0) return RunWindowBench();
    if (argc > 1 && std::strcmp(argv[1], "--record") == 0) return RunRecordBench();
    if (argc > 1 && std::strcmp(argv[1], "--legacy") == 0) return RunLegacyBench();
    if (argc > 1) {
        std::fprintf(stderr, "usage: play_bench [--window | --record | --legacy]\n");
        return 2;
    }
    engine::Harness harness(engine::Harness::Options{kFrameSeconds, 12345, true});
    // Played as on a phone: touches and on-screen buttons, no hovering mouse pointer.
    engine::InputInjector::SetMousePresent(false);
    GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets());
    Properties::instance = std::make_unique<Properties>(PropertiesFile::LoadDefaults());
    Properties::instance->countDown = 0;
    scenes::RegisterTargetTemplates();
    scenes::RegisterPlayScenes();

    for (const auto& task : GameList::GetRankedTasks()) {
        std::vector<double> frameUs = PlayBenchRun(harness, task);
        std::printf("task=%s median_us=%.2f p99_us=%.2f\n", task->TaskId().c_str(),
                    PlayBenchPercentile(frameUs, 0.5), PlayBenchPercentile(frameUs, 0.99));
    }
    return 0;
}
