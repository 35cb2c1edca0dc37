// Search and pager against a scripted backend: queries sent, pager states, failures shown.
#include "content/online/OnlineFeatureSearch.h"

#include <gtest/gtest.h>

#include <thread>

#include "content/online/OnlineFeatureUpload.h"
#include "content/online/PageIndexer.h"
#include "engine/core/GameObject.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/BackendClient.h"
#include "engine/net/Http.h"
#include "engine/testing/Harness.h"
#include "engine/testing/RealTimeSteps.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/content/online/OnlineTestSupport.h"
#include "tests/engine/net/ScriptedHttpPeer.h"

namespace {

using engine::NativeAlert;
using engine::backend::BackendClient;
using engine::backend::Json;
using engine::testing::ScriptedHttpPeer;

// Takes what follows the blank line that ends the HTTP headers; the 4 skips the "\r\n\r\n" itself.
// A request without that blank line gives an empty string, which the callers parse with exceptions
// off, so it becomes a discarded JSON value and not a throw.
std::string Body(const std::string& request) {
    size_t head = request.find("\r\n\r\n");
    return head == std::string::npos ? "" : request.substr(head + 4);
}

// Runs a real OnlineFeatureSearch and PageIndexer against a scripted peer that answers the login
// and treats each other request as a search. The peer's reply depends on firstPageItems,
// firstToken and failFurther, read at the time of the request, so a test sets them before it
// triggers the search. Pages arrive through the callback given to Initialize, which fills shown
// and raises pagesShown; AwaitPage waits on that counter.
class OnlineFeatureSearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AppPaths::SetAssetsPath(online_test::kAssets);
        engine::LocalizationSettings::Reset();
        engine::KeyValueStore::ResetForTests();
        OnlineFeatureSearch::ResetForTests();
        peer = std::make_unique<ScriptedHttpPeer>([this](ScriptedHttpPeer&, int fd,
                                                         const std::string& request) {
            std::string reply;
            if (request.find("/Client/LoginWithCustomID") != std::string::npos) {
                reply =
                    R"({"SessionTicket":"s","PlayFabId":"P","EntityToken":{"EntityToken":"e"}})";
            } else {
                // Parsed without exceptions: a body that is not JSON fails is_object() and is
                // answered as a first page.
                Json body = Json::parse(Body(request), nullptr, false);
                // Only a request for a later page carries the token, so its presence is what tells
                // the two kinds of search apart.
                bool further = body.is_object() && body.contains("ContinuationToken");
                if (further && failFurther) {
                    ScriptedHttpPeer::Send(fd, ScriptedHttpPeer::Reply(503, "{}"));
                    return;
                }
                Json items = Json::array();
                // A further page has 3 items against the usual 50 of the first, so the size of
                // shown alone tells a test which page it is looking at.
                for (int i = 0; i < (further ? 3 : firstPageItems); ++i)
                    items.push_back({{"Id", "i" + std::to_string(i)},
                                     {"Title", {{"NEUTRAL", "T" + std::to_string(i)}}}});
                Json data = {{"Items", items}};
                // Only the first page hands out a token. The second therefore ends the results,
                // and a test can go forward once.
                if (!further && firstToken) data["ContinuationToken"] = "MTA=";
                reply = data.dump();
            }
            ScriptedHttpPeer::Send(
                fd,
                ScriptedHttpPeer::Reply(200, R"({"code":200,"status":"OK","data":)" + reply + "}"));
        });
        // The address has to be stored before the login below, which must already reach the
        // scripted peer.
        engine::KeyValueStore::SetString(BackendClient::kBaseUrlKey, peer->Url(""));
        bool in = false;
        // No error callback is given, so a failed login shows up as the wait below running out of
        // time.
        BackendClient::LoginWithCustomID(
            {"x"}, [&](auto&) { in = true; }, nullptr);
        ASSERT_TRUE(StepUntil([&] { return in; }));

