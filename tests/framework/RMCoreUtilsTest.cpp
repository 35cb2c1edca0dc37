// The utility bridge on the desktop: share text, package configuration, user id, bit flags,
// MD5, the desktop's answers for alerts, quit, assets and the share sheet.
#include "framework/RMCoreUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/io/AppPaths.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clipboard.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/NativeAlert.h"
#include "engine/testing/Harness.h"
#include "framework/BitFlags.h"
#include "framework/FrameworkUtils.h"

namespace {

namespace fs = std::filesystem;
using com::brisel::rivenmarks::FrameworkUtils;
using engine::JavaBridge;

// Each test gets its own assets folder below the harness's temporary root, and the desktop bridge
// is installed so that calls into the platform have something to answer them. The folder has to be
// created before any test writes to it, because std::ofstream creates files but not directories.
class RMCoreUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        assets = harness.TempRoot() + "/assets";
        fs::create_directories(assets);
        engine::AppPaths::SetAssetsPath(assets);
        RMCoreUtils::InstallDesktopBridge();
    }
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // GetGameConf reads it. Opening it truncates, so each call replaces the earlier text.
    void WriteConf(const std::string& text) { std::ofstream(assets + "/GameConf.json") << text; }

    engine::Harness harness;
    std::string assets;
};

TEST_F(RMCoreUtilsTest, ShareTextWithAndWithoutTitle) {
    EXPECT_EQ(RMCoreUtils::ShareText("", "Scored 120", "https://x.test"),
              "Scored 120 https://x.test");
    // A title goes on a line of its own in front of the text, wrapped in a pair of three-byte
    // UTF-8 characters. Without a title, both the wrapping and the line break are left out.
    EXPECT_EQ(RMCoreUtils::ShareText("Reflex", "Scored 120", "https://x.test"),
              "\xE3\x80\x90Reflex\xE3\x80\x91\nScored 120 https://x.test");
}

