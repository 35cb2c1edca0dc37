// The online playlist windows in the real title scene against the stand-in server: login before
// the first search, upload rules and readiness check, shared task ids, text shown as typed,
// downloads before play and favourite, own uploads, and the tab kept on reopening.
#include <gtest/gtest.h>

#include "tests/content/playlists/PlaylistOnlineFixture.h"

namespace {

using namespace playlist_testing;
using engine::GameObject;
using engine::NativeAlert;
using engine::backend::CatalogItem;
using engine::ui::UiTest;

// Plays whole online stories through the title scene's windows, mostly with device A sharing
// something and device B finding it. Each test prepares its device with Become, opens the windows
// by clicking, and then checks three places against each other: what the window shows, what
// OnlineCacheManager and PlaylistManager recorded, and which files were written. Uploads that the
// windows would not allow are sent with UploadRaw. Waits on the server go through StepUntil, while
// checks that nothing happened first let some time pass.
class PlaylistOnlineWindowTest : public PlaylistOnlineFixture {};

TEST_F(PlaylistOnlineWindowTest, UploadRulesReadinessAndSharedTaskIds) {
    Become("A");
    const std::string ranked = GameList::GetRankedTasks().front()->TaskId();
    // Records an upload without making one: from now on kCustomA counts as shared under the item
    // id "task-1".
    OnlineCacheManager::OnUploadTask(kCustomA, "task-1");
    // Holds one entry of each kind that may be shared: a ranked task, an uploaded custom task and
    // a downloaded one.
    auto ready =
        AddPlaylist("Ready", {{ranked, ""}, {kCustomA, ""}, {"ooc_item-9", "Fetched later"}});
    auto notUploaded = AddPlaylist("Not uploaded", {{ranked, ""}, {kCustomB, ""}});
    // Has the form of a custom task id, but no task on the device belongs to it.
    const std::string deleted = "loc_" + std::string(64, 'D');
    auto missing = AddPlaylist("Missing", {{kCustomB, ""}, {deleted, "Gone"}});

    UIPlaylistOnlineWindow* online = OpenOnlineTab();
    ASSERT_TRUE(online);
    ASSERT_TRUE(UiTest::Click("CategoryUpload"));
    // Tabs are known by number: these tests see 0 for search, 1 for favourites and 3 for upload.
    EXPECT_EQ(online->ShownTab(), 3);
    auto* controller =
        UiTest::Find("UploadWindow")->GetComponent<PlaylistListControllerOnlineLocal>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller->SelectedPlaylist(), ready) << "the oldest playlist is selected first";
    EXPECT_EQ(UiTest::TextOf("UploadWindow/InputName"), "Ready");
    // The description starts empty, so the upload button stays disabled until the player has typed
    // one.
    EXPECT_EQ(UiTest::TextOf("UploadWindow/InputDescription"), "");

    // The button's rules: name and description not blank, at most 100 and 5000 units.
    engine::ui::Button* upload = ButtonOf("UploadWindow/ButtonUpload");
    struct Case {
        std::string name, description;
        bool allowed;
    };
    // Each limit is tried on both sides: names of 100 and 101, descriptions of 5000 and 5001. The
    // name ending in an accented letter has 99 letters plus one character stored as two bytes.
    // That is 101 bytes but 100 units, so a rule that counted bytes would refuse it.
    const Case cases[] = {{"Ready", "", false},
                          {"Ready", " \t\n", false},
                          {" ", "About", false},
                          {std::string(101, 'n'), "About", false},
                          {std::string(100, 'n'), "About", true},
                          {std::string(99, 'n') + "\xC3\xA9", "About", true},  // 100 units in UTF-8
                          {"Ready", std::string(5001, 'd'), false},
                          {"Ready", std::string(5000, 'd'), true}};
    for (const Case& c : cases) {
        // Names the failing case in the output; the texts are cut to eight characters because some
        // are thousands long.
        SCOPED_TRACE(c.name.substr(0, 8) + " / " + c.description.substr(0, 8));
        // No frame is stepped between setting the texts and the check, so the button has to follow
        // each text change directly.
        controller->inputName->SetText(c.name);
        controller->inputDescription->SetText(c.description);
        EXPECT_EQ(upload->Interactable(), c.allowed);
    }

