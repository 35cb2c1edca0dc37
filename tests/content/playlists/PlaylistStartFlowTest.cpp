// Tests for starting a playlist: fetching its missing downloaded tasks (one request a second,
// the overlay's progress, the failure alert), against a scripted fetcher and the stand-in server.
#include "content/playlists/PlaylistUI.h"

#include <gtest/gtest.h>

#include "content/playlists/PlaylistTaskFetcher.h"
#include "game/tasks/TaskControllerBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/NativeAlert.h"
#include "engine/testing/Harness.h"
#include "engine/ui/CanvasGroup.h"
#include "game/play/GameController.h"
#include "menus/title/LoadingUI.h"
#include "menus/title/TitleUI.h"
#include "tests/content/playlists/PlaylistTestWorld.h"
#include "tests/server/BackendFixture.h"

namespace {

using namespace playlist_testing;
using engine::NativeAlert;

// A downloaded task as the catalogue keeps it.
class FakeOnlineTask : public TaskBase {
public:
    // Takes the full playlist id with its "ooc_" prefix, since that is the key a playlist entry is
    // looked up by.
    explicit FakeOnlineTask(std::string id) : id(std::move(id)) {}
    std::string TaskName() const override { return "Fetched " + id; }
    std::string TaskId() const override { return id; }
    bool IsCustomizable() const override { return false; }
    bool IsFullAuto() const override { return false; }
    // No controller is needed: the Play scene registered by the fixture is empty, so the task is
    // chosen but not run.
    std::unique_ptr<TaskControllerBase> GetTaskController() const override { return nullptr; }
    void SetStatistics(const TaskScoreManager&) override {}
    // The name is fixed, so the setter is called once at once and not kept. The returned handle
    // has nothing behind it, which is why removal does nothing.
    int AddTaskNameSetter(TaskNameSetter s) override {
        s(TaskName());
        return 1;
    }
    void RemoveTaskNameSetter(int) override {}

private:
    std::string id;
};

// Records every call and answers when the test says so.
class ScriptedFetcher : public PlaylistTaskFetcher {
public:
    // One GetItem call, held open until the test calls ok or fail. The time is unscaled, so a test
    // can measure the gap between two requests.
    struct Request {
        std::string id;
        double time;
        ItemCallback ok;
        ErrorCallback fail;
    };
    // One DownloadTask call, held open in the same way. Progress is a fraction from 0 to 1, and
    // done takes whether the download succeeded.
    struct Download {
        engine::backend::CatalogItem item;
        std::function<void(float)> progress;
        std::function<void(bool)> done;
    };
    bool signedIn = true;
    int signIns = 0;
    std::vector<Request> requests;
    std::vector<Download> downloads;

    bool IsSignedIn() override { return signedIn; }
    // Answers before returning, so StartPlaylist carries on within the same call and no steps are
    // needed for the sign-in. The failure callback is left unused.
    void SignIn(std::function<void()> onSignedIn, std::function<void()>) override {
        ++signIns;
        signedIn = true;
        onSignedIn();
    }
    void GetItem(const std::string& id, ItemCallback ok, ErrorCallback fail) override {
        requests.push_back({id, engine::Time::UnscaledTime(), std::move(ok), std::move(fail)});
    }
    void DownloadTask(engine::Component&, const engine::backend::CatalogItem& item,
                      std::function<void(float)> progress, std::function<void(bool)> done) override {
        downloads.push_back({item, std::move(progress), std::move(done)});
    }
    // The id is the bare catalogue id, such as "a" for the playlist entry "ooc_a".
    static engine::backend::CatalogItem Item(const std::string& id) {
        engine::backend::CatalogItem item;
        item.Id = id;
        item.Title["NEUTRAL"] = "Item " + id;
        return item;
    }
};

// Runs PlaylistUI without the title scene: a scripted fetcher stands in for the backend and a bare
// overlay object supplies the LoadingUI whose progress is read. The tests decide when each request
// and download is answered, so every stage can be checked between two answers.
class PlaylistStartFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        GameController::ResetStaticsForTests();
        TitleUI::firstCanvas = TitleUI::TitleCanvasState::None;
        fetcher = std::make_shared<ScriptedFetcher>();
        PlaylistTaskFetcher::SetCurrent(fetcher);
        // An empty scene lets the start go as far as loading "Play" without running a task.
        engine::SceneManager::RegisterScene("Play", [] {});
        engine::GameObject* overlay = engine::GameObject::Create("Overlay");
        overlay->AddComponent<engine::ui::CanvasGroup>();
        overlay->AddComponent<LoadingUI>();
        ui = engine::GameObject::Create("Panel")->AddComponent<PlaylistUI>();
        harness.Step();
    }
    void TearDown() override {
        // The current fetcher is static, so the scripted one is taken out before the next test.
        // Null selects the real fetcher, as the server tests below rely on.
        PlaylistTaskFetcher::SetCurrent(nullptr);
        GameController::ResetStaticsForTests();
        TearDownWorld();
    }
    // Each pair is a full task id and the name stored with it. That stored name is what the player
    // sees if the task can't be fetched.
    static std::shared_ptr<PlaylistLocal> Make(const std::vector<std::pair<std::string, std::string>>& entries) {
        auto p = std::make_shared<PlaylistLocal>("P");
        std::vector<GeneralTaskInfo> infos;
        for (auto& [id, name] : entries) infos.emplace_back(id, name);
        p->UpdatePlaylist("P", infos);
        return p;
    }
    static float Progress() { return LoadingUI::instance->Progress(); }
    // SetUp puts firstCanvas at None, so Playlist here means that PlaylistUI got as far as opening
    // the play scene.
    static bool Loading() { return TitleUI::firstCanvas == TitleUI::TitleCanvasState::Playlist; }

    engine::Harness harness;
    std::shared_ptr<ScriptedFetcher> fetcher;
    PlaylistUI* ui = nullptr;
};

