// The device identity file, the login with its cached account, and the sign-in overlay.
#include "content/online/LoginManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "content/online/UIOnlineAuthentication.h"
#include "engine/core/GameObject.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"
#include "engine/net/BackendClient.h"
#include "engine/net/Http.h"
#include "engine/testing/Harness.h"
#include "engine/testing/RealTimeSteps.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "framework/storage/CompressedSerializer.h"
#include "server/UgcServer.h"
#include "tests/content/online/OnlineTestSupport.h"
#include "tests/engine/net/ScriptedHttpPeer.h"

namespace {

using engine::backend::BackendClient;
using engine::testing::ScriptedHttpPeer;

// LoginManager, BackendClient and KeyValueStore keep static state that outlives a test, so it is
// cleared on both sides of each one. The identity file lives on disk and survives
// LoginManager::ResetForTests, which is what lets a test act out a later start of the game.
class LoginManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AppPaths::SetAssetsPath(online_test::kAssets);
        engine::LocalizationSettings::Reset();
        engine::KeyValueStore::ResetForTests();
        LoginManager::ResetForTests();
        BackendClient::ForgetAllCredentials();
    }
    void TearDown() override {
        // Transfers are cancelled before their server stops and before the login state is cleared,
        // so none is left to finish against the reset state.
        engine::Http::CancelAll();
        // The server is null in tests that do not call StartServer.
        if (ugc) ugc->Stop();
        LoginManager::ResetForTests();
        BackendClient::ForgetAllCredentials();
        engine::KeyValueStore::ResetForTests();
    }
    void StartServer() {
        ugc = online_test::StartLocalServer(harness.TempRoot() + "/server");
        ASSERT_TRUE(ugc);
    }
    bool StepUntil(const std::function<bool()>& condition, double seconds = 10) {
        return engine::StepUntilRealTime(harness, condition, seconds);
    }
    // Reads the id from disk and not from the manager's memory, so a test can compare the two.
    // Gives "" when the file does not hold a readable record.
    static std::string StoredId() {
        auto record = CompressedSerializer::Deserialize<LoginManager::LoginIdentity>(
            engine::Files::ReadAllBytes(LoginManager::FilePath()));
        return record ? record->uniqueId : "";
    }

    // Declared before the server, so it is destroyed after it; the server's folder lies under this
    // harness's temporary root.
    engine::Harness harness;
    std::unique_ptr<server::UgcServer> ugc;
};

// (A damaged file with a whole backup keeps its id: HistoryFilesTest.)
TEST_F(LoginManagerTest, DeviceFileIsWrittenOnceAndBlankOrDamagedOnesAreReplaced) {
    // Nothing is on disk until the first UniqueId call, which both makes the id and saves it.
    EXPECT_FALSE(engine::Files::Exists(LoginManager::FilePath()));
    std::string id = LoginManager::UniqueId();
    // 32 hex digits in groups of 8-4-4-4-12 plus four hyphens make 36 characters, which puts the
    // hyphens at 8, 13, 18 and 23.
    ASSERT_EQ(id.size(), 36u);
    for (size_t i : {8u, 13u, 18u, 23u}) EXPECT_EQ(id[i], '-');
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef-"), std::string::npos);
    EXPECT_EQ(StoredId(), id);
    // Only the owner may read or write the file (mode 0600); the mask keeps just the owner, group
    // and others bits for the comparison.
    EXPECT_EQ(std::filesystem::status(LoginManager::FilePath()).permissions() &
                  std::filesystem::perms::all,
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    LoginManager::ResetForTests();  // a later start reads the same id
    EXPECT_EQ(LoginManager::UniqueId(), id);

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    // The first three cases unpack to JSON without a usable id, and the last two are not
    // compressed data at all. Each must lead to a new id, not to an error or an empty one.
    for (const Case& c : {
             Case{"white space id", CompressedSerializer::Compress(R"({"uniqueId":"  \t "})")},
             Case{"empty id", CompressedSerializer::Compress(R"({"uniqueId":""})")},
             Case{"no id", CompressedSerializer::Compress(R"({})")},
             Case{"not compressed", {'{', '}'}},
             Case{"empty file", {}},
         }) {
        SCOPED_TRACE(c.name);
        const std::string backup = LoginManager::FilePath() + ".bak";
        engine::Files::WriteAllBytes(LoginManager::FilePath(), c.bytes);
        // The backup gets the same bad bytes, because a whole backup would bring the old id back
        // and no fresh one would be made.
        engine::Files::WriteAllBytes(backup, c.bytes);
        // Drops the id held in memory, so that the next UniqueId call has to go to the file.
        LoginManager::ResetForTests();
        std::string fresh = LoginManager::UniqueId();
        EXPECT_EQ(fresh.size(), 36u);
        EXPECT_NE(fresh, id);
        EXPECT_EQ(StoredId(), fresh);
        // The replacement reaches the backup too, so the bad bytes cannot come back from there on
        // a later start.
        EXPECT_EQ(engine::Files::ReadAllBytes(backup),
                  engine::Files::ReadAllBytes(LoginManager::FilePath()));
    }
}

TEST_F(LoginManagerTest, FirstLoginSendsTheStoredIdAndLaterStartsTheSameAccount) {
    StartServer();
    std::string firstId;
    std::optional<engine::backend::UserAccountInfo> first;
    LoginManager::PerformSilentLogin([&](const auto& a) { first = a; }, nullptr);
    // Written before the request went out.
    ASSERT_TRUE(engine::Files::Exists(LoginManager::FilePath()));
    // Taken before any frame is stepped, so this is the id the login was started with.
    firstId = StoredId();
    ASSERT_TRUE(StepUntil([&] { return first.has_value(); }));
    EXPECT_FALSE(first->PlayFabId.empty());
    EXPECT_TRUE(LoginManager::HasAccountInfo());

    // Acts out a restart: memory and credentials are gone, while the identity file and the
    // server's data stay. The second login can reach the same account only through the stored id.
    LoginManager::ResetForTests();
    BackendClient::ForgetAllCredentials();
    std::optional<engine::backend::UserAccountInfo> second;
    LoginManager::PerformSilentLogin([&](const auto& a) { second = a; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return second.has_value(); }));
    EXPECT_EQ(second->PlayFabId, first->PlayFabId);
    EXPECT_EQ(StoredId(), firstId);

    // Logout also deletes the identity file, so the next UniqueId call has no old id to read.
    LoginManager::Logout();
    EXPECT_FALSE(LoginManager::HasAccountInfo());
    EXPECT_FALSE(LoginManager::IsLoggedIn());
    EXPECT_FALSE(engine::Files::Exists(LoginManager::FilePath()));
    // Without a login this throws at once instead of reporting through the callback, which is null
    // here.
    EXPECT_THROW(LoginManager::DeleteAccount(nullptr), std::logic_error);
}

