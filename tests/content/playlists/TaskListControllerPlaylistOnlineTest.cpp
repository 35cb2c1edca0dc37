// The playlist editor's online picker in the real title scene against the stand-in server:
// sign-in on the first opening before the search fills, taps that select then add, shared tasks
// added without a download and fetched when the playlist starts, the favourites, ignored
// selections, players' text shown as typed, and reopening without building anything again.
#include <gtest/gtest.h>

#include "content/online/TaskOnlineBase.h"
#include "content/online/TaskOnlineOfficialCustom.h"
#include "content/online/TaskOnlinePlaceholder.h"
#include "content/playlists/PlaylistEditorTaskOrderElement.h"
#include "content/playlists/PlaylistEditorUI.h"
#include "content/playlists/PlaylistListControllerLocal.h"
#include "content/playlists/PlaylistTaskFetcher.h"
#include "content/playlists/TaskListControllerPlaylistOnlineSearch.h"
#include "engine/ui/CanvasGroup.h"
#include "menus/widgets/SelectorButtonTask.h"
#include "menus/widgets/SelectorListTask.h"
#include "tests/content/playlists/PlaylistOnlineFixture.h"

namespace {

const std::string kSearchRows = "ListEditorSearch/Viewport/Content/";
const std::string kFavoriteRows = "ListEditorFavorites/Viewport/Content/";

class TaskListControllerPlaylistOnlineTest : public PlaylistOnlineFixture {
protected:
    void SignIn() {
        bool signedIn = false;
        LoginManager::PerformSilentLogin(
            [&](const auto&) { signedIn = true; },
            [](const auto& e) { ADD_FAILURE() << e.GenerateErrorReport(); });
        ASSERT_TRUE(StepUntil([&] { return signedIn; }));
    }

    // Player A shares custom tasks with these titles; their items, in order.
    std::vector<CatalogItem> ShareAsA(const std::vector<std::string>& titles) {
        Become("A");
        SignIn();
        std::vector<CatalogItem> items;
        char digit = 'A';
        for (const std::string& title : titles) {
            const TaskMetaDataOfficialCustom record = online_test::CustomRecord(title, digit++);
            items.push_back(UploadRaw(title, "About " + title, online_test::RecordBytes(record),
                                      "TaskOfficialCustom", "CustomTask"));
            EXPECT_FALSE(items.back().Id.empty());
        }
        return items;
    }

    void LoadTitle() {
        engine::SceneManager::LoadSceneImmediate("Title");
        harness.Step();
        ASSERT_TRUE(UiTest::Click("ButtonPlaylist"));
    }

    static bool Searched() {
        auto it = OnlineFeatureSearch::Searchers().find("TaskSearch");
        return it != OnlineFeatureSearch::Searchers().end() && it->second->HasSearchResult;
    }

    // The editor on a new playlist, its online picker shown, signed in and its search shown.
    void OpenOnlinePicker() {
        ASSERT_TRUE(UiTest::Click("ButtonNewPlaylist"));
        ASSERT_TRUE(Editor() && Editor()->IsOpen());
        ASSERT_TRUE(UiTest::Click("PlaylistEditor/Tabs/TabOnline"));
        ASSERT_TRUE(StepUntil([] { return LoginManager::HasAccountInfo(); }));
        ASSERT_TRUE(StepUntil(Searched));
        harness.StepSeconds(0.6f);
    }

    static PlaylistEditorUI* Editor() { return PlaylistEditorUI::instance.Get(); }
    static TaskListControllerPlaylistOnlineSearch* Picker(const std::string& window) {
        GameObject* go = UiTest::Find(window);
        return go ? go->GetComponent<TaskListControllerPlaylistOnlineSearch>() : nullptr;
    }
    static SelectorButtonTask* Row(const std::string& path) {
        GameObject* go = UiTest::Find(path);
        return go ? go->GetComponent<SelectorButtonTask>() : nullptr;
    }
    static std::vector<SelectorButtonTask*> Rows(const std::string& list) {
        GameObject* go = UiTest::Find(list);
        return go ? go->GetComponent<SelectorListTask>()->Elements()
                  : std::vector<SelectorButtonTask*>{};
    }
    static std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (const auto& info : Editor()->PlaylistTasks()) ids.push_back(info.TaskId());
        return ids;
    }
    static float Alpha(const std::string& path) {
        return UiTest::Find(path)->GetComponent<engine::ui::CanvasGroup>()->Alpha();
    }
};