    // A never-uploaded custom task: one alert naming it, nothing sent.
    ASSERT_TRUE(UiTest::Click("UploadWindow/ListPlaylist/Viewport/Content/Row_" +
                              notUploaded->PlaylistId()));
    // Typed after the row is selected, because a blank description would keep the button disabled
    // and the readiness check would never run.
    controller->inputDescription->SetText("About");
    ASSERT_TRUE(UiTest::Click("UploadWindow/ButtonUpload"));
    ASSERT_EQ(NativeAlert::OpenCount(), 1);
    // The ranked task in the same playlist is not named, since it needs no upload.
    EXPECT_EQ(NativeAlert::Top()->message, "Upload these custom tasks first: Custom B");
    NativeAlert::Press(0);
    // A deleted task is named first, even with other tasks not uploaded.
    ASSERT_TRUE(
        UiTest::Click("UploadWindow/ListPlaylist/Viewport/Content/Row_" + missing->PlaylistId()));
    controller->inputDescription->SetText("About");
    ASSERT_TRUE(UiTest::Click("UploadWindow/ButtonUpload"));
    ASSERT_EQ(NativeAlert::OpenCount(), 1);
    // The playlist also holds Custom B, which is not uploaded either, yet only the deleted task is
    // named. Its cached name "Gone" is not used in the message.
    EXPECT_EQ(NativeAlert::Top()->message, "These tasks are not on this device: ###NOT FOUND###");
    NativeAlert::Press(0);
    // Half a second of frames gives a wrongly started upload time to show before the two checks
    // that nothing was recorded.
    harness.StepSeconds(0.5f);
    EXPECT_FALSE(OnlineCacheManager::IsPlaylistUploaded(notUploaded->PlaylistId()));
    EXPECT_FALSE(OnlineCacheManager::IsPlaylistUploaded(missing->PlaylistId()));

    // Ranked, uploaded custom and downloaded tasks are ready; the copy names the custom task
    // by its uploaded id.
    ASSERT_TRUE(
        UiTest::Click("UploadWindow/ListPlaylist/Viewport/Content/Row_" + ready->PlaylistId()));
    controller->inputDescription->SetText("Three kinds");
    ASSERT_TRUE(UiTest::Click("UploadWindow/ButtonUpload"));
    // The upload is recorded under the local playlist's id, which is how the window knows later
    // that it has been shared.
    ASSERT_TRUE(
        StepUntil([&] { return OnlineCacheManager::IsPlaylistUploaded(ready->PlaylistId()); }));
    EXPECT_EQ(NativeAlert::OpenCount(), 0);
    EXPECT_EQ(controller->SelectedPlaylist(), ready) << "selected again after the rebuild";
    // A playlist that has been shared cannot be sent again, even though its name and description
    // are still valid.
    EXPECT_FALSE(upload->Interactable());
    EXPECT_EQ(UiTest::TextOf("UploadWindow/ButtonUpload"), "Uploaded");
    // The copy stays on disk after the upload, so it can be read back to see which ids were sent.
    const std::string copyPath = engine::AppPaths::PersistentDataPath() + "/temp/playlist.opl";
    auto copy = PlaylistOnlinePlayable::Deserialize(engine::Files::ReadAllBytes(copyPath));
    ASSERT_TRUE(copy);
    std::vector<std::string> ids;
    for (const auto& e : copy->Elements()) ids.push_back(e.taskId);
    // Only the middle id changes: kCustomA becomes "ooc_" plus its recorded item id "task-1". A
    // local id would mean nothing on another device, while the other two ids can be shared as they
    // are.
    EXPECT_EQ(ids, (std::vector<std::string>{ranked, "ooc_task-1", "ooc_item-9"}));

