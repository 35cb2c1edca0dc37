// XPlayerPrefs: the container file and its checksum, the backup fallback, the typed pools and
// their case-insensitive keys, save skipping, failed writes, and the saving listener.
#include "framework/XPlayerPrefs.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/io/Base64.h"
#include "engine/io/Crc32.h"
#include "engine/io/Files.h"
#include "engine/io/IoError.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/AppEvents.h"
#include "engine/testing/Harness.h"
#include "framework/XPlayerPrefsAppListener.h"

using namespace com::brisel::rivenmarks;

namespace {

// The backup sits in the key-value store under this key, as the Base64 text of the whole
// container, header included.
const std::string kBackupKey = "xplayerprefs.sav_bkdata";

// gtest builds a new fixture for each test, so the harness exists before SetUp runs and goes away
// after TearDown. The resets at both ends keep the static store behind XPlayerPrefs from carrying
// values from one test into the next.
class XPlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { ResetProcess(); }
    void TearDown() override {
        // Cleared first, so a test that stops early with the hook installed cannot make the writes
        // of the next test fail.
        engine::Files::SetWriteFaultHookForTests(nullptr);
        XPlayerPrefs::ResetForTests();
        engine::KeyValueStore::ResetForTests();
    }

    // What a new start of the app sees: nothing in memory, files and backup as they are.
    void ResetProcess() {
        XPlayerPrefs::ResetForTests();
        // The backup must come from what was saved to disk. If the key-value store kept its
        // memory, a backup that was set but not saved would pass as well.
        engine::KeyValueStore::ResetForTests();
    }

    std::string FilePath() const { return XPlayerPrefs::GetSavePath(); }
    std::vector<uint8_t> FileBytes() const { return engine::Files::ReadAllBytes(FilePath()); }
    // The payload starts at byte 16, after 8 bytes of magic, 4 of checksum and 4 of length. The
    // file must already hold at least those 16 bytes.
    std::string Payload() const {
        auto bytes = FileBytes();
        return std::string(bytes.begin() + 16, bytes.end());
    }
    // Builds a container without the code under test, so a test can pair a correct checksum and
    // length with a broken payload or a foreign magic.
    static std::string Container(std::string_view payload, std::string_view magic = "SAVEDATA") {
        std::string out(magic);
        uint32_t crc = engine::Crc32::Compute(payload);
        uint32_t len = uint32_t(payload.size());
        // Both numbers are written lowest byte first: a payload of 11 bytes gives the length bytes
        // 0B 00 00 00.
        for (int i = 0; i < 4; ++i) out.push_back(char(crc >> (8 * i)));
        for (int i = 0; i < 4; ++i) out.push_back(char(len >> (8 * i)));
        return out + std::string(payload);
    }

    engine::Harness harness;
};

}  // namespace

TEST_F(XPlayerPrefsTest, SavedFileIsAChecksummedContainerOfTheJsonPools) {
    engine::LogCapture log;
    XPlayerPrefs::SetInt("APPSTART_TIMES", 1);
    XPlayerPrefs::Save();
    EXPECT_TRUE(log.Contains("XPlayerPref Data saved."));

    auto bytes = FileBytes();
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 8), "SAVEDATA");
    uint32_t crc = 0, length = 0;
    // The byte is widened to unsigned before the shift. As a plain int, a top byte of 0x80 or more
    // would be shifted into the sign bit.
    for (int i = 0; i < 4; ++i) crc |= uint32_t(bytes[8 + i]) << (8 * i);
    for (int i = 0; i < 4; ++i) length |= uint32_t(bytes[12 + i]) << (8 * i);
    EXPECT_EQ(length, bytes.size() - 16);
    EXPECT_EQ(crc, engine::Crc32::Compute(std::span(bytes).subspan(16)));
    // Compared as text, so the order of the pools and the presence of empty ones count as part of
    // the format.
    EXPECT_EQ(Payload(), R"({"strPool":{},"floatPool":{},)"
                         R"("intPool":{"APPSTART_TIMES":{"Key":"APPSTART_TIMES","Value":1}},)"
                         R"("boolPool":{},"vector2Pool":{},"vector3Pool":{},"IsLoaded":false})");
    EXPECT_EQ(FilePath(),
              engine::AppPaths::Combine(engine::AppPaths::InternalFilesPath(), "xplayerprefs.sav"));

    // The backup holds the same container and is already on disk.
    engine::KeyValueStore::ResetForTests();
    EXPECT_EQ(engine::KeyValueStore::GetString(kBackupKey), engine::Base64::Encode(bytes));
}