TEST_F(RMCoreUtilsTest, GameConfDefaultsForEveryBadFile) {
    // Five thousand arrays are opened and none is closed, which tests how the parser copes with
    // depth.
    std::string deep(5000, '[');
    // The value itself is complete, at 4 << 20 = 4194304 characters, but the object's closing
    // brace is missing. The expected channel is still the default, so a value read before the
    // error must not leak into the result.
    std::string huge = "{\"AnalyticsChannelID\":\"" + std::string(4 << 20, 'x') + "\"";
    // Defaults apply field by field: a file with only IsCn set to false gives false and still
    // "AppStore". A value of the wrong type counts as absent, so "no" leaves IsCn true and 7
    // leaves the channel alone. A leading byte-order mark does not spoil an otherwise good file.
    struct Case {
        const char* name;
        std::optional<std::string> text;  // nothing: no file
        bool isCn;
        std::string channel;
    } cases[] = {
        {"missing", std::nullopt, true, "AppStore"},
        {"empty", "", true, "AppStore"},
        {"not JSON", "this is not json", true, "AppStore"},
        {"only IsCn false", R"({"IsCn":false})", false, "AppStore"},
        {"wrong types", R"({"IsCn":"no","AnalyticsChannelID":7})", true, "AppStore"},
        {"an array", "[1,2,3]", true, "AppStore"},
        {"deeply nested", deep, true, "AppStore"},
        {"huge and unterminated", huge, true, "AppStore"},
        {"a channel", R"({"AnalyticsChannelID":"Desktop"})", true, "Desktop"},
        {"byte-order mark", "\xEF\xBB\xBF{\"IsCn\":false}", false, "AppStore"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the text of the previous case would still be there for a case that writes
        // no file. Removing a file that does not exist is not an error.
        fs::remove(assets + "/GameConf.json");
        if (c.text) WriteConf(*c.text);
        RMCoreUtils::GameConf conf = RMCoreUtils::GetGameConf();
        EXPECT_EQ(conf.IsCn, c.isCn);
        EXPECT_EQ(conf.AnalyticsChannelID, c.channel);
        // No case sets these two fields, so they must hold their defaults of true and false
        // throughout.
        EXPECT_TRUE(conf.ShowQuenbyAd);
        EXPECT_FALSE(conf.EnableFcm);
    }
}

TEST_F(RMCoreUtilsTest, GameConfIsReadAgainOnEveryCall) {
    WriteConf(R"({"IsCn":false})");
    EXPECT_FALSE(RMCoreUtils::GetGameConf().IsCn);
    // The file changes between the two calls, so a cached configuration would show up here as a
    // stale false.
    WriteConf(R"({"IsCn":true})");
    EXPECT_TRUE(RMCoreUtils::GetGameConf().IsCn);
}

TEST_F(RMCoreUtilsTest, UserIdIsMadeOnceStoredAndStable) {
    // The store has to start without the key, otherwise the id read next could be an old one and
    // would not show that one is made.
    ASSERT_FALSE(engine::KeyValueStore::HasKey("player-uuid"));
    std::string first = FrameworkUtils::GetRandomUserId();
    // rfind with position 0 can match only at the very start, which makes it a prefix test.
    EXPECT_EQ(first.rfind("player", 0), 0u);
    EXPECT_EQ(first.size(), 6u + 32u);
    // The search starts after the six characters of "player", since letters such as p and l are
    // not hex digits and would be found at once.
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef", 6), std::string::npos);
    EXPECT_EQ(engine::KeyValueStore::GetString("player-uuid"), first);
    EXPECT_EQ(FrameworkUtils::GetRandomUserId(), first);
}

TEST_F(RMCoreUtilsTest, BitFlagsAndMd5) {
    // Bit positions wrap at 32: 33 becomes 1, and setting bit 1 in 0 gives 2. HasFlag likewise
    // takes a position and not a mask, so 2 has flag 1 but not flag 0.
    EXPECT_EQ(Extensions::BitFlags::Flagged(0, 33, true), 2);
    EXPECT_TRUE(Extensions::BitFlags::HasFlag(2, 1));
    EXPECT_FALSE(Extensions::BitFlags::HasFlag(2, 0));
    // -1 has all 32 bits set; clearing bit 31, the sign bit, leaves the largest positive int.
    EXPECT_EQ(Extensions::BitFlags::Flagged(-1, 31, false), 0x7fffffff);
    EXPECT_EQ(RMCoreUtils::GetMD5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(RMCoreUtils::GetMD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
}

TEST_F(RMCoreUtilsTest, Base64TextHelpers) {
    // The ü takes two bytes in UTF-8, so the word is ten bytes long: three full groups of three
    // and one byte over, hence the two padding signs.
    EXPECT_EQ(RMCoreUtils::Encrypter::Base64Encode("Zielübung"), "WmllbMO8YnVuZw==");
    EXPECT_EQ(RMCoreUtils::Encrypter::Base64Decode("WmllbMO8YnVuZw=="), "Zielübung");
    // Callers face two kinds of failure: malformed input throws, while well-formed input whose
    // bytes are not valid text comes back unchanged and without an error.
    EXPECT_THROW(RMCoreUtils::Encrypter::Base64Decode("not base64!"), std::invalid_argument);
    // Bytes that are not UTF-8 give the input back.
    EXPECT_EQ(RMCoreUtils::Encrypter::Base64Decode("/w=="), "/w==");
    EXPECT_EQ(RMCoreUtils::EncodeBase64("abc"), "YWJj");
    EXPECT_EQ(RMCoreUtils::DecodeBase64("YWJj"), "abc");
}

TEST_F(RMCoreUtilsTest, DesktopAnswersAndFallbacks) {
    // "unknown" is the fallback for a call that gets no answer, so any other value shows that the
    // desktop bridge replied.
    EXPECT_NE(RMCoreUtils::GetAppName(), "unknown");
    EXPECT_NE(RMCoreUtils::GetAppVersion(), "unknown");
    EXPECT_EQ(RMCoreUtils::GetDeviceCRC().size(), 32u);
    EXPECT_FALSE(RMCoreUtils::JoinQQGroup());  // no instance method on the desktop
    // Assets stay inside the assets folder.
    std::ofstream(assets + "/note.txt") << "hello";
    EXPECT_EQ(RMCoreUtils::ReadTextFileFromAssets("note.txt"), "hello");
    // The text reader answers a parent path or an absolute path with an empty string, while
    // GetDataFromAssets lets the exception through to its caller.
    EXPECT_EQ(RMCoreUtils::ReadTextFileFromAssets("../note.txt"), "");
    EXPECT_EQ(RMCoreUtils::ReadTextFileFromAssets("/etc/passwd"), "");
    EXPECT_THROW(RMCoreUtils::GetDataFromAssets("../../secret"), engine::JavaException);

    RMCoreUtils::ShowAlertDialog("Title", "Body");
    // Top() is dereferenced on the next line, so the test has to stop here if no alert is showing.
    ASSERT_TRUE(engine::NativeAlert::Top());
    EXPECT_EQ(engine::NativeAlert::Top()->title, "Title");
    EXPECT_TRUE(engine::NativeAlert::Press(0));

    // The desktop answers a share by putting the text on the clipboard and naming the picture's
    // path in an alert.
    RMCoreUtils::SocialShare("", "Scored 120", "https://x.test", "/tmp/pic.jpg");
    EXPECT_EQ(engine::Clipboard::GetText(), "Scored 120 https://x.test");
    ASSERT_TRUE(engine::NativeAlert::Top());
    EXPECT_NE(engine::NativeAlert::Top()->message.find("/tmp/pic.jpg"), std::string::npos);
    engine::NativeAlert::Press(0);

    // Without the desktop bridge every call with a fallback gives it.
    JavaBridge::Reset();
    EXPECT_EQ(RMCoreUtils::GetAppName(), "unknown");
    // The file is still on disk, so the empty result comes from the absent bridge and not from an
    // absent file.
    EXPECT_EQ(RMCoreUtils::ReadTextFileFromAssets("note.txt"), "");
    EXPECT_FALSE(RMCoreUtils::IsDebugVersion());
    // Quitting has no fallback value to return, so the failure reaches the caller as an exception.
    EXPECT_THROW(RMCoreUtils::ExecApplicationQuit(), engine::JavaException);
}

TEST_F(RMCoreUtilsTest, AchievementsBroadcastTheirCommandCodes) {
    // Drops whatever was recorded before this point, so that only the two calls below are
    // examined.
    JavaBridge::ClearRecordedCalls();
    RMCoreUtils::UnlockAchievement("first_blood");
    RMCoreUtils::ShowAchievement();
    std::vector<int> codes;
    for (const auto& call : JavaBridge::RecordedCalls())
        if (call.method == "broadcastCommand") codes.push_back(JavaBridge::As<int>(call.args[1], 0));
    // The code is the second argument of each broadcast: 1003 for unlocking and 1004 for showing,
    // in the order of the calls.
    EXPECT_EQ(codes, (std::vector<int>{1003, 1004}));
}

}  // namespace
