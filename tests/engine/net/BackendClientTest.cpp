// Backend client settings and the catalogue item record's round trip.
#include "engine/net/BackendClient.h"

#include <gtest/gtest.h>

#include "ScriptedHttpPeer.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/Http.h"
#include "engine/testing/Harness.h"

#include <chrono>
#include <thread>

namespace engine::backend {
namespace {

// Exercises the backend client from its stored settings through to the callbacks a game would see.
// Settings choose the base URL, a login goes out over Http, and the outcome arrives in a success
// or error callback while the harness steps frames. Scripted peers stand in for the backend, so a
// test can send malformed, oversized or redirected answers, or none at all. The client and the
// settings are static, so each test sets up what it needs and clears it afterwards.
class BackendClientTest : public ::testing::Test {
protected:
    // Settings are cleared on both sides of a test, so neither an earlier test nor this one can
    // redirect another to the wrong base URL.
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
    // An explicit base URL wins over the title and loses its trailing slash, so a path can be
    // appended. The title becomes part of the host name, so one with characters that change how a
    // URL is split falls back to the default. Pasted in as it is, "evil.com/x?" would make
    // evil.com the host.
    for (const Case& c : {
             Case{"", "", BackendClient::kDefaultBaseUrl},
             Case{"", "A1B2C", "https://A1B2C.playfabapi.com"},
             Case{"", "evil.com/x?", BackendClient::kDefaultBaseUrl},
             Case{"", "a@b", BackendClient::kDefaultBaseUrl},
             Case{"http://192.168.1.5:9000/", "A1B2C", "http://192.168.1.5:9000"},
         }) {
        SCOPED_TRACE(std::string(c.baseUrl) + " | " + c.titleId);
        // Both keys are written for every row, even when empty, so no value carries over from the
        // row before.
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

    // Editing one modelled field shows that a change and the untouched remainder both survive the
    // way back to JSON.
    item.Title["NEUTRAL"] = "Edited";
    Json back = item.ToJson();
    Json expected = wire;
    expected["Title"]["NEUTRAL"] = "Edited";
    // Objects in nlohmann::json are sorted by key, so the comparison ignores the order in which
    // fields are written.
    EXPECT_EQ(nlohmann::json(back), nlohmann::json(expected));
}

TEST_F(BackendClientTest, CallsBeforeLoginFailLaterWithCodeZero) {
    std::optional<BackendError> error;
    // Makes sure of the logged-out state, whichever test ran before.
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
    // Nothing normally listens on port 1, so the connection is refused without leaving the
    // machine.
    KeyValueStore::SetString(BackendClient::kBaseUrlKey, "http://127.0.0.1:1");
    std::optional<BackendError> error;
    BackendClient::LoginWithCustomID({"someone"}, nullptr,
                                     [&](const BackendError& e) { error = e; });
    ASSERT_TRUE(harness.StepUntil([&] { return error.has_value(); }, 100000));
    EXPECT_EQ(error->HttpCode, 0);
    EXPECT_EQ(error->ApiEndpoint, "/Client/LoginWithCustomID");
    EXPECT_FALSE(BackendClient::IsClientLoggedIn());
}

// The data is pasted in as raw JSON text, which lets a case pass something that is malformed or of
// the wrong type.
std::string Envelope(const std::string& data) {
    return R"({"code":200,"status":"OK","data":)" + data + "}";
}

// The extra text lands just before the closing brace of the outer object, so it must start with a
// comma, as in ,"NewlyCreated":"yes".
std::string LoginData(const std::string& extra = "") {
    return R"({"SessionTicket":"s","PlayFabId":"P","EntityToken":{"EntityToken":"e",)"
           R"("Entity":{"Id":"E","Type":"title_player_account"}})" +
           extra + "}";
}

// Every answer that cannot be taken ends the call in its error callback, once, with a code.
TEST_F(BackendClientTest, AnswersThatCannotBeTakenEndInTheErrorCallbackOnce) {
    struct Case {
        const char* name;
        std::string body;
        int status;
        int expectedCode;
    };
    // A parser that recurses once for each bracket could run out of stack on this.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    // When an answer arrives but cannot be used, the error keeps the HTTP status, so HttpCode can
    // be 200 in an error. Code 0 is what the other tests expect when there was no answer.
    const std::vector<Case> cases = {
        {"code as text", R"({"code":"200","status":"OK","data":{}})", 200, 200},
        {"NewlyCreated as text", Envelope(LoginData(R"(,"NewlyCreated":"yes")")), 200, 200},
        {"not JSON", "<html>busy</html>", 200, 200},
        {"no SessionTicket", Envelope(R"({"PlayFabId":"P"})"), 200, 200},
        {"data not an object", Envelope("[1]"), 200, 200},
        {"nested 100000 deep",
         Envelope(R"({"SessionTicket":"s","PlayFabId":"P","x":)" + deep + "}"), 200, 200},
        {"huge string", Envelope(R"({"PlayFabId":")" + std::string(6u << 20, 'x') + R"("})"), 200,
         200},
        {"huge array", Envelope(R"({"x":[)" + std::string(3u << 20, '1').replace(1, 0, "") + "]}"),
         200, 200},
        {"server error without envelope", "oops", 500, 500},
        {"redirect", "", 302, 302},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string redirectHits;
        // This second server is where the redirect points, and a request reaching it means the
        // client followed. It is declared before the peer that uses its URL, and after the string
        // its handler writes to, so each outlives its user.
        testing::ScriptedHttpPeer elsewhere(
            [&](testing::ScriptedHttpPeer&, int fd, const std::string& request) {
                redirectHits += request;
                testing::ScriptedHttpPeer::Send(
                    fd, testing::ScriptedHttpPeer::Reply(200, Envelope("{}")));
            });
        testing::ScriptedHttpPeer peer([&](testing::ScriptedHttpPeer&, int fd, const std::string&) {
            std::string reply = testing::ScriptedHttpPeer::Reply(c.status, c.body);
            // The first line break ends the status line, so the Location header goes in right
            // after it.
            if (c.status == 302)
                reply.insert(reply.find("\r\n") + 2,
                             "Location: " + elsewhere.Url("/steal") + "\r\n");
            testing::ScriptedHttpPeer::Send(fd, reply);
        });
        KeyValueStore::SetString(BackendClient::kBaseUrlKey, peer.Url(""));
        int successes = 0, errors = 0;
        BackendError error;
        BackendClient::LoginWithCustomID(
            {"someone"}, [&](const LoginResult&) { ++successes; },
            [&](const BackendError& e) {
                ++errors;
                error = e;
            });
        // The peer answers in real time on its own thread, so the wait is bounded by the clock and
        // not by a number of frames.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (successes + errors == 0 && std::chrono::steady_clock::now() < deadline) {
            harness.Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        // The loop stops at the first callback. These extra frames give a wrong second one the
        // chance to show up in the counts.
        harness.StepFrames(3);
        EXPECT_EQ(successes, 0);
        EXPECT_EQ(errors, 1);
        EXPECT_EQ(error.HttpCode, c.expectedCode);
        EXPECT_FALSE(BackendClient::IsClientLoggedIn());
        EXPECT_TRUE(redirectHits.empty()) << "the token went to another host";
        // The callbacks hold references to this pass's locals, so nothing may stay in flight when
        // the pass ends.
        Http::CancelAll();
    }
}

TEST_F(BackendClientTest, SilentBackendFailsAfterTheNoAnswerLimitWithCodeZero) {
    // Holds the connection without sending a byte. Watching Stopping() lets the handler return
    // when the peer shuts down.
    testing::ScriptedHttpPeer peer([](testing::ScriptedHttpPeer& p, int, const std::string&) {
        while (!p.Stopping()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    Http::SetNoAnswerSecondsForTests(0.3);
    KeyValueStore::SetString(BackendClient::kBaseUrlKey, peer.Url(""));
    std::optional<BackendError> error;
    BackendClient::LoginWithCustomID({"someone"}, nullptr,
                                     [&](const BackendError& e) { error = e; });
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!error && std::chrono::steady_clock::now() < deadline) {
        harness.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Restored before the assertion, which leaves the test on failure and would otherwise pass the
    // short limit on to later tests.
    Http::SetNoAnswerSecondsForTests(0);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->HttpCode, 0);
    Http::CancelAll();
}

}  // namespace
}  // namespace engine::backend