    // The search finds it, with the same ids in its description.
    ASSERT_TRUE(UiTest::Click("CategorySearch"));
    Search("Ready");
    auto* search = SearchController("SearchWindow");
    // The result has not been downloaded, so its tasks and their ids can only come from the item's
    // description.
    ASSERT_TRUE(search && search->SelectedPlaylist());
    EXPECT_EQ(search->SelectedPlaylist()->Name(), "Ready");
    EXPECT_EQ(search->SelectedPlaylist()->Description(), "Three kinds");
    ASSERT_EQ(search->SelectedPlaylist()->GetTaskInfo(1)->TaskId(), "ooc_task-1");
    EXPECT_EQ(search->TaskRows().size(), 3u);
    EXPECT_EQ(UiTest::TextOf("SearchWindow/TotalTaskCount"), "3 tasks");

    // Every upload replaces the one temporary copy.
    OnlineCacheManager::OnUploadTask(kCustomB, "task-2");
    ASSERT_TRUE(UiTest::Click("CategoryUpload"));
    ASSERT_TRUE(UiTest::Click("UploadWindow/ListPlaylist/Viewport/Content/Row_" +
                              notUploaded->PlaylistId()));
    controller->inputDescription->SetText("Now ready");
    ASSERT_TRUE(UiTest::Click("UploadWindow/ButtonUpload"));
    ASSERT_TRUE(StepUntil(
        [&] { return OnlineCacheManager::IsPlaylistUploaded(notUploaded->PlaylistId()); }));
    copy = PlaylistOnlinePlayable::Deserialize(engine::Files::ReadAllBytes(copyPath));
    ASSERT_TRUE(copy);
    // Two entries instead of the earlier three show that the new copy has replaced the old one.
    ASSERT_EQ(copy->Count(), 2);
    EXPECT_EQ(copy->Elements()[1].taskId, "ooc_task-2");
    std::vector<std::string> copies;
    // Other files may lie in the folder too; only playlist copies are counted.
    for (const std::string& f :
         online_test::FilesUnder(engine::AppPaths::PersistentDataPath() + "/temp"))
        if (f.ends_with(".opl")) copies.push_back(f);
    EXPECT_EQ(copies, std::vector<std::string>{"playlist.opl"}) << "one copy, replaced";
}