// The overlay as the scene builds it: blocker, loading loop, retry window and error text.
struct Overlay {
    engine::GameObject* root;
    UIOnlineAuthentication* auth;
    engine::ui::CanvasGroup *blocker, *loading, *retryWindow;
    engine::ui::Button* retry;
    engine::ui::Text* error;

    Overlay() {
        root = engine::GameObject::Create("Auth");
        // The root stays inactive until all fields of auth are set, so that activating it at the
        // end finds the overlay fully wired.
        root->SetActive(false);
        auto group = [&](const char* name) {
            auto* o = engine::GameObject::Create(name);
            o->GetTransform()->SetParent(root->GetTransform());
            return o->AddComponent<engine::ui::CanvasGroup>();
        };
        blocker = group("Blocker");
        loading = group("Loading");
        retryWindow = group("Retry");
        // The button and the text are not parented to the root; the overlay reaches them only
        // through its fields.
        retry = engine::GameObject::Create("RetryButton")->AddComponent<engine::ui::Button>();
        error = engine::GameObject::Create("ErrorText")->AddComponent<engine::ui::Text>();
        auth = root->AddComponent<UIOnlineAuthentication>();
        auth->canvasBlocker = blocker;
        auth->canvasLoadingLoop = loading;
        auth->canvasAuthWindow = retryWindow;
        auth->buttonRetryAuth = retry;
        auth->textErrorCode = error;
        root->SetActive(true);
    }
};

TEST_F(LoginManagerTest, FailedSignInShowsTheCodeAndRetrySignsIn) {
    int answers = 0;
    // Answers each request with 503 and counts it, so the test can later tell which backend the
    // retry went to.
    ScriptedHttpPeer refusing([&](ScriptedHttpPeer&, int fd, const std::string&) {
        ++answers;
        ScriptedHttpPeer::Send(
            fd, ScriptedHttpPeer::Reply(503, R"({"code":503,"status":"ServiceUnavailable"})"));
    });
    // Has to be set before StartAuthentication, so that the login goes to the refusing peer.
    engine::KeyValueStore::SetString(BackendClient::kBaseUrlKey, refusing.Url(""));
    Overlay o;
    int called = 0;
    o.auth->StartAuthentication([&](const auto&) { ++called; });
    EXPECT_EQ(o.loading->Alpha(), 1.0f);
    ASSERT_TRUE(StepUntil([&] { return o.retryWindow->Alpha() == 1.0f; }));
    EXPECT_EQ(o.error->GetText(), "Could not sign in (code 503).");
    EXPECT_EQ(o.loading->Alpha(), 0.0f);
    EXPECT_TRUE(o.blocker->BlocksRaycasts()) << "the blocker stays up";
    // A failed sign-in does not run the callback. The overlay holds on to it, and the retry below
    // runs this same one without being given another.
    EXPECT_EQ(called, 0);

    StartServer();  // the backend is back; the player presses retry
    o.retry->OnClick().Invoke();
    EXPECT_EQ(o.loading->Alpha(), 1.0f);
    EXPECT_EQ(o.retryWindow->Alpha(), 0.0f);
    ASSERT_TRUE(StepUntil([&] { return called == 1; }));
    EXPECT_FALSE(o.blocker->BlocksRaycasts());
    // Still one: the client did not repeat the refused request by itself, and the retry went to
    // the server started above.
    EXPECT_EQ(answers, 1);

    // Signed in with the account cached: the callback runs before StartAuthentication returns,
    // with no request and no loading loop.
    Overlay again;
    // Set by hand, so that the check below does not depend on the alpha a new overlay starts with.
    again.loading->SetAlpha(0);
    bool now = false;
    again.auth->StartAuthentication([&](const auto&) { now = true; });
    EXPECT_TRUE(now);
    EXPECT_EQ(again.loading->Alpha(), 0.0f) << "the loop was never shown";
    EXPECT_FALSE(again.blocker->BlocksRaycasts());
}

}  // namespace
