// Fuzzes the replay file reader: the bytes are stored as a replay and played back through the
// game's replay components (game state, camera, targets and HP bars from their templates) in a
// small scene. A file either fails to start with an error or plays without crashing; a long
// one is stopped after a bounded number of frames.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/replay/ReplayManager.h"
#include "engine/replay/ReplayObject.h"
#include "engine/replay/ReplayTarget.h"
#include "engine/replay/ReplayTransform.h"
#include "engine/testing/Harness.h"
#include "game/results/RecordableGameState.h"
#include "game/results/ReplayGameState.h"
#include "game/results/Replays.h"
#include "game/targets/TargetManager.h"
#include "scenes/targets/TargetTemplates.h"

namespace {

engine::Harness& Engine() {
    // Its own temporary data folder, removed at exit.
    static engine::Harness harness(engine::Harness::Options{1.0f / 30.0f, 1, true});
    static bool ready = [] {
        scenes::RegisterTargetTemplates();
        engine::SceneManager::RegisterScene("FuzzPlay", [] {
            engine::GameObject* camera = engine::GameObject::Create("CameraContainer");
            camera->AddComponent<engine::ReplayObject>();
            camera->AddComponent<engine::ReplayTransform>();
            engine::GameObject* controller = engine::GameObject::Create("GameController");
            auto* state = controller->AddComponent<RecordableGameState>();
            controller->AddComponent<engine::ReplayObject>();
            controller->AddComponent<ReplayGameState>()->gameState = state;
        });
        return true;
    }();
    (void)ready;
    return harness;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::Harness& harness = Engine();
    engine::SceneManager::LoadSceneImmediate("FuzzPlay");
    ReplayMetadata replay("replay-1700000000-Reflex-100-5000");
    Replays::CreateFolder();
    engine::Files::WriteAllBytes(*Replays::GetFileOfReplay(replay), {data, size});
    auto scene = engine::ReplayScene::FromActiveScene();
    for (const engine::Prefab& prefab : TargetManager::AllTemplates())
        scene->RegisterPrefab(prefab.name, prefab);
    engine::ReplayHandle handle;
    try {
        handle =
            engine::ReplayManager::BeginPlayback(Replays::GetPlaybackFileTarget(replay), scene);
    } catch (const std::exception&) {
        return 0;  // refused whole: nothing started
    }
    bool ended = false;
    engine::ReplayManager::AddPlaybackEndListener(handle, [&ended] { ended = true; });
    for (int i = 0; i < 600 && !ended; ++i) harness.Step(1.0f);
    if (!ended && !engine::ReplayManager::StopPlayback(handle)) std::abort();
    engine::ReplayManager::ReleaseUnusedResources();
    return 0;
}