TEST_F(PlaylistOnlineWindowTest, OtherPlayersPlaylistsDownloadBeforeFavouriteAndPlay) {
    // A shares a playlist whose texts hold rich-text tags, one whose description is not a
    // playlist description, one whose file is a task, and a task item.
    Become("A");
    const std::string ranked = GameList::GetRankedTasks().front()->TaskId();
    AddPlaylist("Tags", {{ranked, ""}});
    UIPlaylistOnlineWindow* online = OpenOnlineTab();
    ASSERT_TRUE(online);
    ASSERT_TRUE(UiTest::Click("CategoryUpload"));
    auto* upload = UiTest::Find("UploadWindow")->GetComponent<PlaylistListControllerOnlineLocal>();
    upload->inputName->SetText(kTagged);
    upload->inputDescription->SetText("About " + kTagged);
    ASSERT_TRUE(UiTest::Click("UploadWindow/ButtonUpload"));
    ASSERT_TRUE(
        StepUntil([&] { return !OnlineCacheManager::CacheData().uploadedPlaylistIds.empty(); }));
    // A has uploaded a single playlist so far, so the first record is the right one; its value is
    // the item's id.
    const std::string taggedId =
        OnlineCacheManager::CacheData().uploadedPlaylistIds.begin()->second;
    PlaylistOnlinePlayable playable(std::vector<GeneralTaskInfo>{{ranked, "Ranked"}});
    // Only the description is broken here; the file is a sound playlist, which is why it can still
    // be downloaded later.
    const CatalogItem bad =
        UploadRaw("Bad description", "{not json", playable.Serialize(), "Playlist");
    // Here the item counts as a playlist, so it is listed, but its file is marked as a task, which
    // makes the download fail.
    const CatalogItem wrongType =
        UploadRaw("Wrong type", "", playable.Serialize(), "TaskOfficialCustom");
    std::optional<CatalogItem> task;
    {
        // An item of another content type, which the playlist lists must leave out. Three bytes
        // are enough, as the test checks only that no row appears for it.
        auto info = std::make_shared<UgcUploadInfo>();
        info->title = "A task";
        info->contentType = "CustomTask";
        const std::string path = harness.TempRoot() + "/task.oct";
        engine::Files::WriteAllBytes(path, std::vector<uint8_t>{1, 2, 3});
        info->ugcFiles.emplace_back("TaskOfficialCustom", path);
        info->uploadCompleteCallback = [&](const CatalogItem& item) { task = item; };
        ModRequestManager::StartUploadFiles(info);
        ASSERT_TRUE(StepUntil([&] { return task.has_value(); }));
    }

    // A's own uploads list the playlists only; a new title goes to the backend.
    ASSERT_TRUE(UiTest::Click("CategoryMyUploads"));
    auto* manage = UiTest::Find("ManageWindow")->GetComponent<PlaylistListControllerOnlineManage>();
    // The list comes from the server, so a first selection shows that it has arrived.
    ASSERT_TRUE(StepUntil([&] { return manage->SelectedPlaylist() != nullptr; }));
    // Leaves time for further rows, so the missing task row below is not merely late.
    harness.StepSeconds(0.5f);
    for (const std::string& id : {taggedId, bad.Id, wrongType.Id})
        EXPECT_TRUE(UiTest::Find("ManageWindow/ListPlaylist/Viewport/Content/Row_" + id)) << id;
    EXPECT_FALSE(UiTest::Find("ManageWindow/ListPlaylist/Viewport/Content/Row_" + task->Id));
    ASSERT_TRUE(UiTest::Click("ManageWindow/ListPlaylist/Viewport/Content/Row_" + wrongType.Id));
    // The button depends on a difference from what the server holds, not just on valid texts.
    EXPECT_FALSE(ButtonOf("ManageWindow/ButtonUpdate")->Interactable()) << "nothing changed yet";
    manage->textPlaylistName->SetText("Wrong type, renamed");
    manage->textDescription->SetText("Now described");
    ASSERT_TRUE(ButtonOf("ManageWindow/ButtonUpdate")->Interactable());
    ASSERT_TRUE(UiTest::Click("ManageWindow/ButtonUpdate"));
    // The list is rebuilt after the update, and for a while there may be no selection or no row.
    // The earlier conditions guard the later ones, so the row's text is read only once the row
    // exists again.
    ASSERT_TRUE(StepUntil([&] {
        return manage->SelectedPlaylist() && manage->SelectedPlaylist()->Name() != kTagged &&
               UiTest::Find("ManageWindow/ListPlaylist/Viewport/Content/Row_" + wrongType.Id) &&
               UiTest::TextOf("ManageWindow/ListPlaylist/Viewport/Content/Row_" + wrongType.Id) ==
                   "Wrong type, renamed";
    }));

    // B finds them; every text is shown as typed.
    Become("B");
    online = OpenOnlineTab();
    ASSERT_TRUE(online);
    // The tab is a new one in B's title scene; A had last used the own-uploads window.
    EXPECT_EQ(online->ShownTab(), 0) << "the search window opens first";
    auto searcher = OnlineFeatureSearch::Searchers().at("PlaylistSearch");
    ASSERT_TRUE(StepUntil([&] { return searcher->HasSearchResult; }));
    harness.Step();
    const std::string taggedRow = "SearchWindow/ListPlaylist/Viewport/Content/Row_" + taggedId;
    ASSERT_TRUE(UiTest::Find(taggedRow));
    // Tags that were read as markup would be missing from the displayed text, and the comparison
    // would fail.
    EXPECT_EQ(UiTest::DisplayedTextOf(taggedRow), kTagged);
    ASSERT_TRUE(UiTest::Click(taggedRow));
    auto* search = SearchController("SearchWindow");
    ASSERT_TRUE(search->SelectedPlaylist());
    const std::string description =
        UiTest::DisplayedTextOf("SearchWindow/Description/Viewport/Content/DescriptionText");
    EXPECT_NE(description.find("About " + kTagged), std::string::npos) << description;
    // The window puts its own "Shared on " line before the player's text, so the two parts are
    // checked separately.
    EXPECT_EQ(description.substr(0, 10), "Shared on ");
    for (PlaylistTaskOrderElement* row : search->TaskRows())
        EXPECT_FALSE(row->textTaskName->RichText()) << "task names are shown as typed";
    // The wording has no singular form, so one task reads as "1 tasks".
    EXPECT_EQ(UiTest::TextOf("SearchWindow/TotalTaskCount"), "1 tasks");

    // Bad JSON: no tasks, no text, and it still downloads for a favourite.
    ASSERT_TRUE(UiTest::Click("SearchWindow/ListPlaylist/Viewport/Content/Row_" + bad.Id));
    // The file holds one task, but the window counts what the description lists, and this one
    // cannot be read.
    EXPECT_EQ(UiTest::TextOf("SearchWindow/TotalTaskCount"), "0 tasks");
    EXPECT_EQ(UiTest::TextOf("SearchWindow/Description/Viewport/Content/DescriptionText"), "");
    EXPECT_TRUE(search->TaskRows().empty());
    ASSERT_TRUE(UiTest::Click("SearchWindow/ButtonFavorite"));
    // The favourite needs the download first, so the loading overlay must be up right after the
    // click.
    EXPECT_TRUE(LoadingUI::instance && LoadingUI::instance->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return OnlineCacheManager::IsPlaylistFavorite(bad.Id); }));
    // Downloaded playlists are cached under "op_" plus the item id, and the file name repeats that
    // id.
    EXPECT_TRUE(PlaylistManager::IsOnlinePlaylistCached("op_" + bad.Id));
    EXPECT_TRUE(engine::Files::Exists(engine::AppPaths::PersistentDataPath() +
                                      "/onlinePlaylist/playlist-op_" + bad.Id + ".opl"));

    // A failed download: one alert with its code, no favourite, nothing cached.
    ASSERT_TRUE(UiTest::Click("SearchWindow/ListPlaylist/Viewport/Content/Row_" + wrongType.Id));
    ASSERT_TRUE(UiTest::Click("SearchWindow/ButtonFavorite"));
    ASSERT_TRUE(StepUntil([] { return NativeAlert::OpenCount() > 0; }));
    // The message holds the title that A typed in the update, so B is seeing the renamed item.
    EXPECT_EQ(NativeAlert::Top()->message,
              "The playlist \"Wrong type, renamed\" could not be downloaded (code 100).");
    NativeAlert::Press(0);
    // The favourite is recorded only after a successful download, so a failed one must leave
    // neither a favourite nor a cached playlist.
    EXPECT_FALSE(OnlineCacheManager::IsPlaylistFavorite(wrongType.Id));
    EXPECT_FALSE(PlaylistManager::IsOnlinePlaylistCached("op_" + wrongType.Id));

    // The favourites window lists the downloaded favourite only.
    ASSERT_TRUE(UiTest::Click("CategoryFavorites"));
    EXPECT_TRUE(UiTest::Find("FavoriteWindow/ListPlaylist/Viewport/Content/Row_" + bad.Id));
    EXPECT_FALSE(UiTest::Find("FavoriteWindow/ListPlaylist/Viewport/Content/Row_" + wrongType.Id));
    ASSERT_TRUE(SearchController("FavoriteWindow")->SelectedPlaylist());

    // Reopening keeps the inner tab and signs in no more: with the server gone a new login
    // would fail and show the retry window.
    ugc->Stop();
    // Leaving for the local tab and coming back is what reopens the online window.
    ASSERT_TRUE(UiTest::Click("PlaylistPanel/Tabs/TabLocal"));
    ASSERT_TRUE(UiTest::Click("PlaylistPanel/Tabs/TabOnline"));
    // A new login attempt would have a second to fail and bring up its window.
    harness.StepSeconds(1.0f);
    EXPECT_EQ(online->ShownTab(), 1);
    EXPECT_TRUE(UiTest::Find("FavoriteWindow"));
    // The window may be present without being shown, so it counts as open only if it is also the
    // topmost thing at its centre.
    EXPECT_FALSE(UiTest::Find("OnlineAuthentication/Blocker/AuthWindow") &&
                 UiTest::IsTopMostAtCenter("OnlineAuthentication/Blocker/AuthWindow"));
}

