// Test support for the playlist panel's online windows and the playlist editor's online
// picker: the real title, play and result scenes, the stand-in server on a free port, devices
// with a data folder of their own, and uploads straight through the transport.
#pragma once

#include <gtest/gtest.h>

#include "content/online/LoginManager.h"
#include "content/online/ModRequestManager.h"
#include "content/online/OnlineCacheManager.h"
#include "content/online/OnlineFeatureSearch.h"
#include "content/playlists/PlaylistController.h"
#include "content/playlists/PlaylistDescription.h"
#include "content/playlists/PlaylistListControllerOnlineLocal.h"
#include "content/playlists/PlaylistListControllerOnlineManage.h"
#include "content/playlists/PlaylistListControllerOnlineSearch.h"
#include "content/playlists/PlaylistOnlinePlaceholder.h"
#include "content/playlists/PlaylistTaskOrderElement.h"
#include "content/playlists/PlaylistUI.h"
#include "content/playlists/UIPlaylistOnlineWindow.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/io/Files.h"
#include "engine/net/BackendClient.h"
#include "engine/net/Http.h"
#include "engine/platform/NativeAlert.h"
#include "engine/testing/Harness.h"
#include "engine/testing/RealTimeSteps.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTest.h"
#include "game/play/GameController.h"
#include "game/results/ResultHandOver.h"
#include "game/results/ResultManager.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "game/tasks/TaskTypeManager.h"
#include "menus/result/ResultUI.h"
#include "menus/title/LoadingUI.h"
#include "menus/title/TitleUI.h"
#include "menus/training/TrainingUI.h"
#include "scenes/PlayScene.h"
#include "scenes/result/ResultScene.h"
#include "scenes/targets/TargetTemplates.h"
#include "scenes/title/TitleScene.h"
#include "tests/content/online/OnlineTestSupport.h"
#include "tests/content/playlists/PlaylistTestWorld.h"

// Drives the real scenes through UI paths and component pointers while a local server answers the
// online calls. SetUp resets process-wide state, registers the scenes and starts one server for
// the test. A test then calls Become to act as a device, adds playlists and opens the online tab,
// which also signs the device in. A second Become changes the device while the server keeps what
// the first one uploaded. Replies are waited for with StepUntil, and Search works only once the
// online tab has created its searcher.
class PlaylistOnlineFixture : public ::testing::Test {
protected:
    using GameObject = engine::GameObject;
    using CatalogItem = engine::backend::CatalogItem;
    using NativeAlert = engine::NativeAlert;
    using UiTest = engine::ui::UiTest;

    // A player's text with colour, size and sprite tags.
    static inline const std::string kTagged =
        "<color=red>Red</color> <size=80>big</size> <sprite=1>";

    void SetUp() override {
        // The shipped tables: the windows' texts are checked as the player reads them.
        engine::AppPaths::SetAssetsPath(online_test::kAssets);
        // Comes after the assets path is set, so texts loaded from here on are taken from that
        // folder.
        engine::LocalizationSettings::Reset();
        ResultHandOver::ResetForTests();
        ResultManager::ClearForTests();
        GameController::ResetStaticsForTests();
        TrainingUI::ResetStaticsForTests();
        ResultUI::ResetStaticsForTests();
        types = TaskTypeManager::LoadFromAssets();
        // The global pointer refers to a member of this fixture, so TearDown has to clear it
        // before the member is destroyed.
        TaskTypeManager::instance = &types;
        Properties::instance = std::make_unique<Properties>(PropertiesFile::LoadDefaults());
        // Tests load scenes by name, for example "Title", so they must all be registered before a
        // test body runs.
        scenes::RegisterTargetTemplates();
        scenes::RegisterPlayScenes();
        scenes::RegisterResultScene();
        RegisterTitleScene();
        // The server's data lies beside the device folders in the temporary root and not inside
        // one of them, so changing the device leaves it alone.
        ugc = online_test::StartLocalServer(harness.TempRoot() + "/server");
        // A fatal failure here skips the test body, but TearDown still runs, which is why it tests
        // ugc before stopping it.
        ASSERT_TRUE(ugc);
    }
    void TearDown() override {
        while (NativeAlert::OpenCount() > 0) NativeAlert::Press(0);
        // Open requests are cancelled before the server stops and the statics are reset, so that
        // no late reply runs into state that is being taken down.
        engine::Http::CancelAll();
        if (ugc) ugc->Stop();
        online_test::ForgetOnlineSession();
        TaskTypeManager::instance = nullptr;
        TrainingUI::ResetStaticsForTests();
        ResultUI::ResetStaticsForTests();
        GameController::ResetStaticsForTests();
        ResultManager::ClearForTests();
        playlist_testing::TearDownWorld();
    }

    // Real time is needed because replies come from a server and not from the stepped game clock.
    // The result is false when the time runs out, so callers have to check it.
    bool StepUntil(const std::function<bool()>& condition, double seconds = 20) {
        return engine::StepUntilRealTime(harness, condition, seconds);
    }

