// Test support for the online task windows: the real "Title", "Play" and "Result" scenes, the
// stand-in server on a free port, and players with a data folder (device id, online cache,
// custom and downloaded tasks) of their own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/customtasks/CustomTaskRecords.h"
#include "content/online/LoginManager.h"
#include "content/online/OnlineCacheManager.h"
#include "content/online/OnlineFeatureSearch.h"
#include "content/online/OnlineFeatureUpload.h"
#include "content/online/OnlineStartup.h"
#include "content/online/TaskListControllerOnlineLocal.h"
#include "content/online/TaskListControllerOnlineSearch.h"
#include "content/online/TaskListControllerOnlineUploaded.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/net/BackendClient.h"
#include "engine/net/Http.h"
#include "engine/platform/NativeAlert.h"
#include "engine/testing/RealTimeSteps.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/UiTest.h"
#include "game/play/GameUI.h"
#include "menus/widgets/SelectorListTask.h"
#include "server/UgcServer.h"
#include "tests/content/customtasks/CustomTaskRoadFixture.h"
#include "tests/content/online/OnlineTestSupport.h"

class OnlineTaskWindowsFixture : public CustomTaskRoadFixture {
protected:
    void SetUp() override {
        CustomTaskRoadFixture::SetUp();
        engine::KeyValueStore::ResetForTests();
        OnlineFeatureSearch::ResetForTests();
        server = online_test::StartLocalServer(harness.TempRoot() + "/server");
        ASSERT_TRUE(server);
        GameList::LoadOnlineOfficialTasks = &OnlineStartup::LoadDownloadedTasks;
    }
    void TearDown() override {
        engine::Http::CancelAll();
        if (server) server->Stop();
        GameList::LoadOnlineOfficialTasks = nullptr;
        online_test::ForgetOnlineSession();
        engine::KeyValueStore::ResetForTests();
        CustomTaskRoadFixture::TearDown();
    }

    bool StepUntil(const std::function<bool()>& condition, double seconds = 20) {
        return engine::StepUntilRealTime(harness, condition, seconds);
    }

    // A new process of the game for `profile`: its own folder, nothing signed in, the
    // catalogue and online cache read from its files, then the title screen.
    void Become(const std::string& profile) {
        engine::Http::CancelAll();
        online_test::ForgetOnlineSession();
        ResultManager::ClearForTests();
        TrainingUI::ResetStaticsForTests();
        const std::string folder = harness.TempRoot() + "/" + profile;
        engine::Files::CreateDirectories(folder);
        engine::AppPaths::SetPersistentDataPath(folder);
        OnlineCacheManager::Initialize();
        GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets());
        engine::SceneManager::LoadSceneImmediate("Title");
        harness.Step();
    }

    // The training screen's online tab, signed in and its first search shown.
    void OpenOnlineTab() {
        ASSERT_TRUE(engine::ui::UiTest::Click("ButtonTraining"));
        ASSERT_TRUE(engine::ui::UiTest::Click("TabOnline"));
        ASSERT_TRUE(StepUntil([] { return LoginManager::HasAccountInfo(); }));
        WaitForSearch();
    }

    // Until the search window's page is shown (its searcher has an answer and the searching
    // overlay has gone).
    void WaitForSearch() {
        ASSERT_TRUE(StepUntil([] {
            auto it = OnlineFeatureSearch::Searchers().find("TaskSearch");
            return it != OnlineFeatureSearch::Searchers().end() && it->second->HasSearchResult;
        }));
        harness.StepSeconds(0.6f);
    }

    // A custom task of this player, on the device.
    std::shared_ptr<TaskOfficialCustom> MakeCustomTask(const std::string& name,
                                                       const std::string& description) {
        auto record = CustomTaskRecords::Create(name, description, online_test::FirstRankedTaskId(),
                                                online_test::NonDefaultBlob(
                                                    online_test::FirstRankedTaskId()));
        return GameList::AddCustomTask(record);
    }

    static void Type(const std::string& input, const std::string& text) {
        engine::GameObject* go = engine::ui::UiTest::Find(input);
        ASSERT_TRUE(go) << input;
        go->GetComponent<engine::ui::InputField>()->SetText(text);
    }

    static bool Interactable(const std::string& button) {
        engine::GameObject* go = engine::ui::UiTest::Find(button);
        return go && go->GetComponent<engine::ui::Button>()->Interactable();
    }

    // Uploads the task from the upload window with these texts; the created item's id.
    std::string UploadFromWindow(const std::shared_ptr<TaskOfficialCustom>& task,
                                 const std::string& title, const std::string& description) {
        using engine::ui::UiTest;
        EXPECT_TRUE(UiTest::Click("CategoryUpload"));
        EXPECT_TRUE(UiTest::Click("ListLocal/Viewport/Content/Row_" + task->TaskId()));
        Type("InputUploadName", title);
        Type("InputUploadDescription", description);
        EXPECT_TRUE(Interactable("ButtonUpload"));
        EXPECT_TRUE(UiTest::Click("ButtonUpload"));
        EXPECT_TRUE(StepUntil([&] {
            return OnlineCacheManager::IsTaskUploaded(task->TaskId()) ||
                   engine::NativeAlert::OpenCount() > 0;
        }));
        EXPECT_EQ(engine::NativeAlert::OpenCount(), 0);
        harness.StepSeconds(0.4f);
        return OnlineCacheManager::CacheData().uploadedTaskIds[task->TaskId()];
    }

    // The names of the rows in a list, top to bottom.
    static std::vector<std::string> RowNames(const std::string& list) {
        std::vector<std::string> out;
        engine::GameObject* go = engine::ui::UiTest::Find(list);
        if (!go) return out;
        for (SelectorButtonTask* row : go->GetComponent<SelectorListTask>()->Elements())
            out.push_back(row->BackingData()->TaskName());
        return out;
    }

    std::unique_ptr<server::UgcServer> server;
};