TEST_F(PlaylistOnlineWindowTest, PlayingASearchResultDownloadsItFirst) {
    Become("A");
    const std::string ranked = GameList::GetRankedTasks().front()->TaskId();
    // A needs the tab only for its login, since UploadRaw requires a signed-in device.
    ASSERT_TRUE(OpenOnlineTab());
    PlaylistOnlinePlayable playable(std::vector<GeneralTaskInfo>{{ranked, "Ranked"}});
    // Description and file are made from the same entries, so the list B sees matches the playlist
    // it downloads.
    const CatalogItem shared =
        UploadRaw("Shared", PlaylistDescription("Play me", playable.GetTaskInfos()).Serialize(),
                  playable.Serialize(), "Playlist");

    Become("B");
    ASSERT_TRUE(OpenOnlineTab());
    auto searcher = OnlineFeatureSearch::Searchers().at("PlaylistSearch");
    ASSERT_TRUE(StepUntil([&] { return searcher->HasSearchResult; }));
    harness.Step();
    auto* search = SearchController("SearchWindow");
    ASSERT_TRUE(search->SelectedPlaylist());
    // The selected result must still be a placeholder. Its GetTask throws, so Play cannot start
    // before the real playlist has been fetched.
    EXPECT_TRUE(std::dynamic_pointer_cast<PlaylistOnlinePlaceholder>(search->SelectedPlaylist()));
    ASSERT_TRUE(UiTest::Click("SearchWindow/ButtonPlay"));
    // The wait covers the download and the change to the play scene, so it gets 30 seconds instead
    // of the usual 20.
    ASSERT_TRUE(StepUntil([] { return GameController::instance.Get() != nullptr; }, 30));
    ASSERT_TRUE(PlaylistController::Instance().IsPlaying());
    // The running task comes from the downloaded file, and the cached playlist checked next shows
    // that the download took place.
    EXPECT_EQ(PlaylistController::Instance().GetCurrentTask()->TaskId(), ranked);
    EXPECT_TRUE(PlaylistManager::IsOnlinePlaylistCached("op_" + shared.Id));
}

