// The training screen's online tab against the stand-in server: sign-in before the first
// search, the search and favourite windows, downloads, uploads and their rules, own uploads
// with edit and delete, players' text shown as typed, and the result screen's rating row.
#include <gtest/gtest.h>

#include "content/online/TaskListGeneratorOnline.h"
#include "content/online/TaskOnlineOfficialCustom.h"
#include "content/online/TaskOnlinePlaceholder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "menus/result/StarRating.h"
#include "menus/title/LoadingUI.h"
#include "menus/widgets/VerticalTabSwitcher.h"
#include "tests/content/online/OnlineTaskWindowsFixture.h"

namespace {

using engine::NativeAlert;
using engine::ui::UiTest;

class OnlineTaskWindowsTest : public OnlineTaskWindowsFixture {
protected:
    // Player A shares custom tasks with these titles; B then starts the game.
    void ShareAsA(const std::vector<std::string>& titles) {
        Become("A");
        for (const std::string& title : titles) MakeCustomTask("A's " + title, "About " + title);
        OpenOnlineTab();
        auto tasks = GameList::GetCustomTasks();
        for (size_t i = 0; i < titles.size(); ++i)
            shared[titles[i]] = UploadFromWindow(tasks[i], titles[i], "Shared " + titles[i]);
    }

    static bool Shown(const std::string& name) { return UiTest::Find(name) != nullptr; }
    static float Alpha(const std::string& name) {
        return UiTest::Find(name)->GetComponent<engine::ui::CanvasGroup>()->Alpha();
    }
    static TaskListControllerOnlineSearch* Search() {
        return UiTest::Find("SearchWindow")->GetComponent<TaskListControllerOnlineSearch>();
    }

