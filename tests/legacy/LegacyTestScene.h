// Shared set-up of the legacy tests: a headless harness, the catalogue with the legacy
// definitions, and the play counters and pool of a legacy test scene.
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "game/play/GameController.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskDefinitionCollection.h"
#include "legacy/TargetPool.h"
#include "scenes/legacy/LegacyModes.h"
#include "scenes/legacy/LegacyTargetTemplates.h"

namespace legacy_test {

inline const std::string kAssets = std::string(AIM_SOURCE_DIR) + "/assets";
constexpr float kFrame = 1.0f / 100.0f;

// Counters and pool without a mode: targets are spawned by the test itself.
struct Counters {
    GameController* gc = nullptr;
    TargetPool* pool = nullptr;
    Counters() {
        engine::GameObject* counters = engine::GameObject::Create("GameController");
        counters->SetActive(false);
        gc = counters->AddComponent<GameController>();
        pool = engine::GameObject::Create("TargetPool")->AddComponent<TargetPool>();
    }
};

class LegacyScene : public ::testing::Test {
protected:
    LegacyScene() : harness(engine::Harness::Options{kFrame, 4242, true}) {
        scenes::RegisterLegacyModes();
        GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets(kAssets));
    }
    ~LegacyScene() override {
        GameList::Clear();
        GameList::GetLegacyTaskParameters = nullptr;
        TaskDefinitionCollection::LoadLegacyTasks = nullptr;
        GameController::customTask.reset();
    }
    engine::Harness harness;
};

}  // namespace legacy_test
