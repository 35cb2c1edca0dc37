// Test support for the custom-task screens: the real "Title", "Play" and "Result" scenes with
// the custom-task windows, in a temporary profile, and a short run in "Play".
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "content/customtasks/CustomTaskRecords.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/NativeAlert.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiTest.h"
#include "game/play/GameController.h"
#include "game/play/GameUI.h"
#include "game/results/ResultHandOver.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskTypeManager.h"
#include "menus/result/ResultUI.h"
#include "menus/title/TitleUI.h"
#include "menus/training/TrainingUI.h"
#include "scenes/PlayScene.h"
#include "scenes/customtasks/CustomTaskWindows.h"
#include "scenes/result/ResultScene.h"
#include "scenes/targets/TargetTemplates.h"
#include "scenes/title/TitleScene.h"

// Puts the real scenes and custom-task windows on freshly reset static state, then lets a test
// click through the menus and play a run by stepping the harness. SetUp resets, loads the task
// list and task types, and registers the scenes. After it a test can call OpenCustomTab, or
// PlayRun once something has begun loading the play scene. The screens, controllers, task list and
// hooks hold static state that would carry over to the next test, so TearDown resets them again.
class CustomTaskRoadFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameHooks::ResetForTests();
        ResultHandOver::ResetForTests();
        ResultManager::ClearForTests();
        GameController::ResetStaticsForTests();
        TrainingUI::ResetStaticsForTests();
        ResultUI::ResetStaticsForTests();
        scenes::RegisterCustomTasks();
        GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets());
        types = TaskTypeManager::LoadFromAssets();
        // Points at this fixture's own member, so it is valid only while the fixture lives;
        // TearDown sets it back to null.
        TaskTypeManager::instance = &types;
        Properties::instance = std::make_unique<Properties>(PropertiesFile::LoadDefaults());
        Properties::instance->countDown = 1;
        scenes::RegisterTargetTemplates();
        scenes::RegisterPlayScenes();
        scenes::RegisterResultScene();
        TitleUI::firstCanvas = TitleUI::TitleCanvasState::None;
        RegisterTitleScene();
        // Mission progress as the missions see it.
        GameHooks::Get().triggerMissionProgress = [this](MissionType t) { missions.push_back(t); };
    }
    void TearDown() override {
        // Closes the alerts a test left open, trying button 0 first and a plain dismissal second.
        // If neither works the loop stops, as the open count would otherwise never fall and
        // TearDown would hang.
        while (engine::NativeAlert::OpenCount() > 0)
            if (!engine::NativeAlert::Press(0) && !engine::NativeAlert::Dismiss()) break;
        TaskTypeManager::instance = nullptr;
        TrainingUI::ResetStaticsForTests();
        ResultUI::ResetStaticsForTests();
        GameController::ResetStaticsForTests();
        GameList::Clear();
        ResultManager::ClearForTests();
        GameHooks::ResetForTests();
    }

    // Title, then the training screen's custom tab.
    void OpenCustomTab() {
        engine::SceneManager::LoadSceneImmediate("Title");
        harness.Step();
        // A failed ASSERT_ returns from this helper only; the calling test goes on unless it
        // checks for fatal failures.
        ASSERT_TRUE(engine::ui::UiTest::Click("ButtonTraining"));
        ASSERT_TRUE(engine::ui::UiTest::Click("TabCustom"));
        harness.Step();
    }

    // From "Play" being loaded to the result screen: the start tap, then one shot a second.
    void PlayRun(const std::function<void()>& duringRun = {}) {
        ASSERT_TRUE(
            harness.StepUntil([] { return GameController::instance.Get() != nullptr; }, 30));
        int frame = 0;
        bool ended = harness.StepUntil(
            [&] {
                GameUI* ui = GameUI::instance.Get();
                // Frames count only while a GameUI exists, so the first press comes on its 60th
                // frame and the next on its 120th. The button is released in the same frame,
                // making each press a single tap.
                if (ui && ++frame % 60 == 0) {
                    ui->ShootButton(0);
                    ui->ShootButtonUp(0);
                }
                GameController* gc = GameController::instance.Get();
                // The callback runs on each check made while the state is Game, so it must cope
                // with being called many times.
                if (duringRun && gc && gc->CurrentGameState() == GameController::GameState::Game)
                    duringRun();
                return engine::GameObject::FindObjectOfType<ResultUI>() != nullptr;
            },
            80 * 60);
        ASSERT_TRUE(ended) << "the run reached the result screen";
    }

    engine::Harness harness;
    TaskTypeManager types;
    std::vector<MissionType> missions;
};
