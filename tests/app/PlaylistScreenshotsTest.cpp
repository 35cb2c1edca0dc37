// Screenshots of the playlist editor, of the local list with a playlist selected and of the
// online search with results, drawn by the OpenGL backend at 1280x720 and 1920x1080 and copied
// to /tmp/screen-playlist-*.png.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/GameBoot.h"
#include "content/online/LoginManager.h"
#include "content/online/ModRequestManager.h"
#include "content/online/OnlineCacheManager.h"
#include "content/online/OnlineFeatureSearch.h"
#include "content/playlists/PlaylistDescription.h"
#include "content/playlists/PlaylistEditorUI.h"
#include "content/playlists/PlaylistListControllerLocal.h"
#include "content/playlists/PlaylistManager.h"
#include "content/playlists/PlaylistOnlinePlayable.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/net/BackendClient.h"
#include "engine/net/Http.h"
#include "engine/platform/DesktopApp.h"
#include "engine/platform/Window.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"
#include "engine/testing/RealTimeSteps.h"
#include "engine/ui/UiTest.h"
#include "game/play/GameController.h"
#include "game/startup/GameHooks.h"
#include "menus/result/ResultUI.h"
#include "menus/title/TitleUI.h"
#include "menus/training/TrainingUI.h"
#include "tests/content/online/OnlineTestSupport.h"

namespace {

namespace fs = std::filesystem;
using engine::ui::UiTest;

// Boots the game in a window, brings the playlist screens into a known state through clicks and
// saves what is drawn. SetUp clears the static state that tests in one process share and sizes the
// window from the parameter pair; TearDown clears it again. The online tests first call
// StartServerAndSignIn, then upload their content, and only then load the "Title" scene and click
// through to the lists. Uploads and searches finish through callbacks or flags, so a started
// request is followed by a StepUntil wait before its outcome is used. Shoot ends a stage by
// drawing one more frame and saving it.
class PlaylistScreenshotsTest : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override {
        // The last argument 0 keeps a driver already set in the environment. Both variables must
        // be in place before the desktop app initialises below.
        if (!std::getenv("DISPLAY")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        harness = std::make_unique<engine::Harness>();
        GameHooks::ResetForTests();
        GameController::ResetStaticsForTests();
        TrainingUI::ResetStaticsForTests();
        ResultUI::ResetStaticsForTests();
        PlaylistManager::Clear();
        OnlineFeatureSearch::ResetForTests();
        LoginManager::ResetForTests();
        TitleUI::firstCanvas = TitleUI::TitleCanvasState::None;
        engine::Audio::Initialize(engine::AudioBackend::Null);
        desktop = std::make_unique<engine::DesktopApp>(engine::DesktopAppOptions{});
        std::string why;
        // A skip here leaves out the test body, but gtest still runs TearDown, which therefore has
        // to cope with a half-built fixture.
        if (!desktop->Initialize(&why)) GTEST_SKIP() << "no offscreen window: " << why;
        if (engine::Window* w = engine::Window::Current())
            w->SetSize(GetParam().first, GetParam().second);
    }
    // Order matters: requests are cancelled before the server that answers them stops, and the
    // server stops before the harness goes, since its files lie in the harness's temporary folder.
    // The static resets run while the desktop app and harness still exist. `ugc` is null in a test
    // that started no server.
    void TearDown() override {
        engine::Http::CancelAll();
        if (ugc) ugc->Stop();
        OnlineFeatureSearch::ResetForTests();
        OnlineCacheManager::ResetForTests();
        LoginManager::ResetForTests();
        engine::backend::BackendClient::ForgetAllCredentials();
        TrainingUI::ResetStaticsForTests();
        ResultUI::ResetStaticsForTests();
        GameController::ResetStaticsForTests();
        GameHooks::ResetForTests();
        PlaylistManager::Clear();
        desktop.reset();
        harness.reset();
        engine::Log::SetEnabled(true);
    }
    // Returns void because the ASSERT macros need it. A fatal failure leaves only this function,
    // so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void Shoot(const std::string& name) {
        harness->Step();
        const std::string size =
            std::to_string(GetParam().first) + "x" + std::to_string(GetParam().second);
        fs::path path = fs::path(harness->TempRoot()) / ("playlist-" + name + ".png");
        ASSERT_TRUE(engine::ScreenCapture::SaveLastFrame(path.string()));
        std::error_code ec;
        // The copy is a convenience for viewing: its error code is not read, so an unwritable /tmp
        // does not fail the test. The size in the name, as in "local-1280x720", keeps the two runs
        // from overwriting each other.
        fs::copy_file(path, "/tmp/screen-playlist-" + name + "-" + size + ".png",
                      fs::copy_options::overwrite_existing, ec);
        auto tex = engine::Texture2D::LoadFromFile(path.string());
        ASSERT_TRUE(tex);
        // Compares with the requested width rather than the window's own, so a resize in SetUp
        // that did not take effect shows up here.
        EXPECT_EQ(tex->Width(), GetParam().first);
    }

