// The stand-in backend through the real client: login, uploads, items, search, delete, tokens.
#include <gtest/gtest.h>

#include <algorithm>

#include "BackendFixture.h"
#include "engine/core/Log.h"
#include "server/Database.h"

namespace server::testing {
namespace {

using engine::HttpResult;

// Drives a live server through BackendClient and plain HTTP requests, and checks what a caller
// gets back for accounts, blobs, catalogue items, searches, ratings and errors. The client holds
// one current login, so calling Login with another device name changes the player that later calls
// act as. Await and AwaitDone turn callback calls into a result that holds a value or an error,
// and the tests assert which one is there before reading it. Two tests stop the server, start
// another over the same data folder and then give the client its new address.
class UgcServerTest : public BackendFixture {};

TEST_F(UgcServerTest, DeviceLoginCreatesAnAccountOnceAndReturnsItAfterwards) {
    LoginResult first = Login("device-a");
    EXPECT_TRUE(first.NewlyCreated);
    EXPECT_EQ(first.PlayFabId.size(), 16u);
    ASSERT_TRUE(first.AccountInfo);
    EXPECT_EQ(first.AccountInfo->PlayFabId, first.PlayFabId);
    EXPECT_FALSE(first.Entity.Id.empty());
    EXPECT_TRUE(BackendClient::IsClientLoggedIn());
    EXPECT_TRUE(BackendClient::IsEntityLoggedIn());

    // With the client's credentials dropped, the matching ids below have to come from the server's
    // own record of the device.
    BackendClient::ForgetAllCredentials();
    LoginResult again = Login("device-a");
    EXPECT_FALSE(again.NewlyCreated);
    EXPECT_EQ(again.PlayFabId, first.PlayFabId);
    EXPECT_EQ(again.Entity.Id, first.Entity.Id);

    // An account has two ids: PlayFabId for the account and an entity id, which account info
    // reports under TitlePlayerAccount. Both must agree with what the login returned.
    auto info =
        Await<UserAccountInfo>([](auto ok, auto fail) { BackendClient::GetAccountInfo(ok, fail); });
    ASSERT_TRUE(info.value);
    EXPECT_EQ(info.value->PlayFabId, first.PlayFabId);
    EXPECT_EQ(info.value->TitlePlayerAccount.Id, first.Entity.Id);

    LoginResult other = Login("device-b");
    EXPECT_TRUE(other.NewlyCreated);
    EXPECT_NE(other.PlayFabId, first.PlayFabId);
}

TEST_F(UgcServerTest, LoginWithoutAccountCreationFailsForAnUnknownDevice) {
    AndroidDeviceLoginRequest request;
    request.AndroidDeviceId = "never-seen";
    // With this off, an unknown device is an error instead of a new account, and the failed login
    // must leave the client logged out.
    request.CreateAccount = false;
    auto out = Await<LoginResult>(
        [&](auto ok, auto fail) { BackendClient::LoginWithAndroidDeviceID(request, ok, fail); });
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->HttpCode, 400);
    EXPECT_EQ(out.error->Error, "AccountNotFound");
    EXPECT_FALSE(BackendClient::IsClientLoggedIn());
}

TEST_F(UgcServerTest, UploadUrlTakesAPutAndServesTheBytes) {
    Login("uploader");
    auto urls = Await<std::vector<UploadUrl>>([](auto ok, auto fail) {
        BackendClient::CreateUploadUrls({"a.oct", "b.opl"}, ok, fail);
    });
    ASSERT_TRUE(urls.value);
    ASSERT_EQ(urls.value->size(), 2u);
    // URLs come back in the order the names were sent, so a caller can pair them by position. The
    // ids differ even within one request.
    EXPECT_EQ((*urls.value)[0].FileName, "a.oct");
    EXPECT_EQ((*urls.value)[1].FileName, "b.opl");
    EXPECT_NE((*urls.value)[0].Id, (*urls.value)[1].Id);

    // The length is given because the data starts with a zero byte, where a plain C string would
    // end and leave nothing. It counts 1 + 1 + 4 + 1 = 7 bytes, and the last one is not valid
    // text, so the blob must be kept as raw bytes.
    std::string bytes("\x00\x01task\xff", 7);
    const UploadUrl& url = (*urls.value)[0];
    auto put = Put(url.Url, bytes);
    EXPECT_EQ(put.result, HttpResult::Success);
    EXPECT_EQ(put.responseCode, 201);
    // The URL used for the upload also answers a read, and must return the bytes unchanged.
    auto got = Get(url.Url);
    EXPECT_EQ(got.result, HttpResult::Success);
    EXPECT_EQ(got.BodyText(), bytes);

    // The second file was never uploaded: nothing to serve.
    EXPECT_EQ(Get((*urls.value)[1].Url).responseCode, 404);
}

TEST_F(UgcServerTest, BlobWritesNeedTheirOwnTokenAndNamesArePlainIds) {
    Login("uploader");
    auto urls = Await<std::vector<UploadUrl>>(
        [](auto ok, auto fail) { BackendClient::CreateUploadUrls({"a.oct"}, ok, fail); });
    ASSERT_TRUE(urls.value);
    std::string url = urls.value->front().Url;
    // UrlForLog drops the query, which is where the write token sits, so this is the same blob
    // address without permission to write. A missing token and a made-up one must both give 403.
    std::string bare = engine::Http::UrlForLog(url);
    EXPECT_EQ(Put(bare, "x").responseCode, 403);
    EXPECT_EQ(Put(bare + "?sig=" + std::string(64, '0'), "x").responseCode, 403);

    std::string base = ugc->BaseUrl();
    // The paths try parent folder steps written plainly and percent-encoded, a name of 32 capital
    // letters, the database's file name, and a real blob id followed by encoded steps. Each must
    // look like a blob that does not exist, so the answer is 404.
    for (const std::string& path :
         {std::string("/blobs/../catalog.db"), std::string("/blobs/%2e%2e%2fcatalog.db"),
          std::string("/blobs/") + std::string(32, 'A'), std::string("/blobs/catalog.db"),
          std::string("/blobs/") + urls.value->front().Id + "/..%2f..%2fcatalog.db"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Get(base + path).responseCode, 404);
    }
}

TEST_F(UgcServerTest, SearchFiltersSortsAndPagesPublishedItems) {
    Login("creator");
    // The titles go in out of order and in mixed case, so that neither upload order nor byte order
    // gives the expected result. By bytes "Bravo" would come before "alpha", since 'B' is 66 and
    // 'a' is 97; the sort has to ignore case.
    Upload("Charlie", "CustomTask", "c");
    Upload("alpha", "CustomTask", "a");
    Upload("Bravo", "CustomTask", "b");
    Upload("Delta list", "Playlist", "d");
    Upload("Echo draft", "CustomTask", "e", /*publish=*/false);

    const std::string tasks = "contentType eq 'CustomTask'";
    // Three published items match and the page size is 2, so this page is full and must come with
    // a token for the rest.
    auto first = Search(tasks, "title/NEUTRAL asc", 2);
    ASSERT_TRUE(first.value) << first.error->GenerateErrorReport();
    EXPECT_EQ(Titles(*first.value), (std::vector<std::string>{"alpha", "Bravo"}));
    ASSERT_FALSE(first.value->ContinuationToken.empty());

    // The token only continues the search if filter and order are repeated with it. One item is
    // left, and the empty token on this page tells the caller to stop.
    auto second = Search(tasks, "title/NEUTRAL asc", 2, first.value->ContinuationToken);
    ASSERT_TRUE(second.value);
    EXPECT_EQ(Titles(*second.value), (std::vector<std::string>{"Charlie"}));
    EXPECT_TRUE(second.value->ContinuationToken.empty());

    auto descending = Search(tasks, "title/NEUTRAL desc", 50);
    ASSERT_TRUE(descending.value);
    EXPECT_EQ(Titles(*descending.value), (std::vector<std::string>{"Charlie", "Bravo", "alpha"}));

    // Bravo was the last published task. "Echo draft" was uploaded after it and has the same
    // content type, so it would come first here if drafts leaked into the search.
    auto newest = Search(tasks, "lastModifiedDate desc", 1);
    ASSERT_TRUE(newest.value);
    EXPECT_EQ(Titles(*newest.value), (std::vector<std::string>{"Bravo"}));

    auto playlists = Search("contentType eq 'Playlist'", "title/NEUTRAL asc", 50);
    ASSERT_TRUE(playlists.value);
    EXPECT_EQ(Titles(*playlists.value), (std::vector<std::string>{"Delta list"}));

    // The fifth argument is the search phrase, the fourth the continuation token. "BRAV" must find
    // "Bravo", so phrases ignore case and match part of a title.
    auto phrase = Search(tasks, "", 50, "", "BRAV");
    ASSERT_TRUE(phrase.value);
    EXPECT_EQ(Titles(*phrase.value), (std::vector<std::string>{"Bravo"}));

    // The draft is only in its creator's own list.
    auto own = Await<ItemPage>([](auto ok, auto fail) {
        BackendClient::GetEntityDraftItems({50, "type eq 'ugc'", ""}, ok, fail);
    });
    ASSERT_TRUE(own.value);
    auto ownTitles = Titles(*own.value);
    // Four published items and one draft: the creator's own list holds both kinds and every
    // content type.
    EXPECT_EQ(ownTitles.size(), 5u);
    EXPECT_NE(std::find(ownTitles.begin(), ownTitles.end(), "Echo draft"), ownTitles.end());
}

TEST_F(UgcServerTest, ContentsComeWithDownloadUrlsThatCarryNoWriteToken) {
    Login("creator");
    CatalogItem created = Upload("Task", "CustomTask", "task bytes");
    ASSERT_EQ(created.Contents.size(), 1u);
    // The write token travels in the query, so a URL without a question mark lets its holder read
    // the content but not replace it.
    EXPECT_EQ(created.Contents[0].Url.find('?'), std::string::npos);
    EXPECT_EQ(created.Contents[0].Type, "TaskOfficialCustom");

    // The last argument names extra fields to include. Asking for "contents" brings the download
    // URLs along, and they must work as they are.
    auto with = Search("", "", 10, "", "", "contents");
    ASSERT_TRUE(with.value);
    ASSERT_EQ(with.value->Items.size(), 1u);
    ASSERT_EQ(with.value->Items[0].Contents.size(), 1u);
    EXPECT_EQ(Get(with.value->Items[0].Contents[0].Url).BodyText(), "task bytes");

    // With nothing selected the item still comes back, but its content list is empty. A caller
    // that wants to download from a search result has to ask for the contents.
    auto without = Search("", "", 10, "", "", "");
    ASSERT_TRUE(without.value);
    ASSERT_EQ(without.value->Items.size(), 1u);
    EXPECT_TRUE(without.value->Items[0].Contents.empty());
}

TEST_F(UgcServerTest, RatingOrdersUseReviewsOfOtherPlayers) {
    Login("creator");
    CatalogItem low = Upload("Low", "CustomTask", "l");
    CatalogItem high = Upload("High", "CustomTask", "h");
    auto self =
        AwaitDone([&](auto ok, auto fail) { BackendClient::ReviewItem(high.Id, 5, ok, fail); });
    ASSERT_TRUE(self.error) << "a creator cannot rate their own item";

    // Each pass logs in as another player, so every item gets three separate reviews. Low averages
    // (1 + 2 + 3) / 3 = 2 and High (5 + 4 + 5) / 3 = 14/3, about 4.67.
    for (auto [device, lowRating, highRating] :
         {std::tuple{"r1", 1, 5}, std::tuple{"r2", 2, 4}, std::tuple{"r3", 3, 5}}) {
        Login(device);
        ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) {
                        BackendClient::ReviewItem(low.Id, lowRating, ok, fail);
                    }).value);
        ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) {
                        BackendClient::ReviewItem(high.Id, highRating, ok, fail);
                    }).value);
    }
    // This is still player r3, who may rate this item, so the value 6 is what makes the call fail.
    auto bad =
        AwaitDone([&](auto ok, auto fail) { BackendClient::ReviewItem(low.Id, 6, ok, fail); });
    EXPECT_TRUE(bad.error);

    auto byRating = Search("", "rating/average desc, rating/totalCount desc", 10);
    ASSERT_TRUE(byRating.value);
    EXPECT_EQ(Titles(*byRating.value), (std::vector<std::string>{"High", "Low"}));
    ASSERT_TRUE(byRating.value->Items[0].Rating);
    EXPECT_NEAR(byRating.value->Items[0].Rating->Average, 14.0 / 3.0, 1e-9);
    EXPECT_EQ(byRating.value->Items[0].Rating->TotalCount, 3);

    // The field names are capitalised differently from the query above, and both spellings must be
    // accepted.
    auto ascending = Search("", "rating/Average asc, rating/TotalCount asc", 10);
    ASSERT_TRUE(ascending.value);
    EXPECT_EQ(Titles(*ascending.value), (std::vector<std::string>{"Low", "High"}));
}

