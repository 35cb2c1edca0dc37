// Tests for the online cache: recording, saving and reloading "online.dat", damaged files.
#include "content/online/OnlineCacheManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/Files.h"
#include "engine/io/WallClock.h"
#include "engine/testing/Harness.h"

namespace {

using engine::Files;
using std::chrono::seconds;

// Stand for two different local tasks: a prefix followed by 64 equal letters. The playlist id has
// its own prefix and 32 letters.
const std::string kLocalA = "loc_" + std::string(64, 'A');
const std::string kLocalB = "loc_" + std::string(64, 'B');
const std::string kPlaylist = "lp_" + std::string(32, 'a');

// The cache is static and stamps favourites with the current time. The fixture therefore empties
// it around each test and holds the clock at second 1000 until a test moves it, which makes times
// and file text exact.
class OnlineCacheManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        OnlineCacheManager::ResetForTests();
        SetClock(1000);
    }
    void TearDown() override {
        // The fixed clock is static too and would otherwise carry over into later tests.
        engine::WallClock::ResetForTests();
        OnlineCacheManager::ResetForTests();
    }
    void SetClock(int64_t unixSeconds) {
        engine::WallClock::SetFixedForTests(engine::WallClock::TimePoint(seconds(unixSeconds)));
    }
    static std::string FileText() { return Files::ReadAllText(OnlineCacheManager::FilePath()); }
    // Reloads the record from disk as a new process would.
    static void Reload() {
        OnlineCacheManager::ResetForTests();
        OnlineCacheManager::Initialize();
    }

    engine::Harness harness;
};

TEST_F(OnlineCacheManagerTest, FreshInstallStartsEmptyAndFirstFavouriteWritesAllKeys) {
    OnlineCacheManager::Initialize();
    EXPECT_FALSE(Files::Exists(OnlineCacheManager::FilePath()));  // nothing written on load
    EXPECT_FALSE(OnlineCacheManager::IsTaskUploaded(kLocalA));
    EXPECT_TRUE(OnlineCacheManager::GetFavoriteTaskOnlineIds().empty());
    // 0 is the answer for an item without a submitted rating.
    EXPECT_EQ(OnlineCacheManager::GetSubmittedRating("item"), 0);

    OnlineCacheManager::AddTaskToFavorite("fav1");
    // With the clock held still, this is the very value AddTaskToFavorite stored, so the file can
    // be compared as text.
    const int64_t binary = engine::DateTime::Now().ToBinary();
    // The kind sits in the top two bits. Kind 2 sets bit 63, so the number is negative and the
    // shift fills with ones: -2 & 3 gives 2.
    EXPECT_EQ((binary >> 62) & 3, 2);  // local kind
    // Pins the saved format: key names and their order, no white space, the time as a plain
    // number, and empty lists written out instead of left out.
    EXPECT_EQ(FileText(),
              "{\"serializedUploadedTaskIds\":[],\"serializedUploadedPlaylistIds\":[],"
              "\"serializedSubmittedRatings\":[],\"serializedFavoriteTaskOnlineIds\":"
              "[{\"timeAdded\":" +
                  std::to_string(binary) +
                  ",\"onlineId\":\"fav1\"}],\"serializedFavoritePlaylistOnlineIds\":[]}");
}

