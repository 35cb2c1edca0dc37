// Backend client settings and the catalogue item record's round trip.
#include "engine/net/BackendClient.h"

#include <gtest/gtest.h>

#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"
#include "engine/testing/Harness.h"

namespace engine::backend {
namespace {

class BackendClientTest : public ::testing::Test {
protected:
    void SetUp() override { KeyValueStore::ResetForTests(); }
    void TearDown() override { KeyValueStore::ResetForTests(); }
    Harness harness;
};

TEST_F(BackendClientTest, BaseUrlComesFromSettings) {
    struct Case {
        const char* baseUrl;
        const char* titleId;
        const char* expected;
    };
    for (const Case& c : {
             Case{"", "", BackendClient::kDefaultBaseUrl},
             Case{"", "A1B2C", "https://A1B2C.playfabapi.com"},
             Case{"", "evil.com/x?", BackendClient::kDefaultBaseUrl},
             Case{"", "a@b", BackendClient::kDefaultBaseUrl},
             Case{"http://192.168.1.5:9000/", "A1B2C", "http://192.168.1.5:9000"},
         }) {
        SCOPED_TRACE(std::string(c.baseUrl) + " | " + c.titleId);
        KeyValueStore::SetString(BackendClient::kBaseUrlKey, c.baseUrl);
        KeyValueStore::SetString(BackendClient::kTitleIdKey, c.titleId);
        EXPECT_EQ(BackendClient::BaseUrl(), c.expected);
    }
}

TEST_F(BackendClientTest, CatalogItemKeepsFieldsItDoesNotModel) {
    Json wire = Json::parse(R"({
        "Id": "abc", "Type": "ugc", "Title": {"NEUTRAL": "T", "de-DE": "D"},
        "Description": {"NEUTRAL": "Desc"}, "ContentType": "CustomTask",
        "DisplayVersion": "1.0.0", "Tags": ["x"], "ETag": "W/1", "IsHidden": false,
        "Contents": [{"Id": "f1", "Type": "TaskOfficialCustom", "Url": "http://h/f1",
                      "MaxClientVersion": "9"}],
        "CreatorEntity": {"Id": "E1", "Type": "title_player_account"},
        "CreationDate": "2026-01-01T00:00:00.000Z", "LastModifiedDate": "2026-01-02T00:00:00.000Z",
        "Rating": {"Average": 4.5, "TotalCount": 2, "Count5Star": 1}})");
    CatalogItem item = CatalogItem::FromJson(wire);
    EXPECT_EQ(item.Title.at("NEUTRAL"), "T");
    ASSERT_EQ(item.Contents.size(), 1u);
    EXPECT_EQ(item.Contents[0].Url, "http://h/f1");
    ASSERT_TRUE(item.Rating);
    EXPECT_DOUBLE_EQ(item.Rating->Average, 4.5);
    EXPECT_EQ(item.Rating->TotalCount, 2);

    item.Title["NEUTRAL"] = "Edited";
    Json back = item.ToJson();
    Json expected = wire;
    expected["Title"]["NEUTRAL"] = "Edited";
    EXPECT_EQ(nlohmann::json(back), nlohmann::json(expected));
}

TEST_F(BackendClientTest, CallsBeforeLoginFailLaterWithCodeZero) {
    std::optional<BackendError> error;
    BackendClient::ForgetAllCredentials();
    BackendClient::GetAccountInfo(nullptr, [&](const BackendError& e) { error = e; });
    EXPECT_FALSE(error) << "errors arrive in a later frame, never inside the call";
    harness.Step();
    ASSERT_TRUE(error);
    EXPECT_EQ(error->HttpCode, 0);
    EXPECT_EQ(error->Error, "NotLoggedIn");
    EXPECT_EQ(Http::ActiveCount(), 0u);
}

TEST_F(BackendClientTest, UnreachableBackendFailsWithCodeZero) {
    KeyValueStore::SetString(BackendClient::kBaseUrlKey, "http://127.0.0.1:1");
    std::optional<BackendError> error;
    BackendClient::LoginWithCustomID({"someone"}, nullptr,
                                     [&](const BackendError& e) { error = e; });
    ASSERT_TRUE(harness.StepUntil([&] { return error.has_value(); }, 100000));
    EXPECT_EQ(error->HttpCode, 0);
    EXPECT_EQ(error->ApiEndpoint, "/Client/LoginWithCustomID");
    EXPECT_FALSE(BackendClient::IsClientLoggedIn());
}

}  // namespace
}  // namespace engine::backend