    // Returns false when the condition was not met in the allowed time, so callers must assert on
    // the result.
    bool StepUntil(const std::function<bool()>& condition) {
        return engine::StepUntilRealTime(*harness, condition, 20);
    }
    // The stand-in server on a free port, this device signed in to it.
    void StartServerAndSignIn() {
        ugc = online_test::StartLocalServer(harness->TempRoot() + "/server");
        ASSERT_TRUE(ugc);
        bool signedIn = false;
        // An error adds a failure without ending the wait: `signedIn` stays false, and the
        // assertion below then stops the caller.
        LoginManager::PerformSilentLogin(
            [&](const auto&) { signedIn = true; },
            [](const auto& e) { ADD_FAILURE() << e.GenerateErrorReport(); });
        ASSERT_TRUE(StepUntil([&] { return signedIn; }));
    }
    // Uploads one playlist and returns once the upload callback has run, so consecutive calls are
    // stored one after another. The tasks travel twice: in the serialised file, and in the
    // description beside the free text.
    void Share(const std::string& title, const std::string& text,
               const std::vector<GeneralTaskInfo>& tasks) {
        PlaylistOnlinePlayable playable(tasks);
        // The counter gives each upload its own file: share-0.opl, share-1.opl and so on.
        const std::string path =
            harness->TempRoot() + "/share-" + std::to_string(shared++) + ".opl";
        engine::Files::WriteAllBytes(path, playable.Serialize());
        auto info = std::make_shared<UgcUploadInfo>();
        info->title = title;
        info->description = PlaylistDescription(text, tasks).Serialize();
        info->contentType = "Playlist";
        info->ugcFiles.emplace_back("Playlist", path);
        bool done = false;
        info->uploadCompleteCallback = [&](const auto&) { done = true; };
        ModRequestManager::StartUploadFiles(info);
        ASSERT_TRUE(StepUntil([&] { return done; }));
    }

    // Members are destroyed in reverse order, so the harness, declared first, would outlive the
    // app and the server even without the explicit resets.
    std::unique_ptr<engine::Harness> harness;
    std::unique_ptr<engine::DesktopApp> desktop;
    std::unique_ptr<server::UgcServer> ugc;
    // Starts at 0 in each test, as gtest builds a new fixture object for every one.
    int shared = 0;
};