    // A device of its own: data folder, identity, online record, playlists; nothing loaded yet.
    void Become(const std::string& profile) {
        // The previous device's requests are dropped before its session is forgotten; a late reply
        // could otherwise be recorded for the new device.
        engine::Http::CancelAll();
        online_test::ForgetOnlineSession();
        const std::string folder = harness.TempRoot() + "/" + profile;
        engine::Files::CreateDirectories(folder);
        // The path must be switched before the two initialisations below, which load this device's
        // online record and playlists.
        engine::AppPaths::SetPersistentDataPath(folder);
        OnlineCacheManager::Initialize();
        // The playlist store is static and still holds the previous device's playlists, so it is
        // reset before the new ones are loaded.
        playlist_testing::ResetWorld();
        PlaylistManager::InitializeList();
    }

    // Returns the object that was added, so tests can compare it by pointer with the playlist a
    // window has selected.
    std::shared_ptr<PlaylistLocal> AddPlaylist(const std::string& name,
                                               const std::vector<GeneralTaskInfo>& infos) {
        auto playlist = std::make_shared<PlaylistLocal>(name);
        playlist->UpdatePlaylist(name, infos);
        PlaylistManager::AddLocalPlaylist(playlist);
        return playlist;
    }

    // The title screen, its playlist panel and the online tab, signed in.
    UIPlaylistOnlineWindow* OpenOnlineTab() {
        engine::SceneManager::LoadSceneImmediate("Title");
        harness.Step();
        EXPECT_TRUE(UiTest::Click("ButtonPlaylist"));
        EXPECT_TRUE(UiTest::Click("PlaylistPanel/Tabs/TabOnline"));
        // Can be null. The EXPECT below does not end the method, so callers have to assert on the
        // result before using it.
        auto* online = PlaylistUI::instance ? PlaylistUI::instance->windowOnline.Get() : nullptr;
        EXPECT_TRUE(online);
        // The login comes first: no search has been sent before it is done.
        auto searched = [] {
            // A searcher that does not exist yet counts as not having searched, so the question
            // can be asked before the window has created it.
            auto it = OnlineFeatureSearch::Searchers().find("PlaylistSearch");
            return it != OnlineFeatureSearch::Searchers().end() && it->second->HasSearchResult;
        };
        // Requires a device that is not signed in, so this method works once after each Become; a
        // second call would fail here.
        EXPECT_FALSE(LoginManager::HasAccountInfo());
        EXPECT_FALSE(searched());
        EXPECT_TRUE(StepUntil([] { return LoginManager::HasAccountInfo(); }));
        EXPECT_TRUE(StepUntil(searched));
        return online;
    }

    // Null stands for a missing window as well as a missing component. The search and favourites
    // windows both use this controller.
    static PlaylistListControllerOnlineSearch* SearchController(const std::string& window) {
        GameObject* go = UiTest::Find(window);
        return go ? go->GetComponent<PlaylistListControllerOnlineSearch>() : nullptr;
    }

    // Runs a search with `phrase` from the search window's own inputs.
    void Search(const std::string& phrase) {
        GameObject* input = UiTest::Find("SearchWindow/InputSearch");
        ASSERT_TRUE(input);
        input->GetComponent<engine::ui::InputField>()->SetText(phrase);
        auto searcher = OnlineFeatureSearch::Searchers().at("PlaylistSearch");
        const int before = searcher->RetrievedItemCache.TotalPageCount();
        // The flag is still true from the search made when the tab opened. Without clearing it the
        // wait below would end at once, with the old results.
        searcher->HasSearchResult = false;
        ASSERT_TRUE(UiTest::Click("SearchWindow/ButtonSearch"));
        ASSERT_TRUE(StepUntil([&] { return searcher->HasSearchResult; }));
        (void)before;
        // Gives the window one more frame before the caller reads its rows.
        harness.Step();
    }

    // Uploads `bytes` as an item straight through the transport (a device signed in).
    CatalogItem UploadRaw(const std::string& title, const std::string& description,
                          const std::vector<uint8_t>& bytes, const std::string& fileType,
                          const std::string& contentType = "Playlist") {
        // The counter gives every upload its own file, raw-0.opl, raw-1.opl and so on.
        const std::string path = harness.TempRoot() + "/raw-" + std::to_string(rawCount++) + ".opl";
        engine::Files::WriteAllBytes(path, bytes);
        std::optional<CatalogItem> created;
        auto info = std::make_shared<UgcUploadInfo>();
        info->title = title;
        info->description = description;
        info->contentType = contentType;
        info->displayVersion = "1.0.0";
        // The file's type is set apart from the item's content type, so a test can build a
        // playlist item whose file claims to be something else.
        info->ugcFiles.emplace_back(fileType, path);
        info->uploadCompleteCallback = [&](const CatalogItem& item) { created = item; };
        // Reports the failure but leaves created empty, so the wait below still runs to its time
        // limit.
        info->uploadErrorCallback = [&](const auto&) { ADD_FAILURE() << "raw upload failed"; };
        ModRequestManager::StartUploadFiles(info);
        EXPECT_TRUE(StepUntil([&] { return created.has_value(); }));
        // After a failure the caller gets an item with default fields, so an empty Id means that
        // nothing was uploaded.
        return created.value_or(CatalogItem{});
    }

    static engine::ui::Button* ButtonOf(const std::string& path) {
        GameObject* go = UiTest::Find(path);
        return go ? go->GetComponent<engine::ui::Button>() : nullptr;
    }

    // Declared first and so destroyed last: the server and the task types go while the harness
    // still exists.
    engine::Harness harness;
    TaskTypeManager types;
    std::unique_ptr<server::UgcServer> ugc;
    int rawCount = 0;
};