TEST_F(OnlineCacheManagerTest, EverythingRecordedReadsBackAfterReload) {
    OnlineCacheManager::OnUploadTask(kLocalA, "X");
    OnlineCacheManager::OnUploadTask(kLocalA, "Y");  // replaces
    OnlineCacheManager::OnUploadTask(kLocalB, "Z");
    OnlineCacheManager::OnUploadPlaylist(kPlaylist, "P1");
    OnlineCacheManager::OnSubmitRating("rated", 4);
    OnlineCacheManager::OnSubmitRating("odd", -7);  // no range enforced
    OnlineCacheManager::AddTaskToFavorite("t1");
    // The playlist gets a different time from the task, so the time read back below must come from
    // its own entry.
    SetClock(2000);
    OnlineCacheManager::AddPlaylistToFavorite("p1");

    Reload();
    const auto& data = OnlineCacheManager::CacheData();
    EXPECT_EQ(data.uploadedTaskIds,
              (std::map<std::string, std::string>{{kLocalA, "Y"}, {kLocalB, "Z"}}));
    EXPECT_TRUE(OnlineCacheManager::IsPlaylistUploaded(kPlaylist));
    EXPECT_EQ(data.uploadedPlaylistIds.at(kPlaylist), "P1");
    EXPECT_EQ(OnlineCacheManager::GetSubmittedRating("rated"), 4);
    EXPECT_EQ(OnlineCacheManager::GetSubmittedRating("odd"), -7);
    EXPECT_EQ(OnlineCacheManager::GetSubmittedRating("never"), 0);
    EXPECT_TRUE(OnlineCacheManager::IsTaskFavorite("t1"));
    EXPECT_FALSE(OnlineCacheManager::IsTaskFavorite("p1"));  // kinds kept apart
    EXPECT_TRUE(OnlineCacheManager::IsPlaylistFavorite("p1"));
    EXPECT_EQ(data.favoritePlaylistOnlineIds.at("p1"),
              engine::DateTime::FromUnixSeconds(2000, engine::DateTimeKind::Local));
    // The kind has to survive the file as well as the time, since it is part of the stored number.
    EXPECT_EQ(data.favoritePlaylistOnlineIds.at("p1").Kind(), engine::DateTimeKind::Local);
}

TEST_F(OnlineCacheManagerTest, FavouritesListNewestFirstAndRemarkingMovesToTop) {
    OnlineCacheManager::AddTaskToFavorite("A");
    // One second apart, so B at 1001 lists above A at 1000.
    SetClock(1001);
    OnlineCacheManager::AddTaskToFavorite("B");
    EXPECT_EQ(OnlineCacheManager::GetFavoriteTaskOnlineIds(), (std::vector<std::string>{"B", "A"}));
    SetClock(1002);
    // Marking A again replaces its time of 1000 with 1002, which lifts it above B and leaves a
    // single entry for it.
    OnlineCacheManager::AddTaskToFavorite("A");
    EXPECT_EQ(OnlineCacheManager::GetFavoriteTaskOnlineIds(), (std::vector<std::string>{"A", "B"}));
    Reload();
    EXPECT_EQ(OnlineCacheManager::GetFavoriteTaskOnlineIds(), (std::vector<std::string>{"A", "B"}));

    // Equal times keep the order they were stored in, also after a reload.
    OnlineCacheManager::AddPlaylistToFavorite("q");
    OnlineCacheManager::AddPlaylistToFavorite("p");
    OnlineCacheManager::AddPlaylistToFavorite("r");
    // All three were added at second 1002. The order q, p, r is neither rising nor falling, so a
    // list sorted by id either way would fail.
    const std::vector<std::string> stored = {"q", "p", "r"};
    EXPECT_EQ(OnlineCacheManager::GetFavoritePlaylistOnlineIds(), stored);
    Reload();
    EXPECT_EQ(OnlineCacheManager::GetFavoritePlaylistOnlineIds(), stored);
}

TEST_F(OnlineCacheManagerTest, RemovingUnmarkedFavouriteSavesButDeletingUnknownUploadDoesNot) {
    const std::string path = OnlineCacheManager::FilePath();
    OnlineCacheManager::RemoveTaskFromFavorite("never-marked");
    EXPECT_TRUE(Files::Exists(path));
    // Deleted between the steps, so that each check sees only the save made by the call just
    // before it.
    Files::Delete(path);
    OnlineCacheManager::RemovePlaylistFromFavorite("never-marked");
    EXPECT_TRUE(Files::Exists(path));
    Files::Delete(path);

    // An unknown upload leaves the record unchanged and nothing is written, unlike the favourites
    // above.
    OnlineCacheManager::OnDeleteTask(kLocalA);
    OnlineCacheManager::OnDeletePlaylist(kPlaylist);
    EXPECT_FALSE(Files::Exists(path));

    OnlineCacheManager::OnUploadTask(kLocalA, "X");
    OnlineCacheManager::OnUploadPlaylist(kPlaylist, "P");
    OnlineCacheManager::OnDeleteTask(kLocalA);
    OnlineCacheManager::OnDeletePlaylist(kPlaylist);
    // Reading back from disk shows that the deletions were saved and not only made in memory.
    Reload();
    EXPECT_FALSE(OnlineCacheManager::IsTaskUploaded(kLocalA));
    EXPECT_FALSE(OnlineCacheManager::IsPlaylistUploaded(kPlaylist));
}