// Two checks stand between Save and the disk: the changed mark left by a setter, then a comparison
// with the content already saved. The first ends the call without the callback; the second skips
// the write but still calls back.
TEST_F(XPlayerPrefsTest, SavesOnlyChangedContent) {
    XPlayerPrefsSaveModel model;
    const std::string dir = engine::AppPaths::InternalFilesPath();
    int completions = 0;
    auto done = [&] { completions++; };

    model.SetInt("a", 1);
    model.Save(dir, "m.sav", done);
    EXPECT_EQ(completions, 1);

    // With the file gone, its return is the proof that a save really wrote.
    engine::Files::Delete(dir + "/m.sav");
    model.Save(dir, "m.sav", done);  // nothing marked changed: no write, no completion
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(engine::Files::Exists(dir + "/m.sav"));

    model.SetInt("a", 1);  // marked changed, same content
    model.Save(dir, "m.sav", done);
    EXPECT_EQ(completions, 2);
    EXPECT_FALSE(engine::Files::Exists(dir + "/m.sav"));

    model.SetInt("a", 2);
    model.Save(dir, "m.sav", done);
    EXPECT_EQ(completions, 3);
    EXPECT_TRUE(engine::Files::Exists(dir + "/m.sav"));
}

// The cases aim at different parts of the container: bytes 0 to 7 are the magic, 8 to 11 the
// checksum, 12 to 15 the length, and the payload follows. The payload is about 200 bytes here, so
// a low length byte of 0xFF claims 255, and 0x80 in byte 15 sets the sign bit of the length.
TEST_F(XPlayerPrefsTest, DamagedFileFallsBackToTheBackup) {
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
    } cases[] = {
        {"flipped payload byte", [](auto& b) { b[20] ^= 0x01; }},
        {"flipped checksum byte", [](auto& b) { b[9] ^= 0x80; }},
        {"foreign magic", [](auto& b) { b[0] = 'X'; }},
        {"15 bytes", [](auto& b) { b.resize(15); }},
        {"length past the end", [](auto& b) { b[12] = 0xFF; }},
        {"negative length", [](auto& b) { b[15] = 0x80; }},
        {"truncated payload", [](auto& b) { b.resize(b.size() - 3); }},
        {"checksum holds but not a model",
         [](auto& b) {
             // Magic, checksum and length all fit this cut-off JSON, so the parser is what has to
             // refuse it.
             std::string c = Container("{\"intPool\":");
             b.assign(c.begin(), c.end());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left a damaged file and no backup. Clearing and saving again makes
        // both whole before the next damage.
        XPlayerPrefs::DeleteAll();
        XPlayerPrefs::SetInt("APPSTART_TIMES", 6);
        XPlayerPrefs::SetString("name", "backup copy");
        XPlayerPrefs::Save();
        auto bytes = FileBytes();
        c.damage(bytes);
        // Written straight to the file, past XPlayerPrefs, so the backup keeps the undamaged copy.
        engine::Files::WriteAllBytes(FilePath(), bytes);

        ResetProcess();
        EXPECT_EQ(XPlayerPrefs::GetInt("APPSTART_TIMES"), 6);
        EXPECT_EQ(XPlayerPrefs::GetString("name"), "backup copy");

        // The same damage without a backup: an empty store.
        engine::KeyValueStore::DeleteKey(kBackupKey);
        // The deletion has to reach the disk, because the reset below drops what the key-value
        // store holds in memory.
        engine::KeyValueStore::Save();
        ResetProcess();
        EXPECT_FALSE(XPlayerPrefs::HasKey("APPSTART_TIMES"));
        EXPECT_FALSE(XPlayerPrefs::HasKey("name"));
    }
}

TEST_F(XPlayerPrefsTest, BackupIsReadForAMissingOrBadFileAndMustItselfBeSound) {
    XPlayerPrefs::SetInt("APPSTART_TIMES", 2);
    XPlayerPrefs::Save();
    // The file deleted: the whole backup holds the last save, and the next save keeps it.
    engine::Files::Delete(FilePath());
    ResetProcess();
    EXPECT_EQ(XPlayerPrefs::GetInt("APPSTART_TIMES"), 2);
    // A new key gives Save something to write. The old value must be in that write too, since it
    // was loaded from the backup and not from the file.
    XPlayerPrefs::SetInt("OTHER", 1);
    XPlayerPrefs::Save();
    ResetProcess();
    EXPECT_EQ(XPlayerPrefs::GetInt("APPSTART_TIMES"), 2);

    // "short" decodes to 8 bytes, less than a header. "damaged" has a correct checksum and length,
    // so its magic alone gives it away.
    struct Case {
        const char* name;
        std::string backup;
    } badBackups[] = {
        {"empty text", ""},
        {"not Base64", "***"},
        {"short", engine::Base64::Encode(std::string_view("SAVEDATA"))},
        {"damaged", engine::Base64::Encode(Container("{}", "SAVEDATX"))},
    };
    for (const auto& c : badBackups) {
        SCOPED_TRACE(c.name);
        // The file has to be bad as well, or the load would not get as far as the backup.
        engine::Files::WriteAllText(FilePath(), "garbage that is not a container");
        engine::KeyValueStore::SetString(kBackupKey, c.backup);
        // A fresh model loads directly, so values held by the static store cannot hide a wrongly
        // accepted backup. The load must also end without an exception.
        XPlayerPrefsSaveModel model;
        model.LoadFromData(XPlayerPrefs::GetSaveDirectory(), XPlayerPrefs::SaveFileName);
        EXPECT_FALSE(model.HasKey("APPSTART_TIMES"));
    }
}

TEST_F(XPlayerPrefsTest, KeysIgnoreLetterCaseAndKeepTheFirstSpelling) {
    XPlayerPrefs::SetInt("Volume", 3);
    EXPECT_EQ(XPlayerPrefs::GetInt("VOLUME"), 3);
    // Replaces the value in the existing entry. The spelling "Volume" from the first write stays,
    // both as the pool's key and in the stored "Key" field.
    XPlayerPrefs::SetInt("vOLUME", 4);
    EXPECT_EQ(XPlayerPrefs::GetInt("volume"), 4);
    XPlayerPrefs::Save();
    auto pools = nlohmann::json::parse(Payload());
    EXPECT_EQ(pools["intPool"], (nlohmann::json{{"Volume", {{"Key", "Volume"}, {"Value", 4}}}}));

    ResetProcess();  // the loaded pools compare without case too
    EXPECT_EQ(XPlayerPrefs::GetInt("VoLuMe"), 4);
    XPlayerPrefs::DeleteKey("VOLUME");
    EXPECT_FALSE(XPlayerPrefs::HasKey("Volume"));
}

TEST_F(XPlayerPrefsTest, EveryTypeReadsBackAfterARestart) {
    XPlayerPrefs::SetInt("i", -7);
    XPlayerPrefs::SetFloat("totalRevenue", 0.1f);
    XPlayerPrefs::SetBool("b", true);
    XPlayerPrefs::SetString("s", "ünïcode \"quoted\"");
    XPlayerPrefs::SetVector2("v2", {1, 2});
    XPlayerPrefs::SetVector3("v3", {1, 2, 3});
    XPlayerPrefs::Save();
    ResetProcess();

    EXPECT_EQ(XPlayerPrefs::GetInt("i"), -7);
    // Compared exactly: 0.1f has no finite binary form, so its stored text must carry enough
    // digits to give back the same float.
    EXPECT_EQ(XPlayerPrefs::GetFloat("totalRevenue"), 0.1f);
    EXPECT_EQ(XPlayerPrefs::GetString("s"), "ünïcode \"quoted\"");
    engine::Vector2 v2 = XPlayerPrefs::GetVector2("v2");
    EXPECT_EQ(v2.x, 1);
    EXPECT_EQ(v2.y, 2);
    engine::Vector3 v3 = XPlayerPrefs::GetVector3("v3");
    EXPECT_EQ(v3.x, 1);
    EXPECT_EQ(v3.y, 2);
    EXPECT_EQ(v3.z, 3);
    EXPECT_TRUE(XPlayerPrefs::HasKey("b"));
}

TEST_F(XPlayerPrefsTest, EachGetterReadsItsOwnPool) {
    XPlayerPrefs::SetFloat("only-float", 2.5f);
    EXPECT_TRUE(XPlayerPrefs::HasKey("only-float"));
    struct Case {
        const char* getter;
        bool isDefault;
    } cases[] = {
        {"GetInt", XPlayerPrefs::GetInt("only-float", 9) == 9},
        {"GetString", XPlayerPrefs::GetString("only-float", "d") == "d"},
        {"GetVector2", XPlayerPrefs::GetVector2("only-float").x == 0},
        {"GetFloat", XPlayerPrefs::GetFloat("only-float") == 0.0f},
    };
    // GetFloat finds 2.5 and is the one getter that must not return its default. The name is
    // wrapped in std::string so that text is compared, not pointers.
    for (const auto& c : cases)
        EXPECT_EQ(c.isDefault, std::string(c.getter) != "GetFloat") << c.getter;
    EXPECT_EQ(XPlayerPrefs::GetInt("absent"), 0);
    EXPECT_EQ(XPlayerPrefs::GetString("absent"), "");

    XPlayerPrefs::SetInt("shared", 1);
    XPlayerPrefs::SetString("shared", "x");
    XPlayerPrefs::DeleteKey("shared");  // from every pool
    EXPECT_FALSE(XPlayerPrefs::HasKey("shared"));
}

TEST_F(XPlayerPrefsTest, DeleteAllSavesEmptyPools) {
    XPlayerPrefs::SetInt("a", 1);
    XPlayerPrefs::SetVector3("b", {1, 1, 1});
    XPlayerPrefs::Save();
    XPlayerPrefs::DeleteAll();
    // No Save call comes first: DeleteAll writes the emptied pools itself.
    auto pools = nlohmann::json::parse(Payload());
    for (const char* pool :
         {"strPool", "floatPool", "intPool", "boolPool", "vector2Pool", "vector3Pool"})
        EXPECT_EQ(pools[pool], nlohmann::json::object()) << pool;
}

TEST_F(XPlayerPrefsTest, FailedWriteReachesTheCallerAndIsRetried) {
    XPlayerPrefs::SetInt("APPSTART_TIMES", 1);
    XPlayerPrefs::Save();
    // The disk holds 1 and memory holds 2. The failed save must leave the change pending, or the
    // retry would be skipped as unchanged and the restart would read 1.
    XPlayerPrefs::SetInt("APPSTART_TIMES", 2);
    engine::Files::SetWriteFaultHookForTests(
        [](const std::string&) { throw engine::IoError("disk full"); });
    EXPECT_THROW(XPlayerPrefs::Save(), engine::IoError);
    engine::Files::SetWriteFaultHookForTests(nullptr);

    XPlayerPrefs::Save();  // nothing changed since, but the content never reached the disk
    ResetProcess();
    EXPECT_EQ(XPlayerPrefs::GetInt("APPSTART_TIMES"), 2);
}

TEST_F(XPlayerPrefsTest, FirstUseMakesTheListenerThatSavesOnTheWayOut) {
    EXPECT_EQ(engine::GameObject::Find("[Singleton]XPlayerPrefsAppListener"), nullptr);
    XPlayerPrefs::Init();
    ASSERT_NE(engine::GameObject::Find("[Singleton]XPlayerPrefsAppListener"), nullptr);
    harness.Step();

    // The cases run in this order on one listener and build on each other: "paused" sets the state
    // that makes the next loss of focus save. Neither a pause nor a loss of focus is enough alone,
    // while a quit request saves by itself.
    struct Case {
        const char* name;
        std::function<void()> notify;
        bool saves;
    } cases[] = {
        {"focus lost while running", [] { engine::AppEvents::RaiseFocus(false); }, false},
        {"paused", [] { engine::AppEvents::RaisePause(true); }, false},
        {"focus lost while paused", [] { engine::AppEvents::RaiseFocus(false); }, true},
        {"resumed and focused",
         [] {
             engine::AppEvents::RaisePause(false);
             engine::AppEvents::RaiseFocus(true);
         },
         false},
        {"quit", [] { engine::AppEvents::RaiseQuitRequested(); }, true},
    };
    int value = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Files::Delete(FilePath());
        // A new number each round keeps the content different from the last save, so a missing
        // file means that the listener did not save.
        XPlayerPrefs::SetInt("n", ++value);
        c.notify();
        EXPECT_EQ(engine::Files::Exists(FilePath()), c.saves);
    }
}
