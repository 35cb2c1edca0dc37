// Two players on one stand-in server: upload, search in every order, page, download, play,
// rate, rename, delete, and deletion of the account.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "content/online/LoginManager.h"
#include "content/online/ModRequestManager.h"
#include "content/online/OnlineCacheManager.h"
#include "content/online/OnlineFeatureManage.h"
#include "content/online/OnlineFeatureSearch.h"
#include "content/online/OnlineFeatureUpload.h"
#include "content/online/TaskDownloader.h"
#include "content/online/TaskOnlineOfficialCustom.h"
#include "content/online/UIOnlineMyTasksWindow.h"
#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/BackendClient.h"
#include "engine/net/Http.h"
#include "engine/platform/Application.h"
#include "engine/testing/Harness.h"
#include "engine/testing/RealTimeSteps.h"
#include "server/UgcServer.h"
#include "tests/content/online/OnlineTestSupport.h"

namespace {

using namespace online_test;
using engine::NativeAlert;
using engine::backend::BackendClient;
using engine::backend::CatalogItem;

// Gives the test a component on which to start the download coroutine; it needs no members of its
// own, since StartCoroutine comes from its base.
struct Runner : engine::Component {};

// The searcher of the online task window.
OnlineFeatureSearch::InitializeParameters TaskSearch(std::vector<CatalogItem>& shown) {
    OnlineFeatureSearch::InitializeParameters p;
    p.InstanceName = "TaskSearch";
    // Replaces the whole vector with each result, so `shown` holds one page at a time: 50 items
    // after the first page and 2 after the second, not 52.
    p.OnSearchResultRetrieved = [&shown](const std::vector<CatalogItem>& items) { shown = items; };
    p.SearchFilter = "contentType eq 'CustomTask'";
    // Counts from zero, so 2 selects "Popular", the order the first search is expected to use.
    p.DefaultSortingIndex = 2;
    // The sort direction takes the place of {0} wherever it occurs. With index 2 and descending,
    // the order becomes "rating/TotalCount desc, rating/Average desc". The test passes these
    // positions as numbers, so moving an entry changes what its searches sort by.
    p.SortingOptions = {
        {"UIText_Training_Online", "Name", "title/NEUTRAL {0}"},
        {"UIText_Training_Online", "Rating", "rating/average {0}, rating/totalCount {0}"},
        {"UIText_Training_Online", "Popular", "rating/TotalCount {0}, rating/Average {0}"},
        {"UIText_Training_Online", "DateSubmitted", "lastModifiedDate {0}"}};
    return p;
}

// One process plays both players in turn. Become switches the login, data folder and cache, while
// the server, the components on `object` and the configured searcher stay, so what one player
// changes on the server can be seen by the other. UploadTask and Search turn requests answered by
// callbacks into calls that wait for their result.
class TwoPlayersTest : public ::testing::Test {
protected:
    // Clears stored settings and search state before the components are added, so nothing from an
    // earlier test shapes the first search.
    void SetUp() override {
        UseShippedCatalogue();
        engine::KeyValueStore::ResetForTests();
        OnlineFeatureSearch::ResetForTests();
        ugc = StartLocalServer(harness.TempRoot() + "/server");
        ASSERT_TRUE(ugc);
        object = engine::GameObject::Create("Online");
        runner = object->AddComponent<Runner>();
        search = object->AddComponent<OnlineFeatureSearch>();
        manage = object->AddComponent<OnlineFeatureManage>();
        upload = object->AddComponent<OnlineFeatureUpload>();
        account = object->AddComponent<UIOnlineMyTasksWindow>();
    }
    // The order matters. Alerts are answered while the components behind them still exist, pending
    // requests are cancelled before the server stops, and the shared managers are reset after the
    // object that uses them is gone. Pressing a button may open a further alert, hence the loop.
    void TearDown() override {
        while (NativeAlert::OpenCount() > 0) NativeAlert::Press(0);
        engine::Http::CancelAll();
        ugc->Stop();
        engine::Object::Destroy(object);
        OnlineFeatureSearch::ResetForTests();
        OnlineCacheManager::ResetForTests();
        LoginManager::ResetForTests();
        BackendClient::ForgetAllCredentials();
        engine::KeyValueStore::ResetForTests();
        GameList::Clear();
    }