    std::map<std::string, std::string> shared;  // title -> item id
};

TEST_F(OnlineTaskWindowsTest, SignsInBeforeTheFirstSearchAndReopeningKeepsTheInnerTab) {
    ShareAsA({"Zigzag", "Orbit"});
    Become("B");
    ASSERT_TRUE(UiTest::Click("ButtonTraining"));
    ASSERT_TRUE(UiTest::Click("TabOnline"));
    // The first window shows at once, behind the sign-in overlay; nothing is searched yet.
    EXPECT_TRUE(Shown("SearchWindow"));
    EXPECT_FALSE(Shown("UploadWindow"));
    EXPECT_FALSE(LoginManager::HasAccountInfo());
    EXPECT_TRUE(UiTest::Find("OnlineWindow/OnlineAuthentication/Blocker")->GetComponent<engine::ui::CanvasGroup>()->BlocksRaycasts());
    EXPECT_TRUE(RowNames("ListSearch").empty());
    EXPECT_FALSE(OnlineFeatureSearch::Searchers().contains("TaskSearch"));
    ASSERT_TRUE(StepUntil([] { return LoginManager::HasAccountInfo(); }));
    WaitForSearch();
    EXPECT_FALSE(UiTest::Find("OnlineWindow/OnlineAuthentication/Blocker")->GetComponent<engine::ui::CanvasGroup>()->BlocksRaycasts());
    // Both shared tasks, not downloaded: placeholders; the first is selected.
    auto names = RowNames("ListSearch");
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Orbit", "Zigzag"}));
    ASSERT_TRUE(Search()->SelectedTask());
    EXPECT_TRUE(std::dynamic_pointer_cast<TaskOnlinePlaceholder>(Search()->SelectedTask()));
    EXPECT_TRUE(Interactable("ButtonPlay"));
    EXPECT_EQ(UiTest::TextOf("TextScore"), "0");
    EXPECT_EQ(UiTest::TextOf("TextAccuracy"), "0.00%");
    EXPECT_EQ(UiTest::TextOf("TextRatingCount"), "(0)");
    const std::string title = Search()->SelectedTask()->TaskName();
    EXPECT_NE(UiTest::TextOf("Description/Viewport/Content/Text").find("Shared " + title),
              std::string::npos);

    // Another inner tab, another training tab, and back: the same inner tab, no new sign-in
    // (the server is gone, so one would fail and show the retry window).
    ASSERT_TRUE(UiTest::Click("CategoryUpload"));
    EXPECT_TRUE(Shown("UploadWindow"));
    ASSERT_TRUE(UiTest::Click("TabRanked"));
    EXPECT_FALSE(Shown("OnlineWindow"));
    server->Stop();
    ASSERT_TRUE(UiTest::Click("TabOnline"));
    harness.StepSeconds(0.5f);
    EXPECT_TRUE(Shown("UploadWindow"));
    EXPECT_FALSE(Shown("SearchWindow"));
    EXPECT_EQ(Alpha("OnlineWindow/OnlineAuthentication/Blocker"), 0.0f);
    EXPECT_EQ(Alpha("OnlineWindow/OnlineAuthentication/Blocker/AuthWindow"), 0.0f);
}

TEST_F(OnlineTaskWindowsTest, UploadRulesOwnUploadsEditDeleteAndUploadingAgain) {
    Become("A");
    auto task = MakeCustomTask("Local name", "Local description");
    ASSERT_TRUE(task);
    // From the custom tab's share panel: the online tab opens on its upload window.
    ASSERT_TRUE(UiTest::Click("ButtonTraining"));
    ASSERT_TRUE(UiTest::Click("TabCustom"));
    ASSERT_TRUE(UiTest::Click("CustomWindow/ButtonShare"));
    harness.StepSeconds(0.5f);
    ASSERT_TRUE(UiTest::Click("ButtonShareOnline"));
    EXPECT_EQ(TrainingUI::instance->tabSwitcher->Index(), TrainingUI::OnlineTabIndex);
    EXPECT_TRUE(Shown("UploadWindow"));
    ASSERT_TRUE(StepUntil([] { return LoginManager::HasAccountInfo(); }));
    harness.StepSeconds(0.5f);
    auto* local = UiTest::Find("UploadWindow")->GetComponent<TaskListControllerOnlineLocal>();
    EXPECT_EQ(local->SelectedTask(), task);
    EXPECT_EQ(UiTest::TextOf("InputUploadName"), "Local name");
    EXPECT_EQ(UiTest::TextOf("InputUploadDescription"), "Local description");
    EXPECT_TRUE(Interactable("ButtonUpload"));
    EXPECT_EQ(UiTest::TextOf("ButtonUpload"), "Upload");

    // Lengths count UTF-16 units: "é" is one, an emoji two.
    std::string e100, emoji50;
    for (int i = 0; i < 100; ++i) e100 += "\xc3\xa9";
    for (int i = 0; i < 50; ++i) emoji50 += "\xf0\x9f\x98\x80";
    struct Case {
        std::string name, description;
        bool allowed;
    };
    const std::vector<Case> cases{
        {std::string(100, 'a'), "d", true},    {std::string(101, 'a'), "d", false},
        {e100, "d", true},                     {emoji50, "d", true},
        {emoji50 + "a", "d", false},           {"   ", "d", false},
        {"n", "", false},                      {"n", " \n\t ", false},
        {"n", std::string(5000, 'x'), true},   {"n", std::string(5001, 'x'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.name.size()) + " / " + std::to_string(c.description.size()));
        Type("InputUploadName", c.name);
        Type("InputUploadDescription", c.description);
        EXPECT_EQ(Interactable("ButtonUpload"), c.allowed);
    }

    // A page of own items that holds only a playlist: an empty list, nothing selected.
    auto* feature = UiTest::Find("UploadWindow")->GetComponent<OnlineFeatureUpload>();
    bool playlistUp = false;
    feature->StartUpload({"A playlist", "[]", CustomTaskRecords::FilePath(*task->CustomMetadata),
                          "Playlist", "Playlist", [&](const auto&) { playlistUp = true; }});
    ASSERT_TRUE(StepUntil([&] { return playlistUp; }));
    ASSERT_TRUE(UiTest::Click("CategoryMyUploads"));
    ASSERT_TRUE(StepUntil([] { return UiTest::Find("LoadingUploaded") &&
                                      Alpha("LoadingUploaded") == 0.0f; }));
    EXPECT_TRUE(RowNames("ListUploaded").empty());
    auto* uploaded = UiTest::Find("ManageWindow")->GetComponent<TaskListControllerOnlineUploaded>();
    EXPECT_FALSE(uploaded->SelectedTask());
    EXPECT_FALSE(Interactable("ButtonDeleteTask"));
    EXPECT_FALSE(Interactable("ButtonUpdateTask"));

    // Uploaded: the label reads "Uploaded" and the button stays off whatever is typed.
    const std::string firstId = UploadFromWindow(task, "Shared name", "Shared description");
    ASSERT_FALSE(firstId.empty());
    EXPECT_EQ(UiTest::TextOf("ButtonUpload"), "Uploaded");
    EXPECT_FALSE(Interactable("ButtonUpload"));
    Type("InputUploadName", "Another name");
    EXPECT_FALSE(Interactable("ButtonUpload"));

    // Own uploads: the task (not the playlist); update only for a real, non-blank change.
    ASSERT_TRUE(UiTest::Click("CategoryMyUploads"));
    ASSERT_TRUE(StepUntil([] { return RowNames("ListUploaded").size() == 1; }));
    EXPECT_EQ(RowNames("ListUploaded"), std::vector<std::string>{"Shared name"});
    EXPECT_EQ(UiTest::TextOf("InputUploadedName"), "Shared name");
    EXPECT_EQ(UiTest::TextOf("InputUploadedDescription"), "Shared description");
    EXPECT_FALSE(Interactable("ButtonUpdateTask"));
    EXPECT_TRUE(Interactable("ButtonDeleteTask"));
    Type("InputUploadedName", " ");
    EXPECT_FALSE(Interactable("ButtonUpdateTask"));
    Type("InputUploadedName", "Renamed");
    EXPECT_TRUE(Interactable("ButtonUpdateTask"));
    ASSERT_TRUE(UiTest::Click("ButtonUpdateTask"));
    ASSERT_TRUE(StepUntil([] { return RowNames("ListUploaded") == std::vector<std::string>{"Renamed"}; }));
    EXPECT_EQ(UiTest::TextOf("InputUploadedName"), "Renamed");

    // Delete: "No" keeps it; "Yes" deletes it online and frees the local task for a new upload.
    ASSERT_TRUE(UiTest::Click("ButtonDeleteTask"));
    ASSERT_EQ(NativeAlert::OpenCount(), 1);
    EXPECT_NE(NativeAlert::Top()->message.find("Renamed"), std::string::npos);
    NativeAlert::Press(1);
    harness.StepSeconds(0.5f);
    EXPECT_EQ(RowNames("ListUploaded").size(), 1u);
    ASSERT_TRUE(UiTest::Click("ButtonDeleteTask"));
    NativeAlert::Press(0);
    ASSERT_TRUE(StepUntil([] { return RowNames("ListUploaded").empty(); }));
    EXPECT_FALSE(OnlineCacheManager::IsTaskUploaded(task->TaskId()));
    ASSERT_TRUE(UiTest::Click("CategoryUpload"));
    EXPECT_EQ(UiTest::TextOf("ButtonUpload"), "Upload");
    const std::string secondId = UploadFromWindow(task, "Shared again", "Once more");
    EXPECT_FALSE(secondId.empty());
    EXPECT_NE(secondId, firstId);
    EXPECT_EQ(UiTest::TextOf("ButtonUpload"), "Uploaded");
}

TEST_F(OnlineTaskWindowsTest, FavouritesAndPlayDownloadFirstAndTheResultScreenRates) {
    ShareAsA({"Zigzag", "Orbit"});
    Become("B");
    OpenOnlineTab();
    const std::string zigzag = shared["Zigzag"], orbit = shared["Orbit"];

    // Favouriting a task not on the device downloads it first, behind the loading overlay.
    ASSERT_TRUE(UiTest::Click("Row_ooc_" + zigzag));
    EXPECT_EQ(Search()->SelectedTask()->OnlineId(), zigzag);
    ASSERT_TRUE(UiTest::Click("ButtonFavorite"));
    EXPECT_FALSE(OnlineCacheManager::IsTaskFavorite(zigzag));
    EXPECT_EQ(LoadingUI::instance->Progress(), 0.0f);
    EXPECT_TRUE(Shown("LoadingOverlay"));
    ASSERT_TRUE(StepUntil([&] { return OnlineCacheManager::IsTaskFavorite(zigzag); }));
    EXPECT_TRUE(GameList::IsOnlineOfficialTaskCached("ooc_" + zigzag, nullptr));
    EXPECT_TRUE(UiTest::Find("SearchWindow/ButtonFavorite/FavoriteFilled")
                    ->GetComponent<engine::ui::Image>()
                    ->IsEnabled());

    // A failed download shows its alert, closes the overlay and adds no favourite.
    std::filesystem::remove_all(harness.TempRoot() + "/server/blobs");
    ASSERT_TRUE(UiTest::Click("Row_ooc_" + orbit));
    ASSERT_TRUE(UiTest::Click("ButtonFavorite"));
    ASSERT_TRUE(StepUntil([] { return NativeAlert::OpenCount() > 0; }));
    EXPECT_EQ(NativeAlert::Top()->title, "Download failed");
    NativeAlert::Press(0);
    harness.StepSeconds(0.5f);
    EXPECT_FALSE(OnlineCacheManager::IsTaskFavorite(orbit));
    EXPECT_EQ(Search()->SelectedTask()->OnlineId(), orbit);
    EXPECT_FALSE(UiTest::Find("LoadingOverlay")->GetComponent<engine::ui::CanvasGroup>()->BlocksRaycasts());

    // Favourites: the downloaded one only (an id whose task is not on the device has no row).
    OnlineCacheManager::AddTaskToFavorite("not-on-this-device");
    ASSERT_TRUE(UiTest::Click("CategoryFavorites"));
    EXPECT_EQ(RowNames("ListFavorites"), std::vector<std::string>{"Zigzag"});
    auto* favorites = UiTest::Find("FavoriteWindow")->GetComponent<TaskListControllerOnlineSearch>();
    ASSERT_TRUE(favorites->SelectedTask());
    EXPECT_TRUE(std::dynamic_pointer_cast<TaskOnlineOfficialCustom>(favorites->SelectedTask()));

    // A new page shows the downloaded task in its row, its stored item replaced by the fresh one.
    ASSERT_TRUE(UiTest::Click("CategorySearch"));
    auto before = std::dynamic_pointer_cast<TaskOnlineOfficialCustom>(
        GameList::GetTask("ooc_" + zigzag));
    ASSERT_TRUE(before);
    const std::string staleDate = "2000-01-01T00:00:00.000Z";
    before->UpdateCachedMetadata([&] {
        auto item = before->CatalogProfile();
        item.LastModifiedDate = staleDate;
        return item;
    }());
    ASSERT_TRUE(UiTest::Click("ButtonSearch"));
    ASSERT_TRUE(StepUntil([&] { return before->CatalogProfile().LastModifiedDate != staleDate; }));
    harness.StepSeconds(0.6f);
    EXPECT_EQ(UiTest::Find("Row_ooc_" + zigzag)->GetComponent<SelectorButtonTask>()->BackingData(),
              before);

    // A task already on the device starts at once, without the download overlay.
    ASSERT_TRUE(UiTest::Click("Row_ooc_" + zigzag));
    ASSERT_TRUE(UiTest::Click("ButtonPlay"));
    ASSERT_TRUE(TrainingUI::firstTask);
    EXPECT_EQ(TrainingUI::firstTask->TaskId(), "ooc_" + zigzag);
    EXPECT_TRUE(std::dynamic_pointer_cast<TaskOnlineOfficialCustom>(TrainingUI::firstTask));
    PlayRun();

    // The result screen rates a downloaded task; leaving it sends the rating.
    harness.StepSeconds(1.2f);
    ASSERT_TRUE(Shown("StarRating"));
    ASSERT_TRUE(UiTest::Click("StarRating/Star4"));
    ASSERT_TRUE(UiTest::Click("ButtonExit"));
    ASSERT_TRUE(StepUntil([] { return engine::GameObject::FindObjectOfType<ResultUI>() == nullptr; }));
    EXPECT_EQ(OnlineCacheManager::GetSubmittedRating(zigzag), 4);
    std::optional<engine::backend::CatalogItem> item;
    ASSERT_TRUE(StepUntil([&] {
        item.reset();
        engine::backend::BackendClient::GetItem(zigzag, [&](const auto& i) { item = i; }, nullptr);
        StepUntil([&] { return item.has_value(); }, 2);
        return item && item->Rating && item->Rating->TotalCount == 1;
    }));
    // Back on the title screen: the online tab, with the played task selected again.
    ASSERT_TRUE(StepUntil([] { return Shown("SearchWindow"); }, 5));
    EXPECT_EQ(TrainingUI::instance->tabSwitcher->Index(), TrainingUI::OnlineTabIndex);
    ASSERT_TRUE(Search()->SelectedTask());
    EXPECT_EQ(Search()->SelectedTask()->OnlineId(), zigzag);

    // A sees the rating in its own uploads.
    Become("A");
    OpenOnlineTab();
    ASSERT_TRUE(UiTest::Click("CategoryMyUploads"));
    ASSERT_TRUE(StepUntil([] { return RowNames("ListUploaded").size() == 2; }));
    ASSERT_TRUE(UiTest::Click("Row_ooc_" + zigzag));
    EXPECT_EQ(UiTest::TextOf("ManageWindow/TextRatingCount"), "(1)");
    EXPECT_FLOAT_EQ(UiTest::Find("ManageWindow/StarRating")->GetComponent<StarRating>()->CurrentRating(),
                    4.0f);
}

TEST_F(OnlineTaskWindowsTest, PlayersTextShowsItsTagsAsTyped) {
    const std::string title = "<color=red>Red</color> <size=80>Big</size> <sprite=0>";
    const std::string about = "<b>bold</b> <color=#ff0000>x</color> <sprite name=\"a\">";
    Become("A");
    auto task = MakeCustomTask("local", "local");
    OpenOnlineTab();
    const std::string id = UploadFromWindow(task, title, about);
    ASSERT_TRUE(UiTest::Click("CategoryMyUploads"));
    ASSERT_TRUE(StepUntil([] { return RowNames("ListUploaded").size() == 1; }));
    const std::string row = "Row_ooc_" + id;
    auto asTyped = [&](const std::string& where, const std::string& text) {
        SCOPED_TRACE(where);
        EXPECT_EQ(UiTest::TextOf(where), text);
        EXPECT_EQ(UiTest::DisplayedTextOf(where), text);
    };
    asTyped(row, title);
    asTyped("InputUploadedName", title);
    asTyped("InputUploadedDescription", about);

    Become("B");
    OpenOnlineTab();
    asTyped(row, title);
    EXPECT_NE(UiTest::DisplayedTextOf("SearchWindow/Description/Viewport/Content/Text").find(about),
              std::string::npos);
    ASSERT_TRUE(UiTest::Click("ButtonFavorite"));
    ASSERT_TRUE(StepUntil([&] { return OnlineCacheManager::IsTaskFavorite(id); }));
    ASSERT_TRUE(UiTest::Click("CategoryFavorites"));
    asTyped(row, title);
    EXPECT_NE(UiTest::DisplayedTextOf("FavoriteWindow/Description/Viewport/Content/Text").find(about),
              std::string::npos);
}

}  // namespace