TEST_P(PlaylistScreenshotsTest, EditorAndLocalListWithASelectedPlaylist) {
    app::RegisterAllScenes();
    ASSERT_NE(app::CreateStartupObjects(), nullptr);
    // Two playlists on the device before the title screen opens.
    std::vector<std::string> ranked;
    for (const auto& t : GameList::GetRankedTasks()) ranked.push_back(t->TaskId());
    // The second playlist starts one task later and reads ranked[1] to ranked[5], so six tasks are
    // needed.
    ASSERT_GE(ranked.size(), 6u);
    for (int p = 0; p < 2; ++p) {
        auto playlist = std::make_shared<PlaylistLocal>(p ? "Warm-up" : "Daily routine");
        std::vector<GeneralTaskInfo> infos;
        for (int i = 0; i < 5; ++i) infos.emplace_back(ranked[size_t(i + p)], "");
        // Besides five ranked tasks, each playlist holds two ids that this test never creates on
        // the device, so the list must also draw entries known only by the name stored with them.
        infos.emplace_back("ooc_shared-task", "A downloaded task");
        infos.emplace_back("loc_" + std::string(64, 'D'), "deleted");
        playlist->UpdatePlaylist(playlist->Name(), infos);
        PlaylistManager::AddLocalPlaylist(playlist);
    }
    engine::SceneManager::LoadSceneImmediate("Title");
    harness->StepSeconds(1.0f);
    ASSERT_TRUE(UiTest::Click("ButtonPlaylist"));
    harness->StepSeconds(0.5f);
    auto* local = engine::GameObject::FindObjectOfType<PlaylistListControllerLocal>();
    // Nothing has clicked a playlist yet: the list is expected to select the first one added by
    // itself.
    ASSERT_TRUE(local && local->SelectedPlaylist());
    EXPECT_EQ(local->SelectedPlaylist()->Name(), "Daily routine");
    // Five ranked tasks plus the two unresolved ones; a list that dropped unknown tasks would show
    // 5.
    EXPECT_EQ(local->TaskRows().size(), 7u);
    ASSERT_NO_FATAL_FAILURE(Shoot("local"));

    ASSERT_TRUE(UiTest::Click("ButtonEdit"));
    auto* editor = PlaylistEditorUI::instance.Get();
    ASSERT_TRUE(editor && editor->IsOpen());
    harness->StepSeconds(0.5f);
    ASSERT_TRUE(UiTest::Click("Row_" + ranked[1]));  // one selected picker row
    ASSERT_NO_FATAL_FAILURE(Shoot("editor"));
}

// The online search with results from the stand-in server.
TEST_P(PlaylistScreenshotsTest, OnlineSearchWithResults) {
    app::RegisterAllScenes();
    ASSERT_NE(app::CreateStartupObjects(), nullptr);
    ASSERT_NO_FATAL_FAILURE(StartServerAndSignIn());
    std::vector<GeneralTaskInfo> ranked;
    for (const auto& t : GameList::GetRankedTasks())
        ranked.emplace_back(t->TaskId(), t->TaskName());
    ASSERT_GE(ranked.size(), 6u);
    // Takes ranked[0] to ranked[4]. The second shared playlist reaches ranked[5], hence the
    // minimum of six above.
    const std::vector<GeneralTaskInfo> morning(ranked.begin(), ranked.begin() + 5);
    ASSERT_NO_FATAL_FAILURE(
        Share("Morning flicks", "Five short flicking tasks to wake the wrist up.", morning));
    // Title and text contain rich text tags, so the screenshot shows how the list treats markup
    // typed by a user.
    ASSERT_NO_FATAL_FAILURE(Share("<color=red>Tracking</color> <size=80>marathon</size>",
                                  "Typed with tags: <b>bold</b> <sprite=0>",
                                  {ranked[3], ranked[4], ranked[5]}));
    ASSERT_NO_FATAL_FAILURE(Share("Precision only", "Slow and exact.",
                                  {ranked[2], {"ooc_elsewhere", "A shared task"}}));

    // Stays on the device: it gives the upload window something to offer and must not count among
    // the search results.
    auto mine = std::make_shared<PlaylistLocal>("Evening set");
    mine->UpdatePlaylist("Evening set", morning);
    PlaylistManager::AddLocalPlaylist(mine);

    engine::SceneManager::LoadSceneImmediate("Title");
    harness->StepSeconds(1.0f);
    ASSERT_TRUE(UiTest::Click("ButtonPlaylist"));
    ASSERT_TRUE(UiTest::Click("PlaylistPanel/Tabs/TabOnline"));
    // Looks the searcher up afresh on each call. at() throws if the entry is missing, so this may
    // only be called once the online tab has been opened.
    auto searcher = [] { return OnlineFeatureSearch::Searchers().at("PlaylistSearch"); };
    ASSERT_TRUE(StepUntil([&] { return searcher()->HasSearchResult; }));
    harness->StepSeconds(1.0f);
    // One item for each of the three Share calls.
    ASSERT_EQ(searcher()->RetrievedItemCache.RetrievedItems.size(), 3u);

    ASSERT_NO_FATAL_FAILURE(Shoot("online"));

    // The upload window over a local playlist, and the own uploads.
    ASSERT_TRUE(UiTest::Click("CategoryUpload"));
    harness->StepSeconds(0.5f);
    ASSERT_NO_FATAL_FAILURE(Shoot("online-upload"));
    ASSERT_TRUE(UiTest::Click("CategoryMyUploads"));
    // The list's content object may be missing or still empty while the request runs, so the wait
    // ends only when it has a child row.
    ASSERT_TRUE(StepUntil([] {
        engine::GameObject* row = UiTest::Find("ManageWindow/ListPlaylist/Viewport/Content");
        return row && !row->GetTransform()->Children().empty();
    }));
    harness->StepSeconds(1.0f);
    ASSERT_NO_FATAL_FAILURE(Shoot("online-uploads"));
}

