// GameBoot: what the game's first scene holds in the editor: every scene registered, and the
// persistent start-up objects (audio manager, start-up controller) with their editor data.
// Shared by the executable and its in-process tests.
#pragma once

#include <memory>
#include <string>

#include "content/online/OnlineStartup.h"
#include "content/playlists/PlaylistFeature.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/play/AudioManager.h"
#include "game/play/GameController.h"
#include "game/play/GameProfileData.h"
#include "game/play/GameUI.h"
#include "game/play/Materials.h"
#include "game/play/SoundTable.h"
#include "game/results/RankCalculator.h"
#include "game/startup/GlobalController.h"
#include "game/startup/PropertiesFile.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskDefinitionCollection.h"
#include "game/tasks/TaskTypeManager.h"
#include "menus/missions/Mission.h"
#include "menus/title/RankTable.h"
#include "scenes/PlayScene.h"
#include "scenes/customtasks/CustomTaskWindows.h"
#include "scenes/hud/HudBuilder.h"
#include "scenes/legacy/LegacyModes.h"
#include "scenes/result/ResultScene.h"
#include "scenes/skins/CoinCatalogue.h"
#include "scenes/weapons/WeaponModels.h"
#include "scenes/targets/TargetTemplates.h"
#include "scenes/title/TitleScene.h"

namespace app {

// "Play" as it is built now does not add the HUD itself; building it once the scene is loaded
// gives the same scene (a second build on one scene does nothing).
inline void EnsurePlayHud() {
    static int hookId = 0;
    if (hookId) engine::SceneManager::RemoveHook(hookId);  // one hook, however often called
    hookId = engine::SceneManager::AddSceneLoaded([](const engine::Scene&) {
        if (GameUI* ui = GameUI::instance.Get()) scenes::BuildHud(ui->GetGameObject());
    });
}

inline void RegisterAllScenes() {
    scenes::RegisterTargetTemplates();
    scenes::RegisterLegacyModes();
    scenes::RegisterPlayScenes();
    scenes::RegisterResultScene();  // after "Play", whose placeholder "Result" it replaces
    scenes::RegisterCustomTasks();  // before the start-up objects load the catalogue
    RegisterTitleScene();
    EnsurePlayHud();
}

// Weapon skins of this build: one per weapon item of the coin store.
inline void AddWeaponProfiles(GlobalController& g) {
    g.weaponProfiles = scenes::SingleFireWeaponProfiles();
    g.fullAutoWeaponProfiles = scenes::FullAutoWeaponProfiles();
}

// The persistent objects, wired with the shipped assets; start-up runs as they wake. Returns
// the start-up controller (the live one when it already exists).
inline GlobalController* CreateStartupObjects() {
    SoundTable::LoadFromAssets().CreateAudioManager();

    engine::GameObject* object = engine::GameObject::Create("GlobalController");
    object->SetActive(false);
    auto* g = object->AddComponent<GlobalController>();
    g->taskDefinitions = TaskDefinitionCollection::LoadFromAssets();
    g->properties = PropertiesFile::LoadDefaults();
    g->profileData = GameProfileData::LoadFromAssets();
    g->materials = Materials::LoadFromAssets();
    if (RankTable::LoadFromAssets()) {
        g->rankData = RankCalculator::rankData;
        g->unrankedRankData = RankCalculator::unranked;
    }
    g->taskTypeManager = TaskTypeManager::LoadFromAssets();
    AddWeaponProfiles(*g);
    g->targetDefinition = scenes::BuildTargetTemplateDefinition();
    g->features.handOverMissions = [] { Mission::LoadTemplates(); };
    g->features.handOverCoinProducts = [] { scenes::HandOverCoinProducts(); };
    OnlineStartup::Install(*g);
    PlaylistFeature::Install(*g);
    object->SetActive(true);
    return GlobalController::instance.Get();
}

// Starts a ranked task the way the training screen does: the task is handed to the run, then
// "Play" is loaded. Null (nothing loaded) when no ranked task has that id.
inline std::shared_ptr<TaskBase> StartRankedTask(const std::string& taskId, bool immediate) {
    std::shared_ptr<TaskBase> task = GameList::GetRankedTask(taskId);
    if (!task) return nullptr;
    GameController::SetGameInfo(task, std::nullopt, false);
    if (immediate)
        engine::SceneManager::LoadSceneImmediate("Play");
    else
        engine::SceneManager::LoadScene("Play");
    return task;
}

// The first ranked flicking task's id; empty when the catalogue has none.
inline std::string FirstFlickingTaskId() {
    for (const auto& t : GameList::GetRankedTasks())
        if (t->Genre() == TaskGenre::Flicking) return t->TaskId();
    return {};
}

}  // namespace app