TEST_F(TaskListControllerPlaylistOnlineTest, SignsInThenTapsSelectAndAddSharedTasksFetchedAtStart) {
    const auto items = ShareAsA({"Zigzag", kTagged});
    const std::string zigzag = "ooc_" + items[0].Id, tagged = "ooc_" + items[1].Id;
    Become("B");
    LoadTitle();
    ASSERT_TRUE(UiTest::Click("ButtonNewPlaylist"));
    ASSERT_TRUE(UiTest::Click("PlaylistEditor/Tabs/TabOnline"));
    // The search window shows at once behind the sign-in overlay; nothing is searched yet.
    EXPECT_TRUE(UiTest::Find("EditorSearchWindow"));
    EXPECT_FALSE(UiTest::Find("EditorFavoriteWindow"));
    EXPECT_FALSE(LoginManager::HasAccountInfo());
    EXPECT_TRUE(UiTest::Find("OnlinePicker/OnlineOverlayArea/OnlineAuthentication/Blocker")
                    ->GetComponent<engine::ui::CanvasGroup>()
                    ->BlocksRaycasts());
    EXPECT_TRUE(Rows("ListEditorSearch").empty());
    EXPECT_FALSE(OnlineFeatureSearch::Searchers().contains("TaskSearch"));
    ASSERT_TRUE(StepUntil([] { return LoginManager::HasAccountInfo(); }));
    ASSERT_TRUE(StepUntil(Searched));
    harness.StepSeconds(0.6f);
    EXPECT_EQ(Alpha("OnlinePicker/OnlineOverlayArea/OnlineAuthentication/Blocker"), 0.0f);

    // Both shared tasks, not downloaded; the player's tags shown as typed.
    ASSERT_EQ(Rows("ListEditorSearch").size(), 2u);
    SelectorButtonTask* zigzagRow = Row(kSearchRows + "Row_" + zigzag);
    SelectorButtonTask* taggedRow = Row(kSearchRows + "Row_" + tagged);
    ASSERT_TRUE(zigzagRow && taggedRow);
    EXPECT_TRUE(std::dynamic_pointer_cast<TaskOnlinePlaceholder>(zigzagRow->BackingData()));
    EXPECT_FALSE(taggedRow->text->RichText());
    EXPECT_EQ(taggedRow->text->GetText(), kTagged);
    EXPECT_EQ(UiTest::DisplayedTextOf(kSearchRows + "Row_" + tagged), kTagged);

    // The page's first row is shown selected; the other one needs a tap to select, then one
    // to add, then each tap adds it again.
    auto* picker = Picker("EditorSearchWindow");
    ASSERT_TRUE(picker);
    SelectorButtonTask* first = Rows("ListEditorSearch").front();
    SelectorButtonTask* second = Rows("ListEditorSearch").back();
    EXPECT_EQ(picker->SelectedTask(), first->BackingData());
    EXPECT_TRUE(first->IsSelected());
    const std::string secondPath = kSearchRows + second->GetGameObject()->Name();
    ASSERT_TRUE(UiTest::Click(secondPath));
    EXPECT_TRUE(Ids().empty()) << "the first tap only selects";
    EXPECT_TRUE(second->IsSelected());
    EXPECT_FALSE(first->IsSelected());
    EXPECT_EQ(picker->SelectedTask(), second->BackingData());
    ASSERT_TRUE(UiTest::Click(secondPath));
    ASSERT_TRUE(UiTest::Click(secondPath));
    const std::string secondId = second->BackingData()->TaskId();
    EXPECT_EQ(Ids(), (std::vector<std::string>{secondId, secondId}));

    // None and tasks that are not online tasks change nothing; the selection still confirms.
    picker->OnTaskSelected(nullptr);
    picker->OnTaskSelected(GameList::GetRankedTasks().front());
    picker->OnTaskSelected(GameList::GetTask(playlist_testing::kCustomA));
    EXPECT_EQ(picker->SelectedTask(), second->BackingData());
    EXPECT_EQ(Ids().size(), 2u);
    ASSERT_TRUE(UiTest::Click(kSearchRows + first->GetGameObject()->Name()));
    ASSERT_TRUE(UiTest::Click(kSearchRows + first->GetGameObject()->Name()));
    ASSERT_EQ(Ids().size(), 3u);

    // Added by their online ids, names as typed, nothing downloaded.
    for (const std::string& id : {zigzag, tagged})
        EXPECT_NE(std::find(Ids().begin(), Ids().end(), id), Ids().end()) << id;
    bool taggedShown = false;
    for (PlaylistEditorTaskOrderElement* row : Editor()->Rows()) {
        EXPECT_FALSE(row->textTaskName->RichText());
        taggedShown |= row->textTaskName->GetText() == kTagged;
    }
    EXPECT_TRUE(taggedShown);
    EXPECT_FALSE(GameList::IsOnlineOfficialTaskCached(zigzag, nullptr));
    EXPECT_FALSE(GameList::IsOnlineOfficialTaskCached(tagged, nullptr));
    ASSERT_TRUE(LoadingUI::instance);
    EXPECT_EQ(
        LoadingUI::instance->GetGameObject()->GetComponent<engine::ui::CanvasGroup>()->Alpha(),
        0.0f)
        << "no download overlay";

    // Saved as typed; starting the playlist fetches the shared tasks first.
    Editor()->inputPlaylistName->SetText("Shared ones");
    Editor()->SaveAndClose();
    ASSERT_EQ(PlaylistManager::GetLocalPlaylists().size(), 1u);
    auto saved = PlaylistManager::GetLocalPlaylists().front();
    std::vector<std::string> savedIds;
    for (const auto& info : saved->GetTaskInfos()) savedIds.push_back(info.TaskId());
    EXPECT_EQ(savedIds, Ids());
    // The local list shows it with the names as typed too.
    auto* local = UiTest::Find("LocalWindow")->GetComponent<PlaylistListControllerLocal>();
    ASSERT_EQ(local->SelectedPlaylist(), saved);
    ASSERT_EQ(local->TaskRows().size(), savedIds.size());
    taggedShown = false;
    for (PlaylistTaskOrderElement* row : local->TaskRows()) {
        EXPECT_FALSE(row->textTaskName->RichText());
        taggedShown |= row->textTaskName->GetText() == kTagged;
    }
    EXPECT_TRUE(taggedShown);
    ASSERT_TRUE(UiTest::Click("LocalWindow/ButtonPlay"));
    ASSERT_TRUE(StepUntil([] { return GameController::instance.Get() != nullptr; }, 30));
    EXPECT_TRUE(GameList::IsOnlineOfficialTaskCached(zigzag, nullptr));
    EXPECT_TRUE(GameList::IsOnlineOfficialTaskCached(tagged, nullptr));
    EXPECT_EQ(PlaylistController::Instance().GetCurrentTask()->TaskId(), savedIds.front());
}