    // Steps frames in real time, because the answers come from a server outside the simulated
    // clock. Returns whether the condition came true within the limit; a condition that stays
    // false turns this into a plain wait.
    bool StepUntil(const std::function<bool()>& condition, double seconds = 20) {
        return engine::StepUntilRealTime(harness, condition, seconds);
    }

    // A profile of its own (data folder, device id, online cache) and its login.
    void Become(const std::string& profile) {
        // Comes first so that no answer to the previous player's requests arrives after the
        // switch.
        engine::Http::CancelAll();
        LoginManager::ResetForTests();
        BackendClient::ForgetAllCredentials();
        OnlineCacheManager::ResetForTests();
        // The folder depends on the profile name alone, so becoming "A" again finds the files A
        // left behind. The path has to be set before the cache is initialized and the login
        // starts, or they would work with the other player's data.
        std::string folder = harness.TempRoot() + "/" + profile;
        engine::Files::CreateDirectories(folder);
        engine::AppPaths::SetPersistentDataPath(folder);
        OnlineCacheManager::Initialize();
        // Filled by the success callback and doubling as the signal that login is done. An error
        // is reported at once, but the wait then still runs to its limit.
        std::optional<engine::backend::UserAccountInfo> info;
        LoginManager::PerformSilentLogin(
            [&](const auto& a) { info = a; },
            [&](const auto& e) { ADD_FAILURE() << e.GenerateErrorReport(); });
        ASSERT_TRUE(StepUntil([&] { return info.has_value(); }));
        playFabIds[profile] = info->PlayFabId;
    }

    // Writes the record into the current player's folder and uploads it from there, so the item
    // belongs to whoever Become was last called for.
    CatalogItem UploadTask(const TaskMetaDataOfficialCustom& record, const std::string& title) {
        std::string path = engine::AppPaths::Combine(engine::AppPaths::PersistentDataPath(),
                                                     record.TaskId() + ".oct");
        engine::Files::WriteAllBytes(path, RecordBytes(record));
        std::optional<CatalogItem> created;
        // The last string, "CustomTask", is the content type that the search filter in TaskSearch
        // asks for; with another value the item would not be found.
        upload->StartUpload({title, "About " + title, path, "TaskOfficialCustom", "CustomTask",
                             [&](const CatalogItem& item) { created = item; }});
        // An alert also ends the wait, so a refused upload is reported by the next check instead
        // of after the full limit. These checks are EXPECT because gtest's fatal ASSERT cannot be
        // used in a function that returns a value.
        EXPECT_TRUE(StepUntil([&] { return created.has_value() || NativeAlert::OpenCount() > 0; }));
        EXPECT_EQ(NativeAlert::OpenCount(), 0);
        // A failed upload yields a default item, which is why the caller checks the id before
        // going on.
        return created.value_or(CatalogItem{});
    }

    // Runs the window's search with the searcher set as the player left it.
    std::vector<CatalogItem> Search(const std::string& phrase, int sortIndex, bool ascending) {
        // Needs search->Initialize to have run, since the searcher is used without a check. The
        // setting survives Become, so one Initialize serves the whole test.
        auto searcher = search->Searcher();
        searcher->SearchPhrase = phrase;
        searcher->SortByIndex = sortIndex;
        search->ChangeSortingOrder(ascending);
        // Puts in a placeholder item so that an empty result can be told from no result yet: the
        // wait ends when the vector is empty or its first id is no longer "pending".
        shown = {{}};
        shown[0].Id = "pending";
        search->ExecuteSearch();
        EXPECT_TRUE(StepUntil([&] { return shown.empty() || shown[0].Id != "pending"; }));
        return shown;
    }