        object = engine::GameObject::Create("Search");
        pager = object->AddComponent<PageIndexer>();
        pager->buttonPrevious =
            engine::GameObject::Create("Prev")->AddComponent<engine::ui::Button>();
        pager->buttonNext = engine::GameObject::Create("Next")->AddComponent<engine::ui::Button>();
        pager->textCurrentPage =
            engine::GameObject::Create("Page")->AddComponent<engine::ui::Text>();
        search = object->AddComponent<OnlineFeatureSearch>();
        search->pageIndexer = pager;
        OnlineFeatureSearch::InitializeParameters p;
        p.InstanceName = "TaskSearch";
        // The counter goes up for an empty page too, so a test can wait for a page that brings no
        // items.
        p.OnSearchResultRetrieved = [this](const auto& items) {
            shown = items;
            ++pagesShown;
        };
        p.SearchFilter = "contentType eq 'CustomTask'";
        // Counts from zero, so 2 selects "Popular" in the list below.
        p.DefaultSortingIndex = 2;
        // Each {0} is replaced by the sort direction. With index 1 and ascending order the query
        // becomes "rating/average asc, rating/totalCount asc".
        p.SortingOptions = {{"t", "Name", "title/NEUTRAL {0}"},
                            {"t", "Rating", "rating/average {0}, rating/totalCount {0}"},
                            {"t", "Popular", "rating/TotalCount {0}, rating/Average {0}"},
                            {"t", "DateSubmitted", "lastModifiedDate {0}"}};
        search->Initialize(p);
    }
    void TearDown() override {
        while (NativeAlert::OpenCount() > 0) NativeAlert::Press(0);
        // Pending requests are dropped while the search object still exists, since the result
        // callback writes into this fixture.
        engine::Http::CancelAll();
        engine::Object::Destroy(object);
        OnlineFeatureSearch::ResetForTests();
        BackendClient::ForgetAllCredentials();
        engine::KeyValueStore::ResetForTests();
    }
    bool StepUntil(const std::function<bool()>& condition, double seconds = 10) {
        return engine::StepUntilRealTime(harness, condition, seconds);
    }
    // The count is read on entry, so only a page delivered after this call ends the wait. Call it
    // after starting a search; a page that was already handed over at once does not count.
    void AwaitPage() {
        int before = pagesShown;
        ASSERT_TRUE(StepUntil([&] { return pagesShown > before; }));
    }
    // Reads the newest request of any kind, so call it before anything else is sent. The login in
    // SetUp means there is at least one request to read.
    Json LastSearch() {
        auto requests = peer->Requests();
        return Json::parse(Body(requests.back()), nullptr, false);
    }
    bool PrevOn() const { return pager->buttonPrevious->Interactable(); }
    bool NextOn() const { return pager->buttonNext->Interactable(); }

    engine::Harness harness;
    std::unique_ptr<ScriptedHttpPeer> peer;
    int firstPageItems = 50;
    bool firstToken = true;
    bool failFurther = false;
    engine::GameObject* object = nullptr;
    PageIndexer* pager = nullptr;
    OnlineFeatureSearch* search = nullptr;
    std::vector<engine::backend::CatalogItem> shown;
    int pagesShown = 0;
};

// The default sort applies with no call to choose it: index 2, descending, with the direction put
// in both places. The empty cached page makes pagesShown 1 before any frame runs, and AwaitPage
// then waits for the second delivery, the one from the peer.
TEST_F(OnlineFeatureSearchTest, FirstOpeningSearchesPopularDescendingAndReopeningDoesNot) {
    search->RestoreSearchResults(true);
    EXPECT_EQ(pagesShown, 1) << "the cached (empty) page at once";
    AwaitPage();
    Json sent = LastSearch();
    EXPECT_EQ(sent["OrderBy"], "rating/TotalCount desc, rating/Average desc");
    EXPECT_FALSE(sent.contains("Search")) << "empty phrase";
    EXPECT_EQ(sent["Count"], 50);
    EXPECT_EQ(sent["Filter"], "contentType eq 'CustomTask'");
    EXPECT_EQ(sent["Select"], "contents");
    EXPECT_EQ(shown.size(), 50u);
    EXPECT_EQ(pager->textCurrentPage->GetText(), "1");
    EXPECT_FALSE(PrevOn());
    EXPECT_TRUE(NextOn());

    // A window made again after a scene change shows the same page with no request.
    size_t requests = peer->Requests().size();
    // Only the component goes; its results must outlive it for the check below to pass.
    engine::Object::Destroy(search);
    harness.Step();
    auto* again = object->AddComponent<OnlineFeatureSearch>();
    OnlineFeatureSearch::InitializeParameters p;
    // The same instance name is what ties the new component to the results of the old one.
    p.InstanceName = "TaskSearch";
    std::vector<engine::backend::CatalogItem> restored;
    p.OnSearchResultRetrieved = [&](const auto& items) { restored = items; };
    again->Initialize(p);
    // The restored page is checked with no frame stepped in between, so it has to be delivered
    // within this call.
    again->RestoreSearchResults(true);
    EXPECT_EQ(restored.size(), 50u);
    // Gives an unwanted request a few frames to go out before the count is compared.
    harness.StepFrames(5);
    EXPECT_EQ(peer->Requests().size(), requests);
    // The member still pointed at the destroyed component.
    search = again;
}

