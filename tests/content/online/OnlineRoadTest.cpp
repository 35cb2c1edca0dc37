// The whole online road, headless, in the real scenes against the stand-in server, with two
// players: A uploads two custom tasks and a playlist holding them from the upload windows; B
// finds them in the search windows, favourites a task (downloaded first), plays the playlist
// (its missing task fetched first behind the progress overlay) and rates the task on the result
// screen; A's own uploads show the rating and A renames the task; B's search shows the new title.
#include <gtest/gtest.h>

#include "content/playlists/PlaylistController.h"
#include "content/playlists/PlaylistFeature.h"
#include "content/playlists/PlaylistListControllerOnlineLocal.h"
#include "content/playlists/PlaylistListControllerOnlineSearch.h"
#include "content/playlists/PlaylistManager.h"
#include "content/playlists/PlaylistUI.h"
#include "menus/result/StarRating.h"
#include "menus/title/LoadingUI.h"
#include "tests/content/online/OnlineTaskWindowsFixture.h"

namespace {

using engine::NativeAlert;
using engine::ui::UiTest;

class OnlineRoadTest : public OnlineTaskWindowsFixture {
protected:
    void SetUp() override {
        OnlineTaskWindowsFixture::SetUp();
        PlaylistManager::Clear();
        PlaylistController::instance.reset();
        PlaylistFeature::InstallHooks();
    }
    void TearDown() override {
        PlaylistManager::Clear();
        PlaylistController::instance.reset();
        OnlineTaskWindowsFixture::TearDown();
    }

    // A player's game with its playlists read from its own folder.
    void BecomePlayer(const std::string& profile) {
        PlaylistManager::Clear();
        PlaylistController::instance.reset();
        Become(profile);
        PlaylistManager::InitializeList();
    }

    // From the training screen to the playlist panel's online tab.
    void OpenPlaylistOnlineTab() {
        if (UiTest::Find("ButtonCloseTraining")) ASSERT_TRUE(UiTest::Click("ButtonCloseTraining"));
        ASSERT_TRUE(UiTest::Click("ButtonPlaylist"));
        ASSERT_TRUE(UiTest::Click("PlaylistPanel/Tabs/TabOnline"));
        ASSERT_TRUE(StepUntil([] { return LoginManager::HasAccountInfo(); }));
    }