TEST_F(PlaylistStartFlowTest, TwoRequestsASecondApartThenDownloadsWithProgress) {
    fetcher->signedIn = false;
    // Two distinct downloaded ids, one of them repeated, and a packaged task that needs no
    // fetching.
    auto playlist = Make({{"ooc_a", "A"}, {"ooc_b", "B"}, {"ooc_a", "A again"}, {"Bounce", "Bounce"}});
    ui->StartPlaylist(playlist, false, false);
    ui->StartPlaylist(playlist, false, false);  // a second press while starting
    EXPECT_EQ(fetcher->signIns, 1) << "downloaded tasks need a sign-in";
    // Requests go out at about 0 and 1 seconds. A third for the repeated id would follow at about
    // 2, so 2.5 seconds is long enough to catch it.
    harness.StepSeconds(2.5f);
    ASSERT_EQ(fetcher->requests.size(), 2u) << "the repeated id is fetched once";
    EXPECT_EQ(fetcher->requests[0].id, "a");
    EXPECT_EQ(fetcher->requests[1].id, "b");
    EXPECT_NEAR(fetcher->requests[1].time - fetcher->requests[0].time, 1.0f, 0.05f);

    // Answers in any order.
    fetcher->requests[1].ok(ScriptedFetcher::Item("b"));
    // Progress has four equal shares here, one request and one download for each of two tasks. One
    // answer gives 25, two give 50, half of the first download adds 12.5 for 62.5, and both
    // downloads in full give 100.
    EXPECT_FLOAT_EQ(Progress(), 25.0f);
    EXPECT_TRUE(fetcher->downloads.empty());
    fetcher->requests[0].ok(ScriptedFetcher::Item("a"));
    EXPECT_FLOAT_EQ(Progress(), 50.0f);

    // One download at a time, the last retrieved first.
    ASSERT_EQ(fetcher->downloads.size(), 1u);
    EXPECT_EQ(fetcher->downloads[0].item.Id, "a");
    fetcher->downloads[0].progress(0.5f);
    EXPECT_FLOAT_EQ(Progress(), 62.5f);
    // The scripted fetcher stores nothing, so the test puts the task into the catalogue itself.
    // This comes before done(true), because the start that follows the last download looks the
    // tasks up there.
    GameList::CacheDownloadedOnlineOfficialTask(std::make_shared<FakeOnlineTask>("ooc_a"));
    fetcher->downloads[0].done(true);
    ASSERT_EQ(fetcher->downloads.size(), 2u);
    fetcher->downloads[1].progress(1.0f);
    EXPECT_FLOAT_EQ(Progress(), 100.0f);
    // Full progress is not enough to start: the last download still has to report done.
    EXPECT_FALSE(Loading());
    GameList::CacheDownloadedOnlineOfficialTask(std::make_shared<FakeOnlineTask>("ooc_b"));
    fetcher->downloads[1].done(true);

    EXPECT_EQ(NativeAlert::OpenCount(), 0) << "nothing failed";
    EXPECT_TRUE(Loading());
    EXPECT_TRUE(PlaylistController::Instance().IsPlaying());
    // The first playlist entry is played first, although "b" was the first request answered.
    EXPECT_EQ(GameController::Task()->TaskId(), "ooc_a");
    EXPECT_FALSE(GameController::Endless());
}

TEST_F(PlaylistStartFlowTest, FailedRequestsAndDownloadsAreListedOnceAndThePlaylistStarts) {
    // The third id has the downloaded prefix, but what follows contains path characters, so it
    // must fail without reaching the fetcher. Only Bounce can be played.
    auto playlist = Make({{"ooc_x", "Task X"}, {"ooc_y", "Task Y"}, {"ooc_../up", "Hostile"},
                          {"Bounce", "Bounce"}});
    ui->StartPlaylist(playlist, true, false);
    harness.StepSeconds(2.5f);
    ASSERT_EQ(fetcher->requests.size(), 2u) << "a malformed id is never requested";
    engine::backend::BackendError error;
    error.HttpCode = 404;
    fetcher->requests[0].fail(error);
    // The second failure is the last open answer. With no item retrieved there is nothing to
    // download, so the alert and the start both follow within this call.
    fetcher->requests[1].fail(error);
    EXPECT_TRUE(fetcher->downloads.empty()) << "no download starts";
    ASSERT_EQ(NativeAlert::OpenCount(), 1);
    const std::string& message = NativeAlert::Top()->message;
    for (const char* name : {"Task X", "Task Y", "Hostile"})
        EXPECT_NE(message.find(name), std::string::npos) << name << " in: " << message;
    // Two failed requests and the malformed id. No item arrived to supply a title, so the names
    // come from the playlist entries.
    EXPECT_EQ(ui->FailedTaskNames().size(), 3u);
    EXPECT_TRUE(Loading()) << "the alert does not hold the start back";
    EXPECT_EQ(GameController::Task()->TaskId(), "Bounce");
    // Endless is the second argument of StartPlaylist and shuffle the third, which the next test
    // sets.
    EXPECT_TRUE(PlaylistController::Instance().Endless());
}

