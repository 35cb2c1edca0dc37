// The engine's key-value store: typed values by key, persisted atomically as JSON.
#include <gtest/gtest.h>

#include "TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/KeyValueStore.h"

namespace engine {
namespace {

// Checks that the static KeyValueStore keeps one typed value per key and brings it back from its
// JSON file or the backup beside it. The temp member gives each test its own folder and a reset
// store. Within a test, ResetForTests drops what is in memory, so the next read has to come from
// disk.
class KeyValueStoreTest : public ::testing::Test {
protected:
    std::string FilePath() { return temp.Data() + "/" + KeyValueStore::kFileName; }
    testing::TempDataFolder temp;
};

TEST_F(KeyValueStoreTest, ValuesSurviveSaveAndReload) {
    KeyValueStore::SetInt("count", 3);
    KeyValueStore::SetFloat("volume", 0.1f);
    KeyValueStore::SetString("name", "caf\xc3\xa9");
    KeyValueStore::Save();
    KeyValueStore::ResetForTests();
    EXPECT_EQ(KeyValueStore::GetInt("count"), 3);
    EXPECT_EQ(KeyValueStore::GetFloat("volume"), 0.1f);
    EXPECT_EQ(KeyValueStore::GetString("name"), "caf\xc3\xa9");
    EXPECT_EQ(Files::ReadAllText(FilePath()),
              R"({"ints":{"count":3},"floats":{"volume":0.1},"strings":{"name":"café"}})");
}

TEST_F(KeyValueStoreTest, OneTypePerKeyAndDefaults) {
    KeyValueStore::SetInt("k", 5);
    EXPECT_EQ(KeyValueStore::GetFloat("k", 2.5f), 2.5f);
    EXPECT_EQ(KeyValueStore::GetString("k", "d"), "d");
    // Storing a string under k drops the integer 5, so GetInt falls back to its default.
    KeyValueStore::SetString("k", "s");
    EXPECT_EQ(KeyValueStore::GetInt("k", -1), -1);
    EXPECT_TRUE(KeyValueStore::HasKey("k"));
    EXPECT_FALSE(KeyValueStore::HasKey("K"));
    KeyValueStore::DeleteKey("k");
    EXPECT_FALSE(KeyValueStore::HasKey("k"));
    EXPECT_EQ(KeyValueStore::GetInt("absent"), 0);
}

TEST_F(KeyValueStoreTest, UnchangedStoreWritesNothingAndDamagedFileStartsEmpty) {
    KeyValueStore::Save();
    EXPECT_FALSE(Files::Exists(FilePath()));
    Files::WriteAllText(FilePath(), "{broken");
    KeyValueStore::ResetForTests();
    Log::SetEcho(false);
    LogCapture log;
    // The store loads on first access. The reset above came before the capture began, so the one
    // error counted below is logged by this call.
    EXPECT_FALSE(KeyValueStore::HasKey("x"));
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    Log::SetEcho(true);
    KeyValueStore::SetInt("x", 1);
    KeyValueStore::Save();
    KeyValueStore::ResetForTests();
    EXPECT_EQ(KeyValueStore::GetInt("x"), 1);
}

TEST_F(KeyValueStoreTest, ADamagedOrMissingFileIsReadFromThePreviousSave) {
    KeyValueStore::SetInt("x", 1);
    KeyValueStore::Save();
    KeyValueStore::SetInt("x", 2);
    // The second save leaves the first one, with x = 1, in the .bak file, which is why the reads
    // below expect 1 and not 2.
    KeyValueStore::Save();
    EXPECT_TRUE(Files::Exists(FilePath() + ".bak"));
    Log::SetEcho(false);
    // The damaged file is tried first, then the deleted one. The backup must outlive the first
    // pass for the second to find it.
    for (bool deleted : {false, true}) {
        if (deleted)
            Files::Delete(FilePath());
        else
            Files::WriteAllText(FilePath(), "{\"ints\":{\"x\":");
        KeyValueStore::ResetForTests();
        EXPECT_EQ(KeyValueStore::GetInt("x"), 1) << deleted;
    }
    Log::SetEcho(true);
}

}  // namespace
}  // namespace engine
