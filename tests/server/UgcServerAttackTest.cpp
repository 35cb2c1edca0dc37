// The server under hostile input: deep and broken bodies, long filters, other players' items,
// SQL and path characters in every text field, and the hosted API's documented shapes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "BackendFixture.h"

namespace server::testing {
namespace {

// Sends the running server requests that an ordinary client would not make, and checks both the
// refusal and that stored data is unchanged. Raw posts body text straight to an endpoint, for what
// the typed client cannot express, and RawLogin obtains the token it sends. The remaining calls go
// through BackendClient and the fixture's helpers. A test that uses Raw with the default token
// must call RawLogin first, since entityToken is empty until then.
class UgcServerAttackTest : public BackendFixture {
protected:
    // A raw call with the client's entity token (or none); the answer's status and body.
    std::pair<long, Json> Raw(const std::string& endpoint, const std::string& body,
                              bool withToken = true, const std::string& token = "") {
        engine::HttpHeaders headers;
        // A token passed in wins over the stored one; withToken set to false sends no header at
        // all, as the login call itself needs.
        if (withToken) headers.emplace_back("X-EntityToken", token.empty() ? entityToken : token);
        std::optional<engine::HttpResponse> result;
        engine::Http::PostJson(ugc->BaseUrl() + endpoint, body, headers,
                               [&](const engine::HttpResponse& r) { result = r; });
        EXPECT_TRUE(StepUntil([&] { return result.has_value(); }));
        if (!result) return {0, Json()};
        // Parsing is told not to throw, so an answer that is not JSON becomes a discarded value
        // and fails the is_object check in the test.
        return {result->responseCode, Json::parse(result->BodyText(), nullptr, false)};
    }

    // Logs in through a raw call, to hold the player's entity token.
    void RawLogin(const std::string& device) {
        // The device name is pasted into the JSON as it stands, so it must not contain quotes or
        // backslashes.
        auto [code, body] =
            Raw("/Client/LoginWithAndroidDeviceID",
                R"({"AndroidDeviceId":")" + device + R"(","CreateAccount":true})", false);
        // A fatal failure here leaves RawLogin only; the calling test goes on with an empty token.
        ASSERT_EQ(code, 200);
        entityToken = body["data"]["EntityToken"]["EntityToken"].get<std::string>();
        Login(device);  // the client too, with its own tokens
    }