TEST_F(UgcServerTest, UpdateChangesOnlyWhatTheCreatorSentAndKeepsBackendFields) {
    Login("creator");
    CatalogItem item = Upload("Old title", "CustomTask", "bytes");
    // The edit starts as a full copy of the item, so the request also carries fields that belong
    // to the backend.
    CatalogItem edited = item;
    edited.Title["NEUTRAL"] = "New title";
    edited.Description["NEUTRAL"] = "New description";
    edited.CreationDate = "1999-01-01T00:00:00.000Z";  // not the client's to change
    // A changed creator is ignored and not refused: the update succeeds, and the checks below find
    // the old owner and creation date still in place.
    edited.CreatorEntity = EntityKey{"FFFFFFFFFFFFFFFF", "title_player_account"};
    auto updated = Await<CatalogItem>(
        [&](auto ok, auto fail) { BackendClient::UpdateDraftItem(edited, true, ok, fail); });
    ASSERT_TRUE(updated.value) << updated.error->GenerateErrorReport();
    EXPECT_EQ(updated.value->Title.at("NEUTRAL"), "New title");
    EXPECT_EQ(updated.value->CreationDate, item.CreationDate);
    EXPECT_EQ(updated.value->CreatorEntity->Id, item.CreatorEntity->Id);
    EXPECT_EQ(updated.value->ContentType, "CustomTask");
    EXPECT_EQ(updated.value->DisplayVersion, "1.0.0");

    // Reading the item again shows that the edit was stored and not just echoed in the reply to
    // the update.
    auto fetched =
        Await<CatalogItem>([&](auto ok, auto fail) { BackendClient::GetItem(item.Id, ok, fail); });
    ASSERT_TRUE(fetched.value);
    EXPECT_EQ(fetched.value->Description.at("NEUTRAL"), "New description");

    // The same edit from another player gives 403 and not 404, because the item exists but is not
    // theirs to change.
    Login("someone else");
    auto foreign = Await<CatalogItem>(
        [&](auto ok, auto fail) { BackendClient::UpdateDraftItem(edited, true, ok, fail); });
    ASSERT_TRUE(foreign.error);
    EXPECT_EQ(foreign.error->HttpCode, 403);
}