TEST_F(PlaylistOnlineWindowTest, ShareButtonOpensTheUploadWindowBeforeTheOnlineTabWasOpened) {
    Become("A");
    auto playlist = AddPlaylist("Mine", {{GameList::GetRankedTasks().front()->TaskId(), ""}});
    // The scene is loaded by hand because OpenOnlineTab would open the tab and finish the login,
    // and the share button must work without either.
    engine::SceneManager::LoadSceneImmediate("Title");
    harness.Step();
    ASSERT_TRUE(UiTest::Click("ButtonPlaylist"));
    ASSERT_TRUE(UiTest::Click("LocalWindow/ButtonShare"));
    UIPlaylistOnlineWindow* online = PlaylistUI::instance->windowOnline.Get();
    ASSERT_TRUE(online && online->GetGameObject()->ActiveSelf());
    // The share button has to pass over the search window, which is shown first otherwise, and
    // take the chosen playlist's name along.
    EXPECT_EQ(online->ShownTab(), 3);
    EXPECT_TRUE(UiTest::Find("UploadWindow"));
    EXPECT_EQ(UiTest::TextOf("UploadWindow/InputName"), "Mine");
    ASSERT_TRUE(StepUntil([] { return LoginManager::HasAccountInfo(); })) << "the login runs too";

    // After an online delete the playlist can be uploaded again.
    auto* upload = UiTest::Find("UploadWindow")->GetComponent<PlaylistListControllerOnlineLocal>();
    upload->inputDescription->SetText("Mine to share");
    ASSERT_TRUE(UiTest::Click("UploadWindow/ButtonUpload"));
    ASSERT_TRUE(
        StepUntil([&] { return OnlineCacheManager::IsPlaylistUploaded(playlist->PlaylistId()); }));
    ASSERT_TRUE(UiTest::Click("CategoryMyUploads"));
    auto* manage = UiTest::Find("ManageWindow")->GetComponent<PlaylistListControllerOnlineManage>();
    ASSERT_TRUE(StepUntil([&] { return manage->SelectedPlaylist() != nullptr; }));
    ASSERT_TRUE(UiTest::Click("ManageWindow/ButtonDeleteOnline"));
    ASSERT_EQ(NativeAlert::OpenCount(), 1);
    // Pressing button 0 confirms the question, and only then is the delete sent.
    NativeAlert::Press(0);
    // The local upload record has to go as well, since it is what keeps the upload button
    // disabled.
    ASSERT_TRUE(
        StepUntil([&] { return !OnlineCacheManager::IsPlaylistUploaded(playlist->PlaylistId()); }));
    // This was A's only upload, so the list ends up empty and nothing can stay selected.
    ASSERT_TRUE(StepUntil([&] { return manage->SelectedPlaylist() == nullptr; }));
    ASSERT_TRUE(UiTest::Click("CategoryUpload"));
    // The handler is called directly because no other playlist is being selected here; it brings
    // the window up to date with the upload record.
    upload->OnSelectedPlaylistChanged();
    // With the record gone, a valid description is enough to enable the button again.
    upload->inputDescription->SetText("Again");
    EXPECT_TRUE(ButtonOf("UploadWindow/ButtonUpload")->Interactable());
    EXPECT_EQ(UiTest::TextOf("UploadWindow/ButtonUpload"), "Upload");
}