    std::string entityToken;
};

TEST_F(UgcServerAttackTest, DeepBrokenOrHugeBodiesAreRefusedAndTheServerLivesOn) {
    RawLogin("attacker");
    // The brackets balance and come to 95,200 characters, well under 1 MiB, so the body is refused
    // for its depth and not for its syntax or size.
    std::string deep = R"({"Item":{"Title":{"NEUTRAL":"x"},"Type":"ugc","Extra":)" +
                       std::string(47600, '[') + std::string(47600, ']') + "}}";
    struct Case {
        const char* name;
        std::string endpoint, body;
        // The same number is expected twice: as the HTTP status and as the code field in the body.
        long status;
    };
    // The file name of 1,100,000 characters passes 1 MiB (1,048,576 bytes) and gets 413, while the
    // other bodies are small enough to be read and get 400. Count 51 is one past the limit.
    for (const Case& c : {
             Case{"nested 47,600 deep", "/Catalog/CreateDraftItem", deep, 400},
             Case{"nested in an update", "/Catalog/UpdateDraftItem", deep, 400},
             Case{"not JSON", "/Catalog/SearchItems", "{\"Count\":", 400},
             Case{"not an object", "/Catalog/SearchItems", "[1,2]", 400},
             Case{"a string", "/Catalog/GetItem", "\"Id\"", 400},
             Case{"over 1 MiB", "/Catalog/CreateUploadUrls",
                  R"({"Files":[{"FileName":")" + std::string(1100000, 'a') + R"("}]})", 413},
             Case{"Count past 50", "/Catalog/SearchItems", R"({"Count":51})", 400},
             Case{"Count as text", "/Catalog/SearchItems", R"({"Count":"10"})", 400},
         }) {
        SCOPED_TRACE(c.name);
        auto [status, body] = Raw(c.endpoint, c.body);
        EXPECT_EQ(status, c.status);
        // Fatal, because value() throws on JSON that is not an object.
        ASSERT_TRUE(body.is_object());
        EXPECT_EQ(body.value("code", 0), c.status);
        EXPECT_FALSE(body.contains("data"));
    }
    // A normal search after all the refusals shows that none of them took the server down.
    EXPECT_TRUE(Search("", "", 10).value) << "the server still answers";
}

TEST_F(UgcServerAttackTest, LongFlatFiltersAreServed) {
    Login("searcher");
    Upload("Needle", "CustomTask", "n");
    std::string filter;
    // These 89 terms match nothing and the one added below makes 90, so Needle is found only if
    // the filter is evaluated to its end. Terms joined side by side must not count as nesting,
    // which has a much lower limit.
    for (int i = 0; i < 89; ++i)
        filter += (i ? " or " : "") + std::string("id eq 'x") + std::to_string(i) + "'";
    filter += " or contentType eq 'CustomTask'";
    // Keeps the filter short enough that its length is not what is being tested.
    ASSERT_LT(filter.size(), 2000u);
    auto found = Search(filter, "", 10);
    ASSERT_TRUE(found.value) << found.error->GenerateErrorReport();
    EXPECT_EQ(Titles(*found.value), std::vector<std::string>{"Needle"});
}

TEST_F(UgcServerAttackTest, AnotherPlayerCannotTouchAnItem) {
    Login("owner");
    CatalogItem item = Upload("Mine", "CustomTask", "m");
    // This login replaces the owner in the client, so each call from here on runs as the second
    // player.
    Login("intruder");
    // The second player uploads a file of their own, so the update below carries content they may
    // use and can be refused only over who owns the item.
    auto urls = Await<std::vector<UploadUrl>>(
        [](auto ok, auto fail) { BackendClient::CreateUploadUrls({"x.oct"}, ok, fail); });
    ASSERT_TRUE(urls.value);
    Put(urls.value->front().Url, "intruder's bytes");
    // The copy keeps the owner's item id; only the title and contents change.
    CatalogItem hijack = item;
    hijack.Title["NEUTRAL"] = "Taken";
    hijack.Contents = {{urls.value->front().Id, "TaskOfficialCustom", urls.value->front().Url}};
    struct Case {
        const char* name;
        std::function<void(DoneCallback, ErrorCallback)> call;
        int code;
    };
    for (const Case& c : {
             Case{"update",
                  [&](DoneCallback ok, ErrorCallback fail) {
                      // The update reports the item on success, while AwaitDone expects a callback
                      // without arguments, so the item is dropped. The callback is copied because
                      // the answer arrives after this lambda has returned.
                      BackendClient::UpdateDraftItem(
                          hijack, true, [ok](auto&) { ok(); }, fail);
                  },
                  403},
             Case{"delete",
                  [&](DoneCallback ok, ErrorCallback fail) {
                      BackendClient::DeleteItem(item.Id, ok, fail);
                  },
                  403},
             Case{"publish",
                  [&](DoneCallback ok, ErrorCallback fail) {
                      BackendClient::PublishDraftItem(item.Id, ok, fail);
                  },
                  403},
         }) {
        SCOPED_TRACE(c.name);
        auto out = AwaitDone(c.call);
        ASSERT_TRUE(out.error);
        EXPECT_EQ(out.error->HttpCode, c.code);
    }
    // A new item cannot claim the owner's content either.
    CatalogItem claim;
    claim.Type = "ugc";
    claim.Title["NEUTRAL"] = "Claim";
    // The content ids are taken from the owner's item. This is refused as a bad request, 400, and
    // not with the 403 given for touching the item itself.
    claim.Contents = item.Contents;
    auto claimed = Await<CatalogItem>(
        [&](auto ok, auto fail) { BackendClient::CreateDraftItem(claim, true, ok, fail); });
    ASSERT_TRUE(claimed.error);
    EXPECT_EQ(claimed.error->HttpCode, 400);

    // Reading a published item is open to other players. The owner's title and bytes must be just
    // as they were uploaded.
    auto fetched =
        Await<CatalogItem>([&](auto ok, auto fail) { BackendClient::GetItem(item.Id, ok, fail); });
    ASSERT_TRUE(fetched.value);
    EXPECT_EQ(fetched.value->Title.at("NEUTRAL"), "Mine");
    // Fatal, because the next line indexes the list.
    ASSERT_EQ(fetched.value->Contents.size(), 1u);
    EXPECT_EQ(Get(fetched.value->Contents[0].Url).BodyText(), "m");

    // Without a token: the API's error, not data.
    auto [status, body] = Raw("/Catalog/GetItem", R"({"Id":")" + item.Id + R"("})", false);
    EXPECT_EQ(status, 401);
    EXPECT_EQ(body.value("error", ""), "NotAuthenticated");
    EXPECT_FALSE(body.contains("data"));
}

TEST_F(UgcServerAttackTest, SqlAndPathCharactersAreStoredAsPlainText) {
    Login("creator");
    // The text mixes what could be misread on the way: a quote that ends an SQL string, a comment
    // mark, a path that climbs upwards, a backslash, a percent escape and a wildcard.
    const std::string evil = "x'); DROP TABLE items; -- \" ../../etc/passwd \\ %00 *";
    auto urls = Await<std::vector<UploadUrl>>(
        [&](auto ok, auto fail) { BackendClient::CreateUploadUrls({evil}, ok, fail); });
    ASSERT_TRUE(urls.value);
    EXPECT_EQ(urls.value->front().FileName, evil);
    Put(urls.value->front().Url, "data");
    CatalogItem item;
    item.Type = "ugc";
    item.Title["NEUTRAL"] = evil;
    item.Description["NEUTRAL"] = evil;
    // The content type gets the same text, so it can be used below as a filter value too.
    item.ContentType = evil;
    item.DisplayVersion = evil;
    item.Tags = {evil};
    item.Contents = {{urls.value->front().Id, evil, urls.value->front().Url}};
    auto created = Await<CatalogItem>(
        [&](auto ok, auto fail) { BackendClient::CreateDraftItem(item, true, ok, fail); });
    ASSERT_TRUE(created.value) << created.error->GenerateErrorReport();
    std::string quoted = evil;
    // Each quote is doubled, as the filter grammar requires. The search resumes two places on,
    // past both quotes; one place on, it would find the original again and never end.
    for (size_t at = quoted.find('\''); at != std::string::npos; at = quoted.find('\'', at + 2))
        quoted.insert(at, "'");
    // The phrase occurs in the title and description, so the text search is exercised together
    // with the filter.
    auto found = Search("contentType eq '" + quoted + "'", "", 10, "", "DROP TABLE");
    ASSERT_TRUE(found.value) << found.error->GenerateErrorReport();
    ASSERT_EQ(found.value->Items.size(), 1u);
    const CatalogItem& back = found.value->Items[0];
    EXPECT_EQ(back.Title.at("NEUTRAL"), evil);
    EXPECT_EQ(back.Description.at("NEUTRAL"), evil);
    EXPECT_EQ(back.DisplayVersion, evil);
    EXPECT_EQ(back.Tags, std::vector<std::string>{evil});
    EXPECT_EQ(back.Contents[0].Type, evil);
    // The bytes are still reachable through the returned address, so the odd file name did not
    // disturb how they are stored.
    EXPECT_EQ(Get(back.Contents[0].Url).BodyText(), "data");

    // One item exists by now, so an id that widened the query would return it instead of a 404.
    for (const char* id : {"../../etc/passwd", "..", "a/b", "%2e%2e%2f", "' OR '1'='1"}) {
        SCOPED_TRACE(id);
        auto got =
            Await<CatalogItem>([&](auto ok, auto fail) { BackendClient::GetItem(id, ok, fail); });
        ASSERT_TRUE(got.error);
        EXPECT_EQ(got.error->HttpCode, 404);
    }
    // Climbing out of the blobs path must end in not found, not in the contents of a file.
    EXPECT_EQ(Get(ugc->BaseUrl() + "/blobs/../catalog.db").responseCode, 404);
}

// The hosted service's reference: its SearchItems example, its rules for a player's item,
// and the envelope of its answers, replayed against this server and read by the client.
TEST_F(UgcServerAttackTest, ReferenceExamplesAndRulesHold) {
    RawLogin("documented");
    CatalogItem map;
    map.Type = "ugc";
    map.Title["NEUTRAL"] = "Desert map";
    map.ContentType = "map";
    map.Tags = {"desert"};
    // Numbered titles in order of creation let the checks below tell a position in the date order
    // from the title alone.
    for (int i = 0; i < 13; ++i) {
        map.Title["NEUTRAL"] = "Desert map " + std::to_string(i);
        auto made = Await<CatalogItem>(
            [&](auto ok, auto fail) { BackendClient::CreateDraftItem(map, true, ok, fail); });
        ASSERT_TRUE(made.value) << made.error->GenerateErrorReport();
    }
    // The title is still "Desert map 12" from the last turn of the loop, so this item matches the
    // search phrase and only the tag filter keeps it out.
    map.Tags = {"forest"};
    Await<CatalogItem>(
        [&](auto ok, auto fail) { BackendClient::CreateDraftItem(map, true, ok, fail); });

    // The documented request, with the token of its documented answer ("MTA=", page at 10).
    auto [status, body] = Raw("/Catalog/SearchItems", R"({
        "Search": "Desert",
        "Filter": "Tags/any(t:t eq 'desert') and ContentType eq 'map'",
        "OrderBy": "lastModifiedDate asc",
        "ContinuationToken": "MTA=",
        "Count": 2,
        "Language": "en-GB"})");
    // The body is printed on failure because it carries the server's reason.
    ASSERT_EQ(status, 200) << body.dump();
    EXPECT_EQ(body["code"], 200);
    EXPECT_EQ(body["status"], "OK");
    ASSERT_TRUE(body["data"]["Items"].is_array());
    // Two of the 13 matching maps are returned, numbers 10 and 11, so the next page has to begin
    // at 12.
    EXPECT_EQ(body["data"]["Items"].size(), 2u);
    EXPECT_EQ(body["data"]["Items"][0]["Title"]["NEUTRAL"], "Desert map 10");
    EXPECT_EQ(body["data"]["ContinuationToken"], "MTI=");  // opaque, Base64 like the reference's