TEST_F(UgcServerTest, DeleteRemovesTheItemAndItsContent) {
    Login("creator");
    CatalogItem keep = Upload("Keep", "CustomTask", "k");
    CatalogItem gone = Upload("Gone", "CustomTask", "g");
    // The address is kept now, because once the item is deleted there is no way to ask for it
    // again.
    std::string contentUrl = gone.Contents.at(0).Url;

    Login("intruder");
    auto refused =
        AwaitDone([&](auto ok, auto fail) { BackendClient::DeleteItem(gone.Id, ok, fail); });
    ASSERT_TRUE(refused.error);
    EXPECT_EQ(refused.error->HttpCode, 403);

    // The device name leads back to the same account, so this login owns the item again after the
    // refused attempt.
    Login("creator");
    auto deleted =
        AwaitDone([&](auto ok, auto fail) { BackendClient::DeleteItem(gone.Id, ok, fail); });
    ASSERT_TRUE(deleted.value) << deleted.error->GenerateErrorReport();

    // Deletion has to show everywhere: in search, in a direct fetch and at the content address.
    // "Keep" must stay, which shows that only the named item went.
    auto left = Search("", "", 50);
    ASSERT_TRUE(left.value);
    EXPECT_EQ(Titles(*left.value), (std::vector<std::string>{"Keep"}));
    auto fetched =
        Await<CatalogItem>([&](auto ok, auto fail) { BackendClient::GetItem(gone.Id, ok, fail); });
    ASSERT_TRUE(fetched.error);
    EXPECT_EQ(fetched.error->HttpCode, 404);
    EXPECT_EQ(Get(contentUrl).responseCode, 404);
    auto again =
        AwaitDone([&](auto ok, auto fail) { BackendClient::DeleteItem(gone.Id, ok, fail); });
    EXPECT_TRUE(again.error);
}

