// Replays: registering the recording, the limit of 50 with favourites, corrupted and hostile
// names, renames after a flag change, deleting, and the upgrade mark on old replays.
#include "game/results/Replays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"
#include "engine/io/WallClock.h"
#include "engine/testing/Harness.h"
#include "game/startup/Properties.h"

namespace {

// Exercises the replay store through its files: a test writes named replays or a temporary
// recording, calls Replays, and compares the folder's listing with the names it expects.
// RegisterReplay moves the temporary recording into the folder under a name made of time, task,
// score, accuracy and flags. Later changes live in that name too, with "f" for a favourite and "d"
// for an old replay, so a flag change is a rename. Tests that register a replay fix the clock
// first to know the time in its name, and TearDown releases it.
class ReplaysTest : public ::testing::Test {
protected:
    void SetUp() override { Properties::ResetForTests(); }
    void TearDown() override { engine::WallClock::ResetForTests(); }

    static std::string InFolder(const std::string& name) {
        return engine::AppPaths::Combine(Replays::ReplayFolderPath(), name);
    }
    // A stored replay file, written now (so later files are newer).
    static void Store(const std::string& name, const std::string& bytes = "rec") {
        // Called on every store, so a test can begin with Store although nothing has made the
        // folder yet.
        Replays::CreateFolder();
        engine::Files::WriteAllText(InFolder(name), bytes);
    }
    // Puts the bytes where RegisterReplay looks for a finished recording; without this call it has
    // nothing to register.
    static void Record(const std::string& bytes = "recording") {
        engine::Files::WriteAllText(Replays::ReplayTempFilePath(), bytes);
    }
    static std::vector<std::string> Names() {
        std::vector<std::string> names;
        // Before the first replay the folder may not exist, which counts as empty.
        if (!engine::Files::DirectoryExists(Replays::ReplayFolderPath())) return names;
        for (const engine::FileInfo& f :
             engine::Files::List(Replays::ReplayFolderPath(), "*"))
            names.push_back(f.name);
        // Sorting makes comparisons independent of the order in which the files are listed.
        std::sort(names.begin(), names.end());
        return names;
    }
    static void SetNow(int64_t unixSeconds) {
        engine::WallClock::SetFixedForTests(std::chrono::system_clock::time_point(
            std::chrono::seconds(unixSeconds)));
    }