TEST_F(PlaylistStartFlowTest, NoDownloadedTaskNeedsNoSignInAndNoPlayableTaskStartsNoRun) {
    // Signed out on purpose: with the default of true, a needless sign-in check would go
    // unnoticed.
    fetcher->signedIn = false;
    ui->StartPlaylist(Make({{"Bounce", "Bounce"}}), false, true);
    EXPECT_EQ(fetcher->signIns, 0);
    EXPECT_TRUE(fetcher->requests.empty());
    EXPECT_TRUE(Loading()) << "the scene load opens at once";
    EXPECT_TRUE(PlaylistController::Instance().Shuffle());

    // A playlist whose tasks are all gone starts nothing.
    TitleUI::firstCanvas = TitleUI::TitleCanvasState::None;
    // Clears the task chosen by the first start, so the null check below speaks for the second
    // start alone.
    GameController::ResetStaticsForTests();
    auto* second = engine::GameObject::Create("Panel2")->AddComponent<PlaylistUI>();
    // The id has the form of a custom task's id, but ResetWorld adds only the A and B ones, so the
    // catalogue lookup finds nothing.
    second->StartPlaylist(Make({{"loc_" + std::string(64, 'F'), "Gone"}}), false, false);
    EXPECT_FALSE(Loading());
    EXPECT_EQ(GameController::Task(), nullptr);
    EXPECT_FALSE(PlaylistController::Instance().IsPlaying());
    EXPECT_EQ(NativeAlert::OpenCount(), 1) << "the player is told";
    EXPECT_FALSE(second->Starting()) << "and may try again";
}

// The real fetcher against the stand-in server on a free port.
class PlaylistStartFlowServerTest : public server::testing::BackendFixture {
protected:
    void SetUp() override {
        // The base fixture is set up first and torn down last, so its server outlives everything
        // the playlist code does with it.
        BackendFixture::SetUp();
        ResetWorld();
        GameController::ResetStaticsForTests();
        // With no scripted fetcher in place, PlaylistUI goes through the real one.
        PlaylistTaskFetcher::SetCurrent(nullptr);
        engine::SceneManager::RegisterScene("Play", [] {});
        TitleUI::firstCanvas = TitleUI::TitleCanvasState::None;
    }
    void TearDown() override {
        GameController::ResetStaticsForTests();
        TearDownWorld();
        BackendFixture::TearDown();
    }
};

TEST_F(PlaylistStartFlowServerTest, ItemsAreFetchedAndBadOrMissingOnesFailByName) {
    Login("playlist-device");
    // The item itself is valid, so its request succeeds. Only the content is unusable, which moves
    // the failure to the download stage.
    engine::backend::CatalogItem item = Upload("Broken task", "TaskOfficialCustom", "not a task");
    ASSERT_FALSE(item.Id.empty());
    auto playlist = std::make_shared<PlaylistLocal>("Online");
    // The stored names differ from the uploaded title, so the checks below can tell which of the
    // two a failure was reported under.
    playlist->UpdatePlaylist("Online", {GeneralTaskInfo("ooc_" + item.Id, "Cached broken"),
                                        GeneralTaskInfo("ooc_missing-1", "Cached missing"),
                                        GeneralTaskInfo("Bounce", "Bounce")});
    auto* ui = engine::GameObject::Create("Panel")->AddComponent<PlaylistUI>();
    ui->StartPlaylist(playlist, false, false);
    // Real requests are answered over several steps, so the test waits for the start instead of
    // checking at once.
    ASSERT_TRUE(StepUntil([] { return TitleUI::firstCanvas == TitleUI::TitleCanvasState::Playlist; }, 20));
    // The missing item fails its request; the real item downloads but is no task.
    const auto& failed = ui->FailedTaskNames();
    // One failure from each stage. The missing item never supplied a title and keeps its stored
    // name, while the broken one is listed by the title that came with the item.
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_NE(std::find(failed.begin(), failed.end(), "Cached missing"), failed.end());
    EXPECT_NE(std::find(failed.begin(), failed.end(), "Broken task"), failed.end())
        << "a failed download is named by the item's title";
    EXPECT_EQ(GameController::Task()->TaskId(), "Bounce");
}

}  // namespace
