// Native share: the picture file, a screenshot when no texture is given, the real-time wait,
// and the desktop share sheet; channel login and store links.
#include "menus/services/RivenmarksNativeShare.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Time.h"
#include "engine/io/Files.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/NativeAlert.h"
#include "engine/testing/Harness.h"
#include "framework/RMCoreUtils.h"
#include "menus/services/GameChannelFacade.h"
#include "menus/services/GameConsts.h"
#include "menus/services/RivenmarksAppRate.h"

namespace {

using namespace com::brisel::rivenmarks;

// Sends shares through the desktop bridge and reads the outcome from the places a share leaves
// traces: the recorded bridge calls, the picture file, the clipboard and the open alert. A share
// finishes only after a short wait, so the tests step half a second before looking. Login and
// store links need no such wait and are checked at once.
class RivenmarksNativeShareTest : public ::testing::Test {
protected:
    void SetUp() override { RMCoreUtils::InstallDesktopBridge(); }
    // Counts each share dialog recorded so far without clearing the list, so a second share in one
    // test is expected to give 2.
    int Shares() {
        int n = 0;
        for (const auto& c : engine::JavaBridge::RecordedCalls()) n += c.method == "openShareDialog";
        return n;
    }
    engine::Harness harness;
};

// The first share passes no texture and the second a small one. Both must end in the same file,
// which the tests find through PicturePath.
TEST_F(RivenmarksNativeShareTest, WithoutATextureAScreenshotIsSharedAndTwoSharesReuseOneFile) {
    auto* share = RivenmarksNativeShare::Instance();
    share->ShareTexture("", "Scored 120 on Reflex", "https://example.com", nullptr);
    harness.StepSeconds(0.5f);
    EXPECT_EQ(Shares(), 1);
    std::string path = RivenmarksNativeShare::PicturePath();
    ASSERT_TRUE(engine::Files::Exists(path));
    // The clipboard receives the text, a space and the link as one string.
    EXPECT_EQ(engine::Clipboard::GetText(), "Scored 120 on Reflex https://example.com");
    ASSERT_TRUE(engine::NativeAlert::Top());
    EXPECT_NE(engine::NativeAlert::Top()->message.find(path), std::string::npos);
    // Closes the first share sheet before the second share starts.
    engine::NativeAlert::Press(0);

    // The small size marks this picture, so a width of 8 read back from the file identifies it.
    auto red = std::make_shared<engine::Texture2D>(8, 8);
    red->Fill(engine::Color::red());
    red->Apply();
    share->ShareTexture("Reflex", "again", "https://example.com", red);
    harness.StepSeconds(0.5f);
    EXPECT_EQ(Shares(), 2);
    auto back = engine::Texture2D::LoadFromFile(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Width(), 8) << "the second share overwrote the picture";
    int files = 0;
    // Counting the regular files in the folder also catches a leftover temporary or numbered copy,
    // which checking the path alone would miss.
    for (auto& e : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(RivenmarksNativeShareTest, TheShortWaitEndsWhileTheGameIsPaused) {
    // With the scale at zero, game time stands still while the harness keeps stepping. A wait
    // measured in game time would never end and the share count would stay at 0.
    engine::Time::SetTimeScale(0);
    RivenmarksNativeShare::Instance()->ShareScreenShot("", "paused", "https://example.com");
    harness.StepSeconds(0.5f);
    EXPECT_EQ(Shares(), 1);
    // The time scale is engine-wide, so it is put back for whatever runs next.
    engine::Time::SetTimeScale(1);
}

// The strings are read right after the call, so the desktop answer has to arrive before Login
// returns.
TEST_F(RivenmarksNativeShareTest, ChannelLoginAnswersSuccessOnTheDesktop) {
    std::string ok, failed;
    GameChannelFacade::Login([&](const std::string& m) { ok = m; },
                             [&](const std::string& e) { failed = e; });
    EXPECT_FALSE(ok.empty());
    EXPECT_TRUE(failed.empty());
    // A missing callback is skipped.
    GameChannelFacade::Login(nullptr, nullptr);
}

TEST_F(RivenmarksNativeShareTest, StoreLinksOpenOnlyOverHttp) {
    engine::Application::SetRecordOpenedUrls(true);
    std::string site = GameConsts::GAME_INFO_URL();
    // Finding the prefix at position 0 means that the address starts with it.
    EXPECT_EQ(site.rfind("https://", 0), 0u);
    EXPECT_EQ(GameConsts::GAME_REVIEW_URL(), site);
    EXPECT_TRUE(GameConsts::Open(site));
    EXPECT_FALSE(GameConsts::Open("file:///etc/passwd"));
    EXPECT_FALSE(GameConsts::Open("javascript:alert(1)"));
    // One entry after three attempts shows that the file and script addresses were not passed on.
    ASSERT_EQ(engine::Application::OpenedUrls().size(), 1u);
    EXPECT_EQ(engine::Application::OpenedUrls()[0], site);

    // The rating prompt asks in the player's language, and "Rate now" opens the review link.
    RivenmarksAppRate::ResetForTests();
    RivenmarksAppRate::Init();
    RivenmarksAppRate::ShowRateApp();
    ASSERT_TRUE(engine::NativeAlert::Top());
    EXPECT_EQ(engine::NativeAlert::Top()->title, "Rate this game");
    EXPECT_EQ(engine::NativeAlert::Top()->buttons.front(), "Rate now");
    EXPECT_TRUE(engine::NativeAlert::Press(0));
    // The link is looked for one frame after the press.
    harness.Step();
    // The review link equals the site address opened earlier, so the count of two is what proves
    // that the button opened it.
    ASSERT_EQ(engine::Application::OpenedUrls().size(), 2u);
    EXPECT_EQ(engine::Application::OpenedUrls()[1], GameConsts::GAME_REVIEW_URL());
    RivenmarksAppRate::ResetForTests();
    engine::Application::SetRecordOpenedUrls(false);
}

}  // namespace