TEST_F(UgcServerTest, CallsWithoutAValidTokenAreRefused) {
    // Before any login the client sends nothing and answers with code 0.
    auto early = Search("", "", 10);
    ASSERT_TRUE(early.error);
    EXPECT_EQ(early.error->HttpCode, 0);
    EXPECT_EQ(early.error->Error, "NotLoggedIn");

    Login("player");
    std::string base = ugc->BaseUrl();
    // A null header sends no token header at all, while an empty token sends the header with
    // nothing in it. The two are different inputs and both must be refused.
    struct Case {
        const char* endpoint;
        const char* header;
        const char* token;
    };
    for (const Case& c : {Case{"/Catalog/SearchItems", nullptr, nullptr},
                          Case{"/Catalog/SearchItems", "X-EntityToken", "forged"},
                          Case{"/Catalog/SearchItems", "X-EntityToken", ""},
                          Case{"/Catalog/CreateUploadUrls", "X-EntityToken", "0000"},
                          Case{"/Catalog/CreateDraftItem", "X-Authorization", "forged"},
                          Case{"/Catalog/DeleteItem", "X-EntityToken", "' OR 1=1 --"},
                          Case{"/Catalog/GetEntityDraftItems", nullptr, nullptr},
                          Case{"/Client/GetAccountInfo", "X-Authorization", "forged"},
                          Case{"/Authentication/GetEntityToken", nullptr, nullptr}}) {
        SCOPED_TRACE(std::string(c.endpoint) + " " + (c.header ? c.header : "-"));
        engine::HttpHeaders headers;
        if (c.header) headers.emplace_back(c.header, c.token);
        std::optional<engine::HttpResponse> result;
        // The request goes around BackendClient, which would add its own valid token. One body
        // with both an id and a file list is sent to every endpoint, so the cases differ only in
        // address and header.
        engine::Http::PostJson(base + c.endpoint, "{\"Id\":\"x\",\"Files\":[{\"FileName\":\"a\"}]}",
                               headers, [&](const engine::HttpResponse& r) { result = r; });
        ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
        EXPECT_EQ(result->responseCode, 401);
        // The last argument turns exceptions off. A body that is not JSON then becomes a discarded
        // value, which fails the is_object check instead of throwing out of the test.
        auto body = nlohmann::json::parse(result->BodyText(), nullptr, false);
        ASSERT_TRUE(body.is_object());
        EXPECT_EQ(body.value("code", 0), 401);
        EXPECT_EQ(body.value("status", ""), "Unauthorized");
        EXPECT_EQ(body.value("error", ""), "NotAuthenticated");
    }

    // The real client's own token still works after all that.
    auto fine = Search("", "", 10);
    EXPECT_TRUE(fine.value);
}

