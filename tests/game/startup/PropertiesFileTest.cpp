// Tests of saving and loading "player.dat" with its backup "player.bak".
#include "game/startup/PropertiesFile.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/IoError.h"
#include "engine/testing/Harness.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/startup/Properties.h"

namespace {

// The tests edit the record in Properties::instance, save or load it, and then read the files
// directly. The coin count serves as a label that tells which record ended up where.
class PropertiesFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameHooks::ResetForTests();
        ResultManager::ClearForTests();
        // This leaves a record in Properties::instance, which the tests change without creating
        // one first.
        Properties::ResetForTests();
    }
    void TearDown() override {
        // The hook is static, so it is cleared here as well for a test that an ASSERT ends early.
        engine::Files::SetWriteFaultHookForTests(nullptr);
        GameHooks::ResetForTests();
        ResultManager::ClearForTests();
    }

    // A current-version record whose coins tell the records apart.
    static std::string RecordText(int coins) {
        Properties p;
        // The current version keeps LoadData from upgrading the record, which could change the
        // coins used as its label.
        p.fileVersion = Properties::CurrentFileVersion;
        p.coinCount = coins;
        return engine::ToJson(p);
    }
    static Properties Defaults() {
        Properties p;
        p.fileVersion = Properties::CurrentFileVersion;
        // No file in these tests holds -1 coins, so this value shows that the defaults were taken.
        p.coinCount = -1;
        return p;
    }
    // Reading past PropertiesFile keeps the check independent of the code under test. An absent
    // file gives nullopt, which differs from a record with 0 coins.
    static std::optional<int> CoinsIn(const std::string& path) {
        if (!engine::Files::Exists(path)) return std::nullopt;
        return engine::FromJson<Properties>(engine::Files::ReadAllText(path)).coinCount;
    }

    engine::Harness harness;
};

// The backup is the main file as it was before the save: none after the first save, and the record
// with 10 coins once 20 is written.
TEST_F(PropertiesFileTest, FirstSaveWritesNoBackupAndTheSecondKeepsTheFirst) {
    Properties::instance->coinCount = 10;
    ASSERT_TRUE(PropertiesFile::SaveData());
    EXPECT_EQ(CoinsIn(PropertiesFile::FilePath()), 10);
    EXPECT_FALSE(engine::Files::Exists(PropertiesFile::BackupFilePath()));

    Properties::instance->coinCount = 20;
    ASSERT_TRUE(PropertiesFile::SaveData());
    EXPECT_EQ(CoinsIn(PropertiesFile::FilePath()), 20);
    EXPECT_EQ(CoinsIn(PropertiesFile::BackupFilePath()), 10);
}

TEST_F(PropertiesFileTest, LoadTriesMainThenBackupThenDefaults) {
    // A file counts as unreadable when it is missing, empty, cut short or not JSON, and also when
    // it is valid JSON but no object, such as null or a list. The backup is tried only then, and
    // the defaults only when both fail.
    struct Case {
        const char* name;
        std::optional<std::string> main, backup;
        int coins;
    } cases[] = {
        {"main", RecordText(1), RecordText(2), 1},
        {"no main", std::nullopt, RecordText(2), 2},
        {"empty main", std::string(), RecordText(2), 2},
        {"broken main", std::string("{\"coinCount\":"), RecordText(2), 2},
        {"main not a record", std::string("null"), RecordText(2), 2},
        {"main a list", std::string("[1,2]"), RecordText(2), 2},
        {"both broken", std::string("garbage"), std::string("{{"), -1},
        {"broken main, no backup", std::string("garbage"), std::nullopt, -1},
        {"nothing", std::nullopt, std::nullopt, -1},
    };
    for (const Case& c : cases) {
        // Both files are deleted first, since a case without a file writes none and would
        // otherwise find the one from the case before.
        engine::Files::Delete(PropertiesFile::FilePath());
        engine::Files::Delete(PropertiesFile::BackupFilePath());
        if (c.main) engine::Files::WriteAllText(PropertiesFile::FilePath(), *c.main);
        if (c.backup) engine::Files::WriteAllText(PropertiesFile::BackupFilePath(), *c.backup);
        PropertiesFile::LoadData(Defaults());
        ASSERT_TRUE(Properties::instance) << c.name;
        EXPECT_EQ(Properties::instance->coinCount, c.coins) << c.name;
    }
}

// Saving copies the main file to the backup only if that file can be read. Otherwise one save
// after a damaged start would destroy the last good record.
TEST_F(PropertiesFileTest, AnUnreadableMainNeverReplacesAGoodBackup) {
    engine::Files::WriteAllText(PropertiesFile::FilePath(), "{\"coinCount\":5,");  // cut short
    engine::Files::WriteAllText(PropertiesFile::BackupFilePath(), RecordText(2));
    PropertiesFile::LoadData(Defaults());
    EXPECT_EQ(Properties::instance->coinCount, 2);

    Properties::instance->coinCount = 12;
    // The main file on disk is still the cut one here, so it is overwritten without becoming the
    // backup.
    ASSERT_TRUE(PropertiesFile::SaveData());
    EXPECT_EQ(CoinsIn(PropertiesFile::FilePath()), 12);
    EXPECT_EQ(CoinsIn(PropertiesFile::BackupFilePath()), 2);  // still the good one

    ASSERT_TRUE(PropertiesFile::SaveData());  // now the main file reads: it becomes the backup
    EXPECT_EQ(CoinsIn(PropertiesFile::BackupFilePath()), 12);
}

TEST_F(PropertiesFileTest, AFailedWriteReportsFailureAndLeavesTheOldFile) {
    Properties::instance->coinCount = 10;
    ASSERT_TRUE(PropertiesFile::SaveData());
    Properties::instance->coinCount = 20;
    // The hook gets the path of the temporary file that is written first. Throwing at that point
    // means the real file has not been replaced yet, so it keeps its 10 coins.
    engine::Files::SetWriteFaultHookForTests([](const std::string& temp) {
        if (temp.find("player.dat") != std::string::npos) throw engine::IoError("disk full");
    });
    engine::LogCapture log;
    // The IoError does not reach the caller: SaveData turns it into a false result and a logged
    // exception.
    EXPECT_FALSE(PropertiesFile::SaveData());
    engine::Files::SetWriteFaultHookForTests(nullptr);
    EXPECT_EQ(CoinsIn(PropertiesFile::FilePath()), 10);
    EXPECT_GE(log.Count(engine::LogType::Exception), 1u);
}

TEST_F(PropertiesFileTest, ShippedDefaultsAreACurrentRecord) {
    Properties defaults = PropertiesFile::LoadDefaults();
    EXPECT_EQ(defaults.fileVersion, Properties::CurrentFileVersion);
    EXPECT_EQ(defaults.buttonSize[0], 300.0f);
    // -1 is no valid locale index, so ApplyLanguage replaces it with that of the current locale on
    // the first start.
    EXPECT_EQ(defaults.languageIndex, -1);
    EXPECT_GT(defaults.countDown, 0);

    // A fresh install takes the defaults as they are: no upgrade, nothing written.
    int newMissions = 0;
    // Some upgrade steps call this hook, so a count of 0 helps to show that none of those steps
    // ran.
    GameHooks::Get().newMission = [&] { ++newMissions; };
    PropertiesFile::LoadData(defaults);
    // Comparing the JSON text covers the saved fields at once, including ones added later.
    EXPECT_EQ(engine::ToJson(*Properties::instance), engine::ToJson(defaults));
    EXPECT_EQ(newMissions, 0);
    EXPECT_FALSE(engine::Files::Exists(PropertiesFile::FilePath()));
}

}  // namespace