// Goes forward and back through the real button handlers. Going forward must send the token from
// the first reply, while going back is checked straight after the click, with no frame stepped, so
// the 50 items can only come from the stored page.
TEST_F(OnlineFeatureSearchTest, DirectionFillsBothPlacesAndPagesFollowTheToken) {
    search->Searcher()->SortByIndex = 1;
    search->ChangeSortingOrder(true);
    search->ExecuteSearch();
    AwaitPage();
    EXPECT_EQ(LastSearch()["OrderBy"], "rating/average asc, rating/totalCount asc");
    pager->buttonNext->OnClick().Invoke();
    AwaitPage();
    EXPECT_EQ(LastSearch()["ContinuationToken"], "MTA=");
    EXPECT_EQ(shown.size(), 3u);
    EXPECT_EQ(pager->textCurrentPage->GetText(), "2");
    EXPECT_TRUE(PrevOn());
    pager->buttonPrevious->OnClick().Invoke();
    EXPECT_EQ(shown.size(), 50u) << "cached page, no request";
}

// The next button follows the token and not the number of items: 50 items without a token leave it
// off, 50 with one turn it on. The cases share one search object, so each ExecuteSearch must also
// start again at page 1.
TEST_F(OnlineFeatureSearchTest, PagerStatesAtTheEnds) {
    struct Case {
        const char* name;
        int items;
        bool token;
        bool next;
    };
    for (const Case& c :
         {Case{"50 and no token", 50, false, false}, Case{"nothing found", 0, false, false},
          Case{"50 and a token", 50, true, true}}) {
        SCOPED_TRACE(c.name);
        firstPageItems = c.items;
        firstToken = c.token;
        search->ExecuteSearch();
        AwaitPage();
        EXPECT_EQ(shown.size(), size_t(c.items));
        EXPECT_EQ(pager->textCurrentPage->GetText(), "1");
        EXPECT_FALSE(PrevOn());
        EXPECT_EQ(NextOn(), c.next);
    }
}

// The first page succeeds and only the request with a token gets the 503. The failure still
// reaches the result callback, with an empty list, which is why AwaitPage returns.
TEST_F(OnlineFeatureSearchTest, FailedFurtherPageAlertsAndLeavesAnEmptyPage) {
    failFurther = true;
    search->ExecuteSearch();
    AwaitPage();
    // Page indexes count from zero while the label counts from one, so index 1 is shown as "2".
    search->UpdatePage(1);
    AwaitPage();
    ASSERT_EQ(NativeAlert::OpenCount(), 1);
    EXPECT_EQ(NativeAlert::Top()->title, "Search failed");
    EXPECT_NE(NativeAlert::Top()->message.find("503"), std::string::npos);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(pager->textCurrentPage->GetText(), "2");
    // The previous button stays on, so the player can go back from the failed page.
    EXPECT_TRUE(PrevOn());
    EXPECT_FALSE(NextOn());
}

// The path lies in the test's own temporary folder, where no such file was made. The wait is on
// the alert, since the success callback must not run.
TEST_F(OnlineFeatureSearchTest, UploadOfAMissingFileAlertsWithCodeZero) {
    auto* upload = object->AddComponent<OnlineFeatureUpload>();
    bool created = false;
    upload->StartUpload({"t", "d", harness.TempRoot() + "/missing.oct", "TaskOfficialCustom",
                         "CustomTask", [&](const auto&) { created = true; }});
    ASSERT_TRUE(StepUntil([&] { return NativeAlert::OpenCount() > 0; }));
    EXPECT_FALSE(created);
    EXPECT_EQ(NativeAlert::Top()->title, "Upload failed");
    EXPECT_NE(NativeAlert::Top()->message.find("code 0"), std::string::npos);
}

}  // namespace