TEST_F(PlaylistOnlineWindowTest, StartingALocalPlaylistSignsInToFetchItsDownloadedTask) {
    Become("A");
    ASSERT_TRUE(OpenOnlineTab());
    const TaskMetaDataOfficialCustom record = online_test::CustomRecord("Shared task");
    // The bytes are a complete task record, because B has to load and play this task later.
    const CatalogItem task = UploadRaw("Shared task", "About it", online_test::RecordBytes(record),
                                       "TaskOfficialCustom", "CustomTask");
    // A failed upload returns an item without an id, and the "ooc_" id built from it below would
    // name no task.
    ASSERT_FALSE(task.Id.empty());

    // B has the task only in a playlist and has not signed in yet.
    Become("B");
    // The entry gives B the task's id and name but not the task itself, which must be fetched
    // before it can be played.
    AddPlaylist("With a shared task", {{"ooc_" + task.Id, "Shared task"}});
    engine::SceneManager::LoadSceneImmediate("Title");
    harness.Step();
    ASSERT_TRUE(UiTest::Click("ButtonPlaylist"));
    // Opening the panel on its local window must not sign in, so the login seen further down can
    // only come from pressing Play.
    ASSERT_FALSE(LoginManager::HasAccountInfo());
    ASSERT_TRUE(UiTest::Click("LocalWindow/ButtonPlay"));
    // Play has to pass through login, task download and scene change before the controller exists,
    // hence the longer limit.
    ASSERT_TRUE(StepUntil([] { return GameController::instance.Get() != nullptr; }, 30));
    EXPECT_TRUE(LoginManager::HasAccountInfo()) << "signed in through the overlay";
    // The cache test shows that the task was really fetched, and the current task's id shows that
    // it is the one being played.
    EXPECT_TRUE(GameList::IsOnlineOfficialTaskCached("ooc_" + task.Id, nullptr));
    EXPECT_EQ(PlaylistController::Instance().GetCurrentTask()->TaskId(), "ooc_" + task.Id);
}

}  // namespace