    static std::vector<std::string> Titles(const std::vector<CatalogItem>& items) {
        std::vector<std::string> out;
        // at() throws if an item has no NEUTRAL title, so such an item fails the test rather than
        // being skipped.
        for (auto& item : items) out.push_back(item.Title.at("NEUTRAL"));
        return out;
    }

    // Declared first and therefore destroyed last: the server keeps its data under the harness's
    // temporary folder.
    engine::Harness harness;
    std::unique_ptr<server::UgcServer> ugc;
    engine::GameObject* object = nullptr;
    Runner* runner = nullptr;
    OnlineFeatureSearch* search = nullptr;
    OnlineFeatureManage* manage = nullptr;
    OnlineFeatureUpload* upload = nullptr;
    UIOnlineMyTasksWindow* account = nullptr;
    std::vector<CatalogItem> shown;
    std::map<std::string, std::string> playFabIds;
};

TEST_F(TwoPlayersTest, ShareFindDownloadPlayRateRenameAndDelete) {
    // A uploads a custom task, and 51 others so that the search has a second page.
    Become("A");
    // Kept for the whole test: its id, its own name and its parameter values are compared later
    // with what B receives.
    const TaskMetaDataOfficialCustom record = CustomRecord("A's own name");
    CatalogItem shared = UploadTask(record, "Zigzag Hard");
    ASSERT_FALSE(shared.Id.empty());
    OnlineCacheManager::OnUploadTask(record.TaskId(), shared.Id);
    for (int i = 0; i < 51; ++i) {
        char digit = "0123456789ABCDEF"[i % 16];
        // Adding 100 gives the titles three digits, "Filler 100" to "Filler 150", so text order
        // and number order agree. The record digit repeats after sixteen, as i = 16 gives '0'
        // again, so the title is what tells the fillers apart.
        UploadTask(CustomRecord("filler", digit), "Filler " + std::to_string(100 + i));
    }

    // B's first search: "Popular", descending, empty phrase; 50 on page 0, more behind a token.
    Become("B");
    search->Initialize(TaskSearch(shown));
    ASSERT_TRUE(search->Searcher());
    search->RestoreSearchResults(true);
    EXPECT_EQ(search->Searcher()->OrderBy(), "rating/TotalCount desc, rating/Average desc");
    EXPECT_EQ(search->Searcher()->SearchPhrase, "");
    ASSERT_TRUE(StepUntil([&] { return search->Searcher()->HasSearchResult; }));
    // The flag belongs to the searcher, whereas `shown` is filled by the callback, so a further
    // step is taken before reading it.
    harness.Step();
    // 1 shared task and 51 fillers make 52 items: 50 here and 2 on the next page.
    EXPECT_EQ(shown.size(), 50u);
    EXPECT_TRUE(search->Searcher()->RetrievedItemCache.HasNextPage());
    // Pages count from zero, so 1 is the second page.
    search->UpdatePage(1);
    ASSERT_TRUE(
        StepUntil([&] { return search->Searcher()->RetrievedItemCache.TotalPageCount() == 2; }));
    harness.Step();
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_FALSE(search->Searcher()->RetrievedItemCache.HasNextPage());

    // By phrase, in each order and direction: only the shared task matches.
    for (int sort = 0; sort < 4; ++sort)
        for (bool ascending : {false, true}) {
            SCOPED_TRACE(std::to_string(sort) + (ascending ? " asc" : " desc"));
            // The phrase is lower case and the title is not, so this also covers matching without
            // regard to case.
            EXPECT_EQ(Titles(Search("zigzag", sort, ascending)),
                      std::vector<std::string>{"Zigzag Hard"});
        }
    // Titles sort as the player reads them.
    auto byName = Titles(Search("Filler 10", 0, true));
    // Of the 51 filler titles, just "Filler 100" to "Filler 109" contain the phrase, since the
    // next one is "Filler 110". That makes ten on a single page.
    ASSERT_EQ(byName.size(), 10u);
    EXPECT_EQ(byName.front(), "Filler 100");
    EXPECT_EQ(Titles(Search("Filler 10", 0, false)).front(), "Filler 109");

    // B downloads it: cached as "ooc_<id>.ooc", registered as "ooc_<id>".
    CatalogItem found = Search("zigzag", 3, false).at(0);
    std::shared_ptr<TaskOnlineOfficialCustom> task;
    // The download has two stages: the coroutine delivers raw bytes and their type, then
    // OnDownloadComplete turns them into a task. The callbacks hold references to locals, so the
    // test must wait for `task` before leaving this scope.
    runner->StartCoroutine(ModRequestManager::DownloadCatalogItem(
        found, nullptr, [&](const auto& bytes, const auto& type) {
            TaskDownloader::OnDownloadComplete(
                bytes, type, found, [&](auto t) { task = t; },
                [&] { ADD_FAILURE() << "download failed"; });
        }));
    ASSERT_TRUE(StepUntil([&] { return task != nullptr; }));
    EXPECT_EQ(task->TaskId(), "ooc_" + shared.Id);
    EXPECT_TRUE(engine::Files::Exists(engine::AppPaths::PersistentDataPath() + "/taskCache/ooc_" +
                                      shared.Id + ".ooc"));
    // Compares pointers: the registered task is the very object handed to the callback, not an
    // equal copy.
    EXPECT_EQ(GameList::GetTask("ooc_" + shared.Id), task);
    // Played with A's values.
    auto controller = task->GetTaskController();
    ASSERT_TRUE(controller);
    // The blob holds values that differ from the defaults, so parameters lost on the way through
    // upload and download would show here.
    EXPECT_EQ(controller->GetGameParameters().SerializeParameters(),
              NonDefaultBlob(record.OriginalTaskId()));
    // B rates it.
    task->RateTask(4);
    OnlineCacheManager::OnSubmitRating(shared.Id, 4);
    // The rating call reports no completion here, so a fixed time is allowed. Without it, the
    // CancelAll in Become could drop the request before the server has it.
    StepUntil([&] { return false; }, 0.3);

    // A sees the rating, and renames it: only the NEUTRAL title and description change.
    Become("A");
    std::vector<CatalogItem> own;
    manage->Initialize({[&](const std::vector<CatalogItem>& items) { own = items; }});
    manage->StartRetrieveUploaded();
    ASSERT_TRUE(StepUntil([&] { return !own.empty(); }));
    EXPECT_EQ(own.size(), 50u);  // newest first: the shared task is on the second page
    // Emptied so that the next wait ends on the second page and not on the items already there.
    own.clear();
    manage->UpdatePage(1);
    ASSERT_TRUE(StepUntil([&] { return !own.empty(); }));
    EXPECT_EQ(own.size(), 2u);
    auto mine = std::find_if(own.begin(), own.end(), [&](auto& i) { return i.Id == shared.Id; });
    ASSERT_NE(mine, own.end());
    ASSERT_TRUE(mine->Rating);
    EXPECT_EQ(mine->Rating->TotalCount, 1);
    EXPECT_DOUBLE_EQ(mine->Rating->Average, 4.0);
    // A copy of its own, because `mine` points into `own`, which the callback replaces with each
    // new list.
    auto retrieved = std::make_shared<CatalogItem>(*mine);
    // Taken before the update starts, as StartUpdate receives the shared item itself and not a
    // snapshot.
    engine::backend::Json before = retrieved->ToJson();
    std::optional<CatalogItem> updated;
    manage->StartUpdate({retrieved, "Zigzag Brutal", "Harder now",
                         [&](const CatalogItem& item) { updated = item; }});
    ASSERT_TRUE(StepUntil([&] { return updated.has_value(); }));
    engine::backend::Json after = updated->ToJson();
    // Walks through the old item's keys, so a field that was lost or altered fails by name. The
    // three skipped keys are those a rename is expected to change.
    for (auto& [key, value] : before.items()) {
        if (key == "Title" || key == "Description" || key == "LastModifiedDate") continue;
        EXPECT_EQ(after[key], value) << key;
    }
    // Compares the whole object, so a title added in another language would fail too.
    EXPECT_EQ(after["Title"], engine::backend::Json::parse(R"({"NEUTRAL":"Zigzag Brutal"})"));

    // B's next search shows the new title; the window rewrites B's cached copy.
    Become("B");
    auto renamed = Search("zigzag", 3, false);
    ASSERT_EQ(Titles(renamed), std::vector<std::string>{"Zigzag Brutal"});
    // `task` is still the object B downloaded earlier. The list is then loaded back from file, and
    // its single entry shows that the copy was replaced, not added to.
    task->UpdateCachedMetadata(renamed[0]);
    auto cached = TaskMetaDataOnlineOfficialCustom::LoadAllFromFile();
    ASSERT_EQ(cached.size(), 1u);
    EXPECT_EQ(cached[0]->TaskName(), "Zigzag Brutal");
    // The online title and the name inside the record are separate: renaming the item leaves the
    // record as A made it.
    EXPECT_EQ(cached[0]->CustomMetaData().TaskName(), "A's own name");

    // A deletes it: "No" sends nothing, "Yes" deletes.
    Become("A");
    bool deleted = false;
    manage->StartDelete({shared.Id, "Zigzag Brutal", [&] { deleted = true; }});
    ASSERT_EQ(NativeAlert::OpenCount(), 1);
    EXPECT_NE(NativeAlert::Top()->message.find("Zigzag Brutal"), std::string::npos);
    NativeAlert::Press(1);
    // Allows time for a request that should not be sent, so that an unwanted deletion would have a
    // chance to show.
    StepUntil([&] { return false; }, 0.3);
    EXPECT_FALSE(deleted);
    std::optional<CatalogItem> still;
    // Asks the server itself, since `deleted` alone would only show that the callback did not run.
    BackendClient::GetItem(
        shared.Id, [&](auto& i) { still = i; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return still.has_value(); }));
    manage->StartDelete({shared.Id, "Zigzag Brutal", [&] { deleted = true; }});
    NativeAlert::Press(0);
    ASSERT_TRUE(StepUntil([&] { return deleted; }));
    Become("B");
    EXPECT_TRUE(Search("zigzag", 3, false).empty());