    engine::Harness harness;
};

TEST_F(ReplaysTest, RegisterMovesTheRecordingUnderItsNameAndNothingWithoutOne) {
    // Without a temporary recording the call returns no value and leaves no file behind.
    EXPECT_FALSE(Replays::RegisterReplay("Reflex", 10, 50).has_value());
    EXPECT_TRUE(Names().empty());

    SetNow(1'700'000'123);
    Record("bytes of a run");
    auto replay = Replays::RegisterReplay("Tile-Frenzy", 1234, 87.654f);
    ASSERT_TRUE(replay.has_value());
    // A "-" in the task id is written as "(", since "-" separates the parts. The accuracy is kept
    // in hundredths, so 87.654 becomes 8765.
    EXPECT_EQ(replay->ToString(), "replay-1700000123-Tile(Frenzy-1234-8765");
    // The recording is moved, not copied, so a second call can't register the same run again.
    EXPECT_FALSE(engine::Files::Exists(Replays::ReplayTempFilePath()));
    EXPECT_EQ(Names(), std::vector<std::string>{replay->ToString()});
    EXPECT_EQ(engine::Files::ReadAllText(*Replays::GetFileOfReplay(*replay)), "bytes of a run");

    // The same values within the same second keep both replays.
    Record("second");
    auto again = Replays::RegisterReplay("Tile-Frenzy", 1234, 87.654f);
    ASSERT_TRUE(again.has_value());
    // The clock still stands at the same second, so equal values would give an equal name and
    // overwrite the first replay. The test asks just for a different name, not for a particular
    // one.
    EXPECT_NE(again->ToString(), replay->ToString());
    EXPECT_EQ(Names().size(), 2u);
}

TEST_F(ReplaysTest, TheFiftyFirstDeletesTheOldestNonFavourite) {
    Store("replay-1-Old-1-1-f");  // oldest, but a favourite
    Store("replay-2-Old-2-2");    // the oldest that may go
    // These 48 files and the two above make exactly 50, so registering one more forces one
    // deletion.
    for (int i = 3; i <= 50; ++i) Store("replay-" + std::to_string(i) + "-T-1-1");
    SetNow(100);
    Record();
    auto replay = Replays::RegisterReplay("New", 5, 5);
    ASSERT_TRUE(replay.has_value());
    std::vector<std::string> names = Names();
    EXPECT_EQ(names.size(), 50u);
    EXPECT_EQ(std::count(names.begin(), names.end(), "replay-2-Old-2-2"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "replay-1-Old-1-1-f"), 1);
    // The new replay isn't a favourite either, yet it must not be the one removed.
    EXPECT_EQ(std::count(names.begin(), names.end(), replay->ToString()), 1);
}

TEST_F(ReplaysTest, FiftyFavouritesAndCorruptedNamesAreNeverDeleted) {
    for (int i = 1; i <= 50; ++i) Store("replay-" + std::to_string(i) + "-T-1-1-f");
    Store("replay-broken");  // corrupted: never deleted
    SetNow(100);
    Record();
    auto replay = Replays::RegisterReplay("New", 5, 5);
    ASSERT_TRUE(replay.has_value());
    // The limit gives way when nothing may be deleted: 51 files are stored, and the new one makes
    // 52.
    EXPECT_EQ(Names().size(), 52u);  // 50 favourites, the corrupted one, the new one
    std::vector<std::string> names = Names();
    // The new replay is the sole readable name here without a favourite flag, and it must still
    // survive its own registration.
    EXPECT_EQ(std::count(names.begin(), names.end(), replay->ToString()), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "replay-broken"), 1);
}

TEST_F(ReplaysTest, ListIsNewestFirstAndCorruptedOrHostileNamesHaveNoFile) {
    Store("replay-10-A-1-1");
    Store("replay-20-B-1-1");
    Store("replay-x");
    Store("replay-5-..-1-2");
    // A task id of 210 letters makes the name too long, so it counts as corrupted.
    Store("replay-5-" + std::string(210, 'a') + "-1-2");
    Store("other-file");
    // This has a well-formed replay name but lies outside the replay folder, so it must not appear
    // in the list.
    engine::Files::WriteAllText(engine::AppPaths::Combine(engine::AppPaths::PersistentDataPath(),
                                                          "replay-1-Outside-1-1"),
                                "x");
    std::vector<ReplayMetadata> list = Replays::GetReplayFilesFromNew();
    ASSERT_EQ(list.size(), 5u);  // "other-file" does not match the pattern
    int corrupted = 0;
    for (const ReplayMetadata& m : list) {
        if (!m.IsCorrupted()) continue;
        ++corrupted;
        EXPECT_FALSE(Replays::GetFileOfReplay(m).has_value());
        EXPECT_EQ(Replays::GetPlaybackFileTarget(m), nullptr);
        // Deleting a corrupted entry must do nothing; the folder count after the loop proves it.
        Replays::DeleteReplay(m);
    }
    EXPECT_EQ(corrupted, 3);
    EXPECT_EQ(Names().size(), 6u);  // nothing deleted
    // Newest creation first among the good ones.
    std::vector<std::string> good;
    for (const ReplayMetadata& m : list)
        if (!m.IsCorrupted()) good.push_back(m.TaskId());
    // B carries time 20 and was stored after A with time 10, so it comes first.
    EXPECT_EQ(good, (std::vector<std::string>{"B", "A"}));
}

TEST_F(ReplaysTest, FlagChangeRenamesDeleteRemovesAndAVanishedFileIsLeftAlone) {
    Store("replay-10-A-1-1", "kept bytes");
    ReplayMetadata m("replay-10-A-1-1");
    // Taken before the flag changes, because ToString includes the flags and would no longer give
    // the name on disk.
    std::string oldName = m.ToString();
    m.SetIsFavorite(true);
    Replays::ReplayMetadataUpdated(oldName, m);
    EXPECT_EQ(Names(), std::vector<std::string>{"replay-10-A-1-1-f"});
    EXPECT_EQ(engine::Files::ReadAllText(InFolder("replay-10-A-1-1-f")), "kept bytes");

    // No file has the old name, so nothing is renamed and no new file appears.
    Replays::ReplayMetadataUpdated("replay-99-Gone-1-1", ReplayMetadata("replay-99-Gone-1-1-f"));
    EXPECT_EQ(Names().size(), 1u);

    // The metadata now carries the "f" flag, so it names the renamed file.
    Replays::DeleteReplay(m);
    EXPECT_TRUE(Names().empty());
    Replays::DeleteReplay(m);  // again: nothing there
}

TEST_F(ReplaysTest, DisableAllMarksEveryReplayOldOnceAndSkipsCorrupted) {
    Store("replay-10-A-1-1");
    Store("replay-11-B-1-1-f");
    Store("replay-12-C-1-1-d");
    Store("replay-bad");
    Replays::DisableAllReplays();
    Replays::DisableAllReplays();  // an upgrade run again changes nothing more
    // The mark is added after existing flags, "f" becoming "fd", and a replay that already has "d"
    // keeps its name. The corrupted name can't be rebuilt from its parts and stays as it is.
    EXPECT_EQ(Names(), (std::vector<std::string>{"replay-10-A-1-1-d", "replay-11-B-1-1-fd",
                                                 "replay-12-C-1-1-d", "replay-bad"}));
}

}  // namespace