TEST_F(UgcServerTest, FilterAndOrderTextNeverBecomeSql) {
    Login("creator");
    Upload("Task", "CustomTask", "t");
    // A doubled quote inside a literal stands for one quote, so this is a single comparison with
    // the text x' OR 1=1 OR contentType eq 'y. The filter is valid and the search succeeds, but no
    // item has that type.
    auto quoted = Search("contentType eq 'x'' OR 1=1 OR contentType eq ''y'", "", 50);
    ASSERT_TRUE(quoted.value);
    EXPECT_TRUE(quoted.value->Items.empty());
    // These break the filter grammar in different ways: text after a complete comparison, a number
    // where a field belongs, an operator that is not accepted, and a field that may not be
    // filtered on. Each must be refused with 400, not run in part.
    for (const char* filter : {"contentType eq 'CustomTask'; DROP TABLE items", "1 eq 1",
                               "contentType like '%'", "json eq 'x'"}) {
        SCOPED_TRACE(filter);
        auto out = Search(filter, "", 50);
        ASSERT_TRUE(out.error);
        EXPECT_EQ(out.error->HttpCode, 400);
    }
    // Order text is held to the same rule: nothing may follow a complete sort key, and a field
    // outside the accepted ones is an error.
    for (const char* order : {"title/NEUTRAL asc; DROP TABLE items", "json asc", "id asc --"}) {
        SCOPED_TRACE(order);
        auto out = Search("", order, 50);
        ASSERT_TRUE(out.error);
        EXPECT_EQ(out.error->HttpCode, 400);
    }
    // The continuation token comes from the caller too, so a negative one is refused.
    auto bad = Search("", "", 10, "-5");
    EXPECT_TRUE(bad.error);
    // Finding the item again shows that neither DROP TABLE text was carried out.
    auto still = Search("contentType eq 'CustomTask'", "", 50);
    ASSERT_TRUE(still.value);
    EXPECT_EQ(still.value->Items.size(), 1u);
}