TEST_F(TaskListControllerPlaylistOnlineTest,
       FavouritesRebuildAtEachShowingAndReopeningBuildsNothingAgain) {
    const auto items = ShareAsA({"Orbit", "Bounce"});
    const std::string orbit = "ooc_" + items[0].Id;
    Become("B");
    LoadTitle();
    // B downloaded Orbit and made it a favourite; a favourite whose task is not on the device
    // gets no row.
    bool downloaded = false;
    BackendPlaylistTaskFetcher().DownloadTask(
        *TitleUI::instance.Get(), items[0], [](float) {}, [&](bool ok) { downloaded = ok; });
    ASSERT_TRUE(StepUntil([&] { return downloaded; }));
    OnlineCacheManager::AddTaskToFavorite("not-on-this-device");
    OnlineCacheManager::AddTaskToFavorite(items[0].Id);
    ASSERT_NO_FATAL_FAILURE(OpenOnlinePicker());
    ASSERT_EQ(Rows("ListEditorSearch").size(), 2u);
    const std::vector<SelectorButtonTask*> searchRows = Rows("ListEditorSearch");

    ASSERT_TRUE(UiTest::Click("EditorCategoryFavorites"));
    EXPECT_FALSE(UiTest::Find("EditorSearchWindow"));
    auto favourites = Rows("ListEditorFavorites");
    ASSERT_EQ(favourites.size(), 1u);
    EXPECT_EQ(favourites[0]->BackingData()->TaskId(), orbit);
    EXPECT_TRUE(std::dynamic_pointer_cast<TaskOnlineOfficialCustom>(favourites[0]->BackingData()));
    EXPECT_FALSE(favourites[0]->IsSelected()) << "no favourite row is preselected";
    const std::string orbitRow = kFavoriteRows + "Row_" + orbit;
    ASSERT_TRUE(UiTest::Click(orbitRow));
    EXPECT_TRUE(Ids().empty());
    ASSERT_TRUE(UiTest::Click(orbitRow));
    EXPECT_EQ(Ids(), (std::vector<std::string>{orbit}));

    // Shown again: rows made anew, unselected; the task kept selected takes a tap first.
    ASSERT_TRUE(UiTest::Click("EditorCategorySearch"));
    ASSERT_TRUE(UiTest::Click("EditorCategoryFavorites"));
    favourites = Rows("ListEditorFavorites");
    ASSERT_EQ(favourites.size(), 1u);
    EXPECT_FALSE(favourites[0]->IsSelected());
    ASSERT_TRUE(UiTest::Click(orbitRow));
    EXPECT_EQ(Ids().size(), 1u) << "a tap on a row not shown selected only selects";
    ASSERT_TRUE(UiTest::Click(orbitRow));
    EXPECT_EQ(Ids().size(), 2u);

    // A new search whose first result is the selected (downloaded) task selects it again
    // without adding it.
    ASSERT_TRUE(UiTest::Click("EditorCategorySearch"));
    EXPECT_EQ(Rows("ListEditorSearch"), searchRows) << "the search rows stay as they were";
    // Both results have no rating: either may come first and be shown selected already.
    if (!Row(kSearchRows + "Row_" + orbit)->IsSelected())
        ASSERT_TRUE(UiTest::Click(kSearchRows + "Row_" + orbit));
    ASSERT_EQ(Ids().size(), 2u);
    ASSERT_EQ(Picker("EditorSearchWindow")->SelectedTask()->TaskId(), orbit);
    ASSERT_TRUE(UiTest::Find("EditorSearchWindow/InputSearch"));
    UiTest::Find("EditorSearchWindow/InputSearch")
        ->GetComponent<engine::ui::InputField>()
        ->SetText("Orbit");
    OnlineFeatureSearch::Searchers().at("TaskSearch")->HasSearchResult = false;
    ASSERT_TRUE(UiTest::Click("EditorSearchWindow/ButtonSearch"));
    ASSERT_TRUE(StepUntil(Searched));
    harness.StepSeconds(0.6f);
    ASSERT_EQ(Rows("ListEditorSearch").size(), 1u);
    EXPECT_TRUE(Rows("ListEditorSearch")[0]->IsSelected());
    EXPECT_EQ(Ids().size(), 2u);

    // Closed and opened again with the server gone: the same rows, no new sign-in or search
    // (either would fail and show its window).
    const std::vector<SelectorButtonTask*> shown = Rows("ListEditorSearch");
    Editor()->Close();
    ugc->Stop();
    ASSERT_TRUE(UiTest::Click("ButtonNewPlaylist"));
    ASSERT_TRUE(UiTest::Click("PlaylistEditor/Tabs/TabRanked"));
    ASSERT_TRUE(UiTest::Click("PlaylistEditor/Tabs/TabOnline"));
    harness.StepSeconds(0.5f);
    EXPECT_TRUE(Ids().empty()) << "a new playlist";
    EXPECT_EQ(Rows("ListEditorSearch"), shown);
    EXPECT_EQ(Alpha("OnlinePicker/OnlineOverlayArea/OnlineAuthentication/Blocker"), 0.0f);
    EXPECT_EQ(NativeAlert::OpenCount(), 0);
    ASSERT_TRUE(UiTest::Click(kSearchRows + "Row_" + orbit));
    EXPECT_EQ(Ids(), (std::vector<std::string>{orbit})) << "its row is still shown selected";
}

}  // namespace