    // A deletes the account and can no longer act on its items.
    Become("A");
    std::vector<CatalogItem> left;
    // Initialized again so that results go to `left` instead of `own`.
    manage->Initialize({[&](const std::vector<CatalogItem>& items) { left = items; }});
    manage->StartRetrieveUploaded();
    ASSERT_TRUE(StepUntil([&] { return !left.empty(); }));
    // Copied while the account still exists, to have a real item to try an update with afterwards.
    CatalogItem filler = left.front();
    account->ButtonDeleteAccount();
    ASSERT_EQ(NativeAlert::OpenCount(), 1);
    NativeAlert::Press(0);  // "Yes"
    // Two alerts follow each other, so the title is checked as well as the count; the count alone
    // could match the question just answered.
    ASSERT_TRUE(StepUntil([&] {
        return NativeAlert::OpenCount() == 1 && NativeAlert::Top()->title == "Account deleted";
    }));
    EXPECT_FALSE(BackendClient::IsEntityLoggedIn());
    NativeAlert::Press(0);
    EXPECT_TRUE(engine::Application::IsQuitting());
    Become("A");  // the same device signs in again: a new account
    EXPECT_NE(playFabIds["A"], "");
    filler.Title["NEUTRAL"] = "Still mine?";
    std::optional<engine::backend::BackendError> refused;
    BackendClient::UpdateDraftItem(filler, true, nullptr, [&](auto& e) { refused = e; });
    ASSERT_TRUE(StepUntil([&] { return refused.has_value(); }));
    // The answer is "not found" rather than "forbidden": for the new login, the old account's item
    // is no longer there.
    EXPECT_EQ(refused->HttpCode, 404);
}

}  // namespace