TEST_F(UgcServerTest, ErrorsCarryTheirCodeAndAReportWithoutTokens) {
    Login("player");
    // The capture has to be in place before the calls whose log lines are checked at the end.
    engine::LogCapture log;
    auto out =
        Await<CatalogItem>([](auto ok, auto fail) { BackendClient::GetItem("missing", ok, fail); });
    ASSERT_TRUE(out.error);
    EXPECT_EQ(out.error->HttpCode, 404);
    EXPECT_EQ(out.error->Error, "ItemNotFound");
    EXPECT_EQ(out.error->ApiEndpoint, "/Catalog/GetItem");
    std::string report = out.error->GenerateErrorReport();
    EXPECT_NE(report.find("ItemNotFound"), std::string::npos);
    EXPECT_NE(report.find("404"), std::string::npos);

    // Upload URLs are logged without their write token.
    auto urls = Await<std::vector<UploadUrl>>(
        [](auto ok, auto fail) { BackendClient::CreateUploadUrls({"a.oct"}, ok, fail); });
    ASSERT_TRUE(urls.value);
    // This keeps what follows the question mark, which is the part that must stay out of the log.
    std::string sig = urls.value->front().Url.substr(urls.value->front().Url.find('?') + 1);
    // Finding the shortened URL proves that the request was logged at all. Without this check, the
    // next one would also pass on an empty log.
    EXPECT_TRUE(log.Contains(engine::Http::UrlForLog(urls.value->front().Url)));
    EXPECT_FALSE(log.Contains(sig));
}

TEST_F(UgcServerTest, DeletedAccountTakesItsItemsAndTheDeviceGetsANewAccount) {
    LoginResult before = Login("leaving");
    CatalogItem item = Upload("Shared", "CustomTask", "s");
    ASSERT_EQ(item.Contents.size(), 1u);
    // The content is served before the account goes, so the 404 at the end can be put down to the
    // deletion.
    EXPECT_EQ(Get(item.Contents[0].Url).responseCode, 200);
    auto deleted = AwaitDone([](auto ok, auto fail) { BackendClient::Delete(ok, fail); });
    ASSERT_TRUE(deleted.value) << deleted.error->GenerateErrorReport();
    // Deleting the account must also end the client's own session, since its token belongs to an
    // account that is gone.
    EXPECT_FALSE(BackendClient::IsEntityLoggedIn());

    LoginResult after = Login("leaving");
    EXPECT_TRUE(after.NewlyCreated);
    EXPECT_NE(after.PlayFabId, before.PlayFabId);
    auto found = Search("", "", 10);
    ASSERT_TRUE(found.value);
    EXPECT_TRUE(found.value->Items.empty());
    EXPECT_EQ(Get(item.Contents[0].Url).responseCode, 404);
    // The new account gets 404 and not 403: the old item no longer exists, as opposed to belonging
    // to someone else.
    auto gone =
        AwaitDone([&](auto ok, auto fail) { BackendClient::DeleteItem(item.Id, ok, fail); });
    ASSERT_TRUE(gone.error);
    EXPECT_EQ(gone.error->HttpCode, 404);
}

TEST_F(UgcServerTest, ItemsSurviveAServerRestart) {
    Login("creator");
    CatalogItem item = Upload("Persisted", "Playlist", "p");
    // Requests still under way are dropped first, so that none is left waiting on the server being
    // stopped.
    engine::Http::CancelAll();
    ugc->Stop();
    ServerOptions options;
    // Port 0 lets the system pick a free port, so the new server's address can differ from the old
    // one. The client's stored base URL has to be set again after Start.
    options.port = 0;
    options.dataFolder = harness.TempRoot() + "/server";
    // The new server is built before the assignment destroys the old object, which is why the old
    // one is stopped by hand above.
    ugc = std::make_unique<UgcServer>(options);
    ASSERT_TRUE(ugc->Start());
    engine::KeyValueStore::SetString(BackendClient::kBaseUrlKey, ugc->BaseUrl());
    BackendClient::ForgetAllCredentials();
    Login("creator");
    auto found = Search("contentType eq 'Playlist'", "", 10);
    ASSERT_TRUE(found.value);
    EXPECT_EQ(Titles(*found.value), (std::vector<std::string>{"Persisted"}));
}