// The editor's online picker: the task search with results, one task added, another selected.
TEST_P(PlaylistScreenshotsTest, EditorOnlinePickerWithResults) {
    app::RegisterAllScenes();
    ASSERT_NE(app::CreateStartupObjects(), nullptr);
    ASSERT_NO_FATAL_FAILURE(StartServerAndSignIn());
    char digit = 'A';
    for (const char* title : {"Tiny reflex", "Wide grid", "<color=red>Strafe</color> marathon",
                              "Long tracking run"}) {
        const std::string path = harness->TempRoot() + "/task-" + digit + ".occ";
        // `digit` is raised here, after the path was built from it, so file and record share a
        // letter: "Tiny reflex" gets A, "Wide grid" B, up to D.
        engine::Files::WriteAllBytes(
            path, online_test::RecordBytes(online_test::CustomRecord(title, digit++)));
        auto info = std::make_shared<UgcUploadInfo>();
        info->title = title;
        info->description = std::string("About ") + title;
        info->contentType = "CustomTask";
        info->ugcFiles.emplace_back("TaskOfficialCustom", path);
        bool done = false;
        info->uploadCompleteCallback = [&](const auto&) { done = true; };
        ModRequestManager::StartUploadFiles(info);
        ASSERT_TRUE(StepUntil([&] { return done; }));
    }

    engine::SceneManager::LoadSceneImmediate("Title");
    harness->StepSeconds(1.0f);
    ASSERT_TRUE(UiTest::Click("ButtonPlaylist"));
    ASSERT_TRUE(UiTest::Click("ButtonNewPlaylist"));
    ASSERT_TRUE(UiTest::Click("PlaylistEditor/Tabs/TabOnline"));
    // Uses find() instead of at(), so an entry not yet registered just means another step of
    // waiting.
    ASSERT_TRUE(StepUntil([] {
        auto it = OnlineFeatureSearch::Searchers().find("TaskSearch");
        return it != OnlineFeatureSearch::Searchers().end() && it->second->HasSearchResult;
    }));
    harness->StepSeconds(1.0f);
    engine::GameObject* list = UiTest::Find("ListEditorSearch/Viewport/Content");
    ASSERT_TRUE(list);
    std::vector<std::string> rows;
    // Keeps full paths instead of pointers, so every click below finds its row anew, and the
    // prefix tells these rows from rows of the same name in other lists.
    for (engine::Transform* row : list->GetTransform()->Children())
        rows.push_back("ListEditorSearch/Viewport/Content/" + row->GetGameObject()->Name());
    ASSERT_EQ(rows.size(), 4u);
    // A first click selects a row and a second one on the same row adds it. rows[2] and rows[1]
    // are clicked twice and rows[3] once, which leaves two tasks in the playlist and the last row
    // merely selected.
    for (const std::string& row : {rows[2], rows[2], rows[1], rows[1], rows[3]})
        ASSERT_TRUE(UiTest::Click(row));
    harness->StepSeconds(0.5f);
    ASSERT_EQ(PlaylistEditorUI::instance->PlaylistTasks().size(), 2u);
    ASSERT_NO_FATAL_FAILURE(Shoot("editor-online"));
}

// Runs each of the three tests at both sizes, six runs in all. A further size needs only another
// pair here, as the fixture reads width and height from the parameter.
INSTANTIATE_TEST_SUITE_P(Sizes, PlaylistScreenshotsTest,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1920, 1080}));

}  // namespace
