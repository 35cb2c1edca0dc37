// Atomic writes, deletes, wildcard listings and creation-time order.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "TempDataFolder.h"
#include "engine/io/Files.h"

namespace engine {
namespace {

// Exercises file writes that go through a temporary file and a rename, along with deletes,
// listings and the sweep for leftovers, all on real files in a fresh folder per test. The write
// fault hook is the way to stop a write between its two steps: it receives the temporary path, and
// throwing from it makes the write fail. The hook belongs to the whole process, so TearDown clears
// it even after a failed check. Folder entries are counted with std::filesystem, which also sees
// hidden temporaries.
class FilesTest : public ::testing::Test {
protected:
    void TearDown() override { Files::SetWriteFaultHookForTests(nullptr); }
    std::string Path(const std::string& name) { return temp.Data() + "/" + name; }
    std::vector<std::string> Names(const std::vector<FileInfo>& entries) {
        std::vector<std::string> names;
        for (auto& e : entries) names.push_back(e.name);
        return names;
    }
    size_t EntriesIn(const std::string& folder) {
        return size_t(std::distance(std::filesystem::directory_iterator(folder),
                                    std::filesystem::directory_iterator()));
    }
    testing::TempDataFolder temp;
};

TEST_F(FilesTest, WriteReplacesWholeFileAndReadsBack) {
    // The longer text goes first, so writing in place without truncation would leave its tail
    // after the short one.
    Files::WriteAllText(Path("a.dat"), "a much longer first content");
    Files::WriteAllText(Path("a.dat"), "short");
    EXPECT_EQ(Files::ReadAllText(Path("a.dat")), "short");
    EXPECT_EQ(EntriesIn(temp.Data()), 1u);  // no temporary file left behind
    Files::WriteAllBytes(Path("empty.dat"), {});
    EXPECT_TRUE(Files::Exists(Path("empty.dat")));
    EXPECT_TRUE(Files::ReadAllBytes(Path("empty.dat")).empty());
}

TEST_F(FilesTest, FailedWriteLeavesTheOldFileWhole) {
    Files::WriteAllText(Path("player.dat"), "old content");
    std::string seenTemp;
    // The hook runs once the temporary file exists but before it replaces the target, which is why
    // the old content can survive the throw.
    Files::SetWriteFaultHookForTests([&](const std::string& tempPath) {
        seenTemp = tempPath;
        throw IoError("disk full (simulated)");
    });
    EXPECT_THROW(Files::WriteAllText(Path("player.dat"), "new content that never lands"), IoError);
    EXPECT_EQ(Files::ReadAllText(Path("player.dat")), "old content");
    EXPECT_FALSE(seenTemp.empty());
    // The writer removes its own temporary when the hook throws, so an ordinary failure leaves
    // nothing for the later sweep.
    EXPECT_FALSE(std::filesystem::exists(seenTemp));
    EXPECT_EQ(EntriesIn(temp.Data()), 1u);
}

TEST_F(FilesTest, WriteIntoAMissingFolderThrowsAClearError) {
    try {
        Files::WriteAllText(Path("missing/x.dat"), "x");
        FAIL() << "expected IoError";
    } catch (const IoError& e) {
        // The message must name the path the caller asked for, not just the temporary one.
        EXPECT_NE(std::string(e.what()).find("missing/x.dat"), std::string::npos) << e.what();
    }
}

TEST_F(FilesTest, OwnerOnlyModeAndKeptMode) {
    Files::WriteAllText(Path("device.dat"), "id", WriteOptions{.ownerOnly = true});
    struct stat st;
    ASSERT_EQ(::stat(Path("device.dat").c_str(), &st), 0);
    // The mask drops the file type bits that st_mode also holds.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    // A replacing write puts a new file in place of the old one, so the mode has to be carried
    // over or the private file would become readable by others.
    Files::WriteAllText(Path("device.dat"), "id2");  // a rewrite keeps the mode
    ASSERT_EQ(::stat(Path("device.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FilesTest, DeleteReportsWhetherAFileWasThere) {
    Files::WriteAllText(Path("x.oct"), "x");
    EXPECT_TRUE(Files::Delete(Path("x.oct")));
    EXPECT_FALSE(Files::Delete(Path("x.oct")));
    // A missing folder counts as no file and does not throw, whereas reading a missing file does.
    EXPECT_FALSE(Files::Delete(Path("nofolder/x.oct")));
    EXPECT_THROW(Files::ReadAllBytes(Path("x.oct")), IoError);
}

TEST_F(FilesTest, WildcardMatchTable) {
    // The pattern must cover the whole name and case counts. A star may match nothing, as with
    // .oct, while a question mark needs exactly one character, not one byte: the two-byte é
    // matches it.
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    } cases[] = {
        {"*", "anything.txt", true},   {"*.oct", "a.oct", true},
        {"*.oct", "a.oct.tmp", false}, {"*.oct", ".oct", true},
        {"?.oct", "ab.oct", false},    {"??.oct", "ab.oct", true},
        {"a*b*c", "aXXbYYc", true},    {"a*b*c", "aXXbYY", false},
        {"*.OCT", "a.oct", false},     {"result-*.res", "result-t1.res", true},
        {"?", "\xc3\xa9", true},       {"", "", true},
        {"*a", "bbbba", true},         {"a?c", "ac", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Files::WildcardMatch(c.pattern, c.name), c.match)
            << c.pattern << " vs " << c.name;
}

TEST_F(FilesTest, ListingSeesOnlyMatchingFilesOfTheFolderItself) {
    Files::WriteAllText(Path("a.oct"), "1");
    Files::WriteAllText(Path("b.oct"), "22");
    Files::WriteAllText(Path("c.txt"), "3");
    // The folder's own name fits the pattern, so only its type keeps it out of the result. The
    // file inside it shows that the listing does not descend.
    Files::CreateDirectories(Path("sub.oct"));
    Files::WriteAllText(Path("sub.oct/d.oct"), "4");
    auto entries = Files::List(temp.Data(), "*.oct");
    auto names = Names(entries);
    // List makes no promise about order here, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.oct", "b.oct"}));
    for (auto& e : entries) {
        EXPECT_EQ(e.fullPath, Path(e.name));
        EXPECT_EQ(e.length, e.name == "a.oct" ? 1u : 2u);
    }
    EXPECT_THROW(Files::List(Path("missing"), "*"), IoError);
}

TEST_F(FilesTest, CreationTimeOrderIsOldestFirst) {
    // The writing order differs from the alphabetical one, so sorting by name would fail. The
    // pauses keep the timestamps apart on file systems with a coarse clock.
    for (const char* name : {"c.oct", "a.oct", "b.oct"}) {
        Files::WriteAllText(Path(name), name);
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    EXPECT_EQ(Names(Files::ListByCreationTime(temp.Data(), "*.oct")),
              (std::vector<std::string>{"c.oct", "a.oct", "b.oct"}));
    EXPECT_LT(Files::CreationTimeNs(Path("c.oct")), Files::CreationTimeNs(Path("b.oct")));
}

TEST_F(FilesTest, EqualCreationTimesKeepListingOrder) {
    // The last number is the creation time. The 50 comes first, then y and w at 100, then z and x
    // at 200. Names run backwards, so breaking ties by name would put w before y.
    std::vector<FileInfo> entries = {
        {"z", "", 0, 200}, {"y", "", 0, 100}, {"x", "", 0, 200},
        {"w", "", 0, 100}, {"v", "", 0, 50},
    };
    Files::SortByCreationTime(entries);
    EXPECT_EQ(Names(entries), (std::vector<std::string>{"v", "y", "w", "z", "x"}));
}

TEST_F(FilesTest, InterruptedWritesLeaveTemporariesThatTheNextStartRemoves) {
    // A write killed before its rename leaves its temporary file under the writer's pid.
    std::string kept;
    // The writer deletes its temporary after the throw, so a copy is taken here to stand for the
    // file that a killed process would leave.
    Files::SetWriteFaultHookForTests([&](const std::string& tempPath) {
        kept = tempPath + ".copy";
        std::filesystem::copy_file(tempPath, kept);
        throw IoError("killed");
    });
    EXPECT_THROW(Files::WriteAllText(Path("a.dat"), "x"), IoError);
    Files::SetWriteFaultHookForTests(nullptr);
    const std::string name = std::filesystem::path(kept).filename().string();
    // The five characters cut off are the suffix added in the hook, which gives back the name the
    // writer chose.
    const std::string ours = name.substr(0, name.size() - 5);  // without ".copy"
    long pid = 0;
    // Stops the test on failure, because the pid and the name are used for the rest of it.
    ASSERT_TRUE(Files::IsTemporaryName(ours, &pid));
    EXPECT_EQ(pid, long(::getpid()));

    Files::CreateDirectories(Path("results/deeper"));
    // 999999999 is past any pid the kernel hands out: that writer is gone.
    const std::string gone = ".a.dat.999999999-3-0badf00d.tmp";
    // The same leftover sits at three depths, so the sweep has to go into subfolders.
    const std::vector<std::string> temporaries = {Path(gone), Path("results/" + gone),
                                                  Path("results/deeper/" + gone)};
    // Near misses that must survive: no leading dot or pid, a suffix that is not hex, a longer
    // extension, and ordinary hidden or .tmp files.
    const std::vector<std::string> others = {Path("a.dat.tmp"), Path(".a.dat.12-3-xyz.tmp"),
                                             Path(".a.dat.12-3-0badf00d.tmpx"),
                                             Path("results/.hidden"), Path("notes.tmp")};
    for (const auto& p : temporaries) Files::WriteAllText(p, "left over");
    for (const auto& p : others) Files::WriteAllText(p, "keep");
    // A live writer's temporary stays (this process's own), unless it is old.
    const std::string live = Path(ours);
    // Moving the copy back to its original name gives a fresh temporary whose pid belongs to a
    // running process.
    std::filesystem::rename(kept, live);
    const std::string oldLive = Path(".b.dat." + std::to_string(::getpid()) + "-9-00000000.tmp");
    Files::WriteAllText(oldLive, "stale");
    std::filesystem::last_write_time(
        oldLive, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));

    // Four are removed: the three from the writer that is gone and the hour-old one, although its
    // pid is alive.
    EXPECT_EQ(Files::RemoveInterruptedWrites(temp.Data()), 4u);
    for (const auto& p : temporaries) EXPECT_FALSE(Files::Exists(p)) << p;
    EXPECT_FALSE(Files::Exists(oldLive));
    for (const auto& p : others) EXPECT_TRUE(Files::Exists(p)) << p;
    EXPECT_TRUE(Files::Exists(live));
    // A missing folder gives zero instead of the error that List throws, so the sweep can run
    // before the folder exists.
    EXPECT_EQ(Files::RemoveInterruptedWrites(temp.Data() + "/missing"), 0u);
}

}  // namespace
}  // namespace engine