// Phrases of three letters or more go through the text index; shorter ones read every item.
// Both must find the same things a plain substring test would, as items change.
TEST_F(UgcServerTest, SearchPhrasesFindPartsOfTitlesAndDescriptionsAsItemsChange) {
    Login("creator");
    CatalogItem sniper = Upload("Sniper Alley", "CustomTask", "s");
    Upload("Tiny \"quoted\" dots", "CustomTask", "t");
    Upload("Flick OR track", "CustomTask", "f");

    struct Case {
        const char* phrase;
        std::vector<std::string> titles;
    };
    // Quotes, OR, NEAR(...) and the signs * ^ - have a meaning in full-text query languages, but
    // here they must count as plain characters. "IPER AL" begins inside one word and ends inside
    // the next, so matching whole words is not enough. "ny" and "OR" are short enough to take the
    // route without the index.
    const Case cases[] = {
        {"IPER AL", {"Sniper Alley"}},
        {"about sniper", {"Sniper Alley"}},  // the description
        {"\"quoted\"", {"Tiny \"quoted\" dots"}},
        {"ny", {"Tiny \"quoted\" dots"}},
        {"OR", {"Flick OR track"}},
        {"NEAR(a b)", {}},
        {"* ^ -", {}},
        {"zzz", {}},
    };
    for (const Case& c : cases) {
        auto page = Search("", "title/NEUTRAL asc", 50, "", c.phrase);
        ASSERT_TRUE(page.value) << c.phrase;
        EXPECT_EQ(Titles(*page.value), c.titles) << c.phrase;
    }

    // Title and description both change, because the old description contained "sniper" as well
    // and would still match the old phrase. The index has to gain the new text and lose the old.
    CatalogItem edited = sniper;
    edited.Title["NEUTRAL"] = "Marksman Lane";
    edited.Description["NEUTRAL"] = "Long sight lines";
    ASSERT_TRUE(Await<CatalogItem>([&](auto ok, auto fail) {
                    BackendClient::UpdateDraftItem(edited, true, ok, fail);
                }).value);
    auto renamed = Search("", "", 50, "", "ksman");
    ASSERT_TRUE(renamed.value);
    EXPECT_EQ(Titles(*renamed.value), (std::vector<std::string>{"Marksman Lane"}));
    auto oldName = Search("", "", 50, "", "Sniper");
    ASSERT_TRUE(oldName.value);
    EXPECT_TRUE(oldName.value->Items.empty());

    // The rename kept the item's id, so the id from the first upload still deletes it, and its new
    // text must leave the index too.
    ASSERT_TRUE(AwaitDone([&](auto ok, auto fail) {
                    BackendClient::DeleteItem(sniper.Id, ok, fail);
                }).value);
    auto deleted = Search("", "", 50, "", "Marksman");
    ASSERT_TRUE(deleted.value);
    EXPECT_TRUE(deleted.value->Items.empty());
}

// A catalogue written before the text index existed is indexed when the server starts.
TEST_F(UgcServerTest, AnOlderCatalogueGetsItsTextIndexAtStart) {
    Login("creator");
    Upload("Persisted phrase", "CustomTask", "p");
    engine::Http::CancelAll();
    ugc->Stop();
    const std::string folder = harness.TempRoot() + "/server";
    {
        // The block ends the direct connection's life before the new server opens the same file.
        Database db(folder + "/catalog.db");
        db.ExecFixed("DROP TABLE items_text");
    }
    ServerOptions options;
    options.port = 0;
    options.dataFolder = folder;
    ugc = std::make_unique<UgcServer>(options);
    ASSERT_TRUE(ugc->Start());
    engine::KeyValueStore::SetString(BackendClient::kBaseUrlKey, ugc->BaseUrl());
    BackendClient::ForgetAllCredentials();
    Login("creator");
    // The phrase has eight characters, so it goes through the rebuilt index. One of two letters
    // would read the items themselves and prove nothing about it.
    auto found = Search("", "", 10, "", "sted phr");
    ASSERT_TRUE(found.value);
    EXPECT_EQ(Titles(*found.value), (std::vector<std::string>{"Persisted phrase"}));
}

}  // namespace
}  // namespace server::testing