    // The client reads the same answer and pages on with the opaque token.
    auto page = Search("Tags/any(t:t eq 'desert') and ContentType eq 'map'", "lastModifiedDate asc",
                       2, "MTI=");
    ASSERT_TRUE(page.value);
    // Number 12 is the last match, so the page is shorter than the count asked for. A second title
    // here would mean that the forest map got through the filter.
    EXPECT_EQ(Titles(*page.value), (std::vector<std::string>{"Desert map 12"}));
    // An empty token tells the client that there are no more pages.
    EXPECT_TRUE(page.value->ContinuationToken.empty());

    struct Case {
        const char* name;
        std::string endpoint, body;
    };
    // Each call goes out with a valid token, so the 400 is about the body and not about the login.
    for (const Case& c : {
             Case{"a token it never issued", "/Catalog/SearchItems",
                  R"({"ContinuationToken":"abc=","Count":2})"},
             Case{"a type other than ugc", "/Catalog/CreateDraftItem",
                  R"({"Item":{"Type":"bundle","Title":{"NEUTRAL":"x"}}})"},
             Case{"no type", "/Catalog/CreateDraftItem", R"({"Item":{"Title":{"NEUTRAL":"x"}}})"},
             Case{"a title without NEUTRAL", "/Catalog/CreateDraftItem",
                  R"({"Item":{"Type":"ugc","Title":{"en-GB":"x"}}})"},
         }) {
        SCOPED_TRACE(c.name);
        auto [code, answer] = Raw(c.endpoint, c.body);
        EXPECT_EQ(code, 400);
        // The documented error envelope.
        for (const char* field : {"code", "status", "error", "errorCode", "errorMessage"})
            EXPECT_TRUE(answer.contains(field)) << field;
    }
}

}  // namespace
}  // namespace server::testing