    static std::optional<engine::backend::CatalogItem> Item(OnlineRoadTest& t,
                                                            const std::string& id) {
        std::optional<engine::backend::CatalogItem> item;
        engine::backend::BackendClient::GetItem(
            id, [&](const auto& i) { item = i; }, nullptr);
        t.StepUntil([&] { return item.has_value(); }, 5);
        return item;
    }
};

TEST_F(OnlineRoadTest, TwoPlayersShareFindFavouritePlayRateAndRename) {
    // A: two custom tasks and a playlist of both, each from its upload window.
    BecomePlayer("A");
    auto zigzag = MakeCustomTask("Zigzag", "Left and right");
    auto orbit = MakeCustomTask("Orbit", "Round and round");
    ASSERT_TRUE(zigzag && orbit);
    OpenOnlineTab();
    const std::string zigzagId = UploadFromWindow(zigzag, "Zigzag", "Left and right, fast");
    const std::string orbitId = UploadFromWindow(orbit, "Orbit", "Round and round");
    ASSERT_FALSE(zigzagId.empty() || orbitId.empty());
    auto roadTrip = std::make_shared<PlaylistLocal>("Road trip");
    roadTrip->UpdatePlaylist("Road trip", {GeneralTaskInfo(*zigzag), GeneralTaskInfo(*orbit)});
    PlaylistManager::AddLocalPlaylist(roadTrip);
    OpenPlaylistOnlineTab();
    ASSERT_TRUE(UiTest::Click("CategoryUpload"));
    ASSERT_TRUE(
        UiTest::Click("UploadWindow/ListPlaylist/Viewport/Content/Row_" + roadTrip->PlaylistId()));
    Type("UploadWindow/InputDescription", "Both of my tasks");
    ASSERT_TRUE(Interactable("UploadWindow/ButtonUpload"));
    ASSERT_TRUE(UiTest::Click("UploadWindow/ButtonUpload"));
    ASSERT_TRUE(StepUntil([&] {
        return OnlineCacheManager::IsPlaylistUploaded(roadTrip->PlaylistId()) ||
               NativeAlert::OpenCount() > 0;
    }));
    ASSERT_EQ(NativeAlert::OpenCount(), 0);
    const std::string roadTripId =
        OnlineCacheManager::CacheData().uploadedPlaylistIds[roadTrip->PlaylistId()];

    // B finds the task in the task search and favourites it: downloaded first.
    BecomePlayer("B");
    OpenOnlineTab();
    ASSERT_TRUE(UiTest::Click("Row_ooc_" + zigzagId));
    ASSERT_TRUE(UiTest::Click("ButtonFavorite"));
    EXPECT_TRUE(UiTest::Find("LoadingOverlay")) << "the download shows the overlay";
    ASSERT_TRUE(StepUntil([&] { return OnlineCacheManager::IsTaskFavorite(zigzagId); }));
    EXPECT_TRUE(GameList::IsOnlineOfficialTaskCached("ooc_" + zigzagId, nullptr));
    EXPECT_FALSE(GameList::IsOnlineOfficialTaskCached("ooc_" + orbitId, nullptr));

    // B finds the playlist in the playlist search: its tasks are named by their shared ids.
    OpenPlaylistOnlineTab();
    ASSERT_TRUE(StepUntil([] {
        auto it = OnlineFeatureSearch::Searchers().find("PlaylistSearch");
        return it != OnlineFeatureSearch::Searchers().end() && it->second->HasSearchResult;
    }));
    harness.StepSeconds(0.6f);
    const std::string row = "SearchWindow/ListPlaylist/Viewport/Content/Row_" + roadTripId;
    ASSERT_TRUE(UiTest::Find(row));
    EXPECT_EQ(UiTest::TextOf(row), "Road trip");
    ASSERT_TRUE(UiTest::Click(row));
    auto* search = UiTest::Find("SearchWindow")->GetComponent<PlaylistListControllerOnlineSearch>();
    ASSERT_TRUE(search->SelectedPlaylist());
    ASSERT_EQ(search->TaskRows().size(), 2u);
    EXPECT_EQ(search->SelectedPlaylist()->GetTaskInfo(0)->TaskId(), "ooc_" + zigzagId);
    EXPECT_EQ(search->SelectedPlaylist()->GetTaskInfo(1)->TaskId(), "ooc_" + orbitId);

    // Play: the playlist is downloaded, then its missing task fetched behind the overlay,
    // whose progress passes the half of the item requests on its way to the download.
    ASSERT_TRUE(UiTest::Click("SearchWindow/ButtonPlay"));
    float progressWhileFetching = -1;
    ASSERT_TRUE(StepUntil(
        [&] {
            LoadingUI* overlay = LoadingUI::instance.Get();
            if (overlay && !GameList::IsOnlineOfficialTaskCached("ooc_" + orbitId, nullptr) &&
                PlaylistUI::instance && PlaylistUI::instance->Starting())
                progressWhileFetching = std::max(progressWhileFetching, overlay->Progress());
            return GameController::instance.Get() != nullptr;
        },
        30));
    EXPECT_GE(progressWhileFetching, 50.0f) << "the task was fetched behind the progress overlay";
    EXPECT_TRUE(GameList::IsOnlineOfficialTaskCached("ooc_" + orbitId, nullptr));
    EXPECT_TRUE(PlaylistManager::IsOnlinePlaylistCached("op_" + roadTripId));
    ASSERT_TRUE(PlaylistController::Instance().IsPlaying());
    EXPECT_EQ(PlaylistController::Instance().GetCurrentTask()->TaskId(), "ooc_" + zigzagId);

    // The run, then the rating row of the downloaded task; leaving sends the rating.
    PlayRun();
    harness.StepSeconds(1.2f);
    ASSERT_TRUE(UiTest::Find("StarRating"));
    ASSERT_TRUE(UiTest::Click("StarRating/Star4"));
    ASSERT_TRUE(UiTest::Click("ButtonExit"));
    ASSERT_TRUE(
        StepUntil([] { return engine::GameObject::FindObjectOfType<ResultUI>() == nullptr; }));
    EXPECT_EQ(OnlineCacheManager::GetSubmittedRating(zigzagId), 4);
    ASSERT_TRUE(StepUntil([&] {
        auto item = Item(*this, zigzagId);
        return item && item->Rating && item->Rating->TotalCount == 1;
    }));

    // A's own uploads show the rating; A renames the task.
    BecomePlayer("A");
    OpenOnlineTab();
    ASSERT_TRUE(UiTest::Click("CategoryMyUploads"));
    ASSERT_TRUE(StepUntil([] { return RowNames("ListUploaded").size() == 2; }));
    ASSERT_TRUE(UiTest::Click("Row_ooc_" + zigzagId));
    EXPECT_EQ(UiTest::TextOf("ManageWindow/TextRatingCount"), "(1)");
    EXPECT_FLOAT_EQ(
        UiTest::Find("ManageWindow/StarRating")->GetComponent<StarRating>()->CurrentRating(), 4.0f);
    Type("InputUploadedName", "Zigzag Deluxe");
    ASSERT_TRUE(Interactable("ButtonUpdateTask"));
    ASSERT_TRUE(UiTest::Click("ButtonUpdateTask"));
    ASSERT_TRUE(StepUntil([&] {
        auto item = Item(*this, zigzagId);
        return item && item->Title["NEUTRAL"] == "Zigzag Deluxe";
    }));

    // B's search shows the new title.
    BecomePlayer("B");
    OpenOnlineTab();
    ASSERT_TRUE(UiTest::Find("Row_ooc_" + zigzagId));
    EXPECT_EQ(UiTest::TextOf("Row_ooc_" + zigzagId), "Zigzag Deluxe");
}

}  // namespace