TEST_F(OnlineCacheManagerTest, RepeatedKeyInFileEndsWithLastValueAndMissingListsAreEmpty) {
    // Written by hand, because the cache itself holds one entry per task id. It also leaves out
    // four of the five lists and adds an unknown key, none of which may stop the load.
    Files::WriteAllText(OnlineCacheManager::FilePath(),
                        "{\"serializedUploadedTaskIds\":[{\"localTaskId\":\"" + kLocalA +
                            "\",\"onlineId\":\"X\"},{\"localTaskId\":\"" + kLocalA +
                            "\",\"onlineId\":\"Y\"}],\"unknownKey\":5}");
    OnlineCacheManager::Initialize();
    EXPECT_EQ(OnlineCacheManager::CacheData().uploadedTaskIds.at(kLocalA), "Y");
    EXPECT_EQ(OnlineCacheManager::CacheData().uploadedTaskIds.size(), 1u);
    EXPECT_TRUE(OnlineCacheManager::CacheData().favoriteTaskOnlineIds.empty());
}

TEST_F(OnlineCacheManagerTest, DamagedFileIsLoggedStartsEmptyAndIsKeptUntilNextChange) {
    const std::string path = OnlineCacheManager::FilePath();
    // An empty file, JSON cut off midway, valid JSON that is not an object (a list and a string),
    // and binary data whose length is given because it starts with a zero byte.
    const std::string damaged[] = {"", "{\"serializedUploadedTaskIds\":[", "[1,2]", "\"text\"",
                                   std::string("\x00\x01garbage", 9)};
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        // Without an entry in memory, a load that failed and left the old record in place would
        // look the same as one that emptied it.
        OnlineCacheManager::OnUploadTask(kLocalB, "earlier");  // memory not empty before load
        Files::WriteAllText(path, text);
        // Starts after the upload and the write, so only messages from the load are counted.
        engine::LogCapture log;
        OnlineCacheManager::Initialize();
        EXPECT_GE(log.Count(), 1u);
        EXPECT_TRUE(OnlineCacheManager::CacheData().uploadedTaskIds.empty());
        EXPECT_EQ(FileText(), text);  // loading never rewrites it
    }
    // The next change saves the whole record over the damaged text, and the reload can then read
    // it.
    OnlineCacheManager::OnSubmitRating("r", 3);
    Reload();
    EXPECT_EQ(OnlineCacheManager::GetSubmittedRating("r"), 3);
}

TEST_F(OnlineCacheManagerTest, FailedWriteKeepsChangeInMemoryAndGoodFileOnDisk) {
    OnlineCacheManager::OnUploadTask(kLocalA, "X");
    const std::string good = FileText();
    // The hook makes the write fail by throwing; the cache must catch this itself, log it and keep
    // the new rating.
    Files::SetWriteFaultHookForTests(
        [](const std::string&) { throw engine::IoError("disk full"); });
    engine::LogCapture log;
    EXPECT_NO_THROW(OnlineCacheManager::OnSubmitRating("r", 5));
    // The hook is static, so it is removed before the test ends; later writes would fail as well.
    Files::SetWriteFaultHookForTests(nullptr);
    EXPECT_EQ(OnlineCacheManager::GetSubmittedRating("r"), 5);
    // The earlier file is whole and unchanged, so a failed save does not leave a half-written one
    // behind.
    EXPECT_EQ(FileText(), good);
    EXPECT_GE(log.Count(), 1u);
}

}  // namespace
