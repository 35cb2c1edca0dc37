// FileManagement: saving, deleting and bulk-loading the files of a folder, and refused names.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <thread>

#include "../../engine/io/TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/io/BackedUpFile.h"
#include "engine/io/Files.h"
#include "framework/storage/CompressedSerializer.h"
#include "framework/storage/FileManagement.h"

namespace {

// Saves, deletes and bulk-loads small files below a temporary data folder, and follows what
// happens to the .bak copy kept beside each one. FileManagement does the work under test, while
// Folder() gives the real path so that a test can inspect or damage a file behind its back. In a
// bulk load the caller's conversion decides whether a version is usable: an empty result or an
// exception makes the loader try the backup under the same file name. The two outcomes differ when
// the backup fails as well, since an empty result stays in the list and a throwing file is left
// out.
struct Task {
    std::string name;
    int score = 0;
    AIM_FIELDS(Task, name, score)
};

std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

class FileManagementTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }
    void TearDown() override { engine::Log::SetEcho(true); }

    std::string Folder(const std::string& name) { return temp.Data() + "/" + name; }
    // Saves three records a little apart in time, the middle one corrupt.
    void SaveThreeWithOneCorrupt() {
        FileManagement::SaveAsFile("customTasks", "a.oct",
                                   CompressedSerializer::Serialize(Task{"a", 1}));
        // Loading goes oldest first, so the pauses keep the three modification times apart; with
        // equal times the order a, b, c that the tests expect would not be certain.
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        FileManagement::SaveAsFile("customTasks", "b.oct", Bytes("corrupt"));
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
        FileManagement::SaveAsFile("customTasks", "c.oct",
                                   CompressedSerializer::Serialize(Task{"c", 3}));
    }

    // GoogleTest builds a new fixture for each test, so files saved by one test are not carried
    // over to the next.
    engine::testing::TempDataFolder temp;
};

TEST_F(FileManagementTest, SaveCreatesTheFolderAndReplacesTheFile) {
    // Longer than the second save on purpose: overwriting in place without truncating would leave
    // its tail behind and fail the comparison.
    FileManagement::SaveAsFile("playlist", "p.lpl", Bytes("first, longer content"));
    FileManagement::SaveAsFile("playlist", "p.lpl", Bytes("second"));
    EXPECT_EQ(engine::Files::ReadAllText(Folder("playlist/p.lpl")), "second");
    // Beside it only the version it replaced, as its backup.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Folder("playlist")),
                            std::filesystem::directory_iterator()),
              2);
    EXPECT_EQ(engine::Files::ReadAllText(Folder("playlist/p.lpl.bak")), "first, longer content");
    // An empty folder name means the data folder itself, whereas an empty file name is refused.
    FileManagement::SaveAsFile("", "device.dat", Bytes("x"));
    EXPECT_TRUE(engine::Files::Exists(Folder("device.dat")));
}

TEST_F(FileManagementTest, DeleteTwiceGivesTrueThenFalse) {
    FileManagement::SaveAsFile("customTasks", "x.oct", Bytes("x"));
    EXPECT_TRUE(FileManagement::DeleteFile("customTasks", "x.oct"));
    EXPECT_FALSE(FileManagement::DeleteFile("customTasks", "x.oct"));
    // A missing folder is an ordinary false, and asking about it must not create it.
    EXPECT_FALSE(FileManagement::DeleteFile("noFolder", "x.oct"));
    EXPECT_FALSE(std::filesystem::exists(Folder("noFolder")));
}

TEST_F(FileManagementTest, LoadingAMissingFolderGivesNothingAndCreatesNothing) {
    int calls = 0;
    auto list = FileManagement::LoadAllFromFile(
        "taskCache", "*.ooc",
        [&](const std::vector<uint8_t>&, const engine::FileInfo&) { return ++calls; });
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(std::filesystem::exists(Folder("taskCache")));
}

TEST_F(FileManagementTest, NullConversionsAreKept) {
    SaveThreeWithOneCorrupt();
    FileManagement::SaveAsFile("customTasks", "ignored.txt", Bytes("x"));
    std::vector<std::string> names;
    // The conversion runs four times for three files, because the empty result for b.oct leads to
    // a second try with its backup. That fails too, so b keeps its place in the list as an empty
    // optional.
    auto list = FileManagement::LoadAllFromFile(
        "customTasks", "*.oct",
        [&](const std::vector<uint8_t>& bytes, const engine::FileInfo& info) {
            names.push_back(info.name);
            return CompressedSerializer::Deserialize<Task>(bytes);
        });
    ASSERT_EQ(list.size(), 3u);
    // Oldest first; b.oct is tried again as its backup, a copy of the same corrupt save.
    EXPECT_EQ(names, (std::vector<std::string>{"a.oct", "b.oct", "b.oct", "c.oct"}));
    EXPECT_EQ(list[0]->name, "a");
    EXPECT_FALSE(list[1].has_value());
    EXPECT_EQ(list[2]->score, 3);
}

TEST_F(FileManagementTest, ThrowingConversionSkipsTheFileAndLogsIt) {
    SaveThreeWithOneCorrupt();
    engine::LogCapture log;
    auto list = FileManagement::LoadAllFromFile(
        "customTasks", "*.oct",
        [](const std::vector<uint8_t>& bytes, const engine::FileInfo& info) {
            // Thrown before the dereference below, which would otherwise be applied to the empty
            // result of the corrupt record.
            if (info.name == "b.oct") throw std::runtime_error("bad record b.oct");
            return *CompressedSerializer::Deserialize<Task>(bytes);
        });
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "a");
    EXPECT_EQ(list[1].name, "c");
    EXPECT_EQ(log.Count(engine::LogType::Exception), 2u);  // the file, then its backup
    EXPECT_TRUE(log.Contains("bad record b.oct"));
}

// Each record is saved twice (its backup holds the first save), then damaged; loading shows
// the last good save, repairs the file from it, and lists no backup as a file of its own.
TEST_F(FileManagementTest, ADamagedOrMissingFileIsReadFromItsBackupAndRepaired) {
    const std::pair<const char*, std::function<void(const std::string&)>> damages[] = {
        {"garbage", [](const std::string& p) { engine::Files::WriteAllBytes(p, Bytes("x")); }},
        {"empty", [](const std::string& p) { engine::Files::WriteAllBytes(p, {}); }},
        {"deleted", [](const std::string& p) { std::filesystem::remove(p); }},
    };
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        std::filesystem::remove_all(Folder("customTasks"));
        for (const char* name : {"a", "b"}) {
            // After both saves each file holds score 2 and its backup score 1, so the score in the
            // loaded list tells which of the two was read.
            FileManagement::SaveAsFile("customTasks", std::string(name) + ".oct",
                                       CompressedSerializer::Serialize(Task{name, 1}));
            FileManagement::SaveAsFile("customTasks", std::string(name) + ".oct",
                                       CompressedSerializer::Serialize(Task{name, 2}));
        }
        damage(Folder("customTasks/a.oct"));
        // What an interrupted write leaves is not a record either.
        engine::Files::WriteAllBytes(Folder("customTasks/.b.oct.1234-1-0badcafe.tmp"), Bytes("t"));
        engine::BackedUpFile::ForgetKnownVersionsForTests();
        // A set, because a.oct may be offered twice, as the file and as its backup. The pattern
        // "*" matches everything in the folder, so it is the loader that must keep the .bak and
        // .tmp names away from the conversion.
        std::set<std::string> names;
        auto list = FileManagement::LoadAllFromFile(
            "customTasks", "*",
            [&](const std::vector<uint8_t>& bytes, const engine::FileInfo& info) {
                names.insert(info.name);
                return CompressedSerializer::Deserialize<Task>(bytes);
            });
        EXPECT_EQ(names, (std::set<std::string>{"a.oct", "b.oct"}));
        ASSERT_EQ(list.size(), 2u);
        // List order follows file age, and damaging a.oct can make it newer than b.oct, so sorting
        // by name fixes the positions checked below.
        std::sort(list.begin(), list.end(), [](auto& x, auto& y) { return x->name < y->name; });
        EXPECT_EQ(list[0]->score, 1) << "a: its backup";
        EXPECT_EQ(list[1]->score, 2) << "b: untouched";
        EXPECT_EQ(engine::Files::ReadAllBytes(Folder("customTasks/a.oct")),
                  CompressedSerializer::Serialize(Task{"a", 1}));
        // The next save keeps the recovered version as the backup.
        FileManagement::SaveAsFile("customTasks", "a.oct",
                                   CompressedSerializer::Serialize(Task{"a", 3}));
        // The file went through scores 1 and 2, was damaged, and was rewritten with 1 by the load.
        // Saving 3 therefore moves 1 into the backup; without the repair, the damaged content
        // could have taken its place.
        EXPECT_EQ(engine::Files::ReadAllBytes(Folder("customTasks/a.oct.bak")),
                  CompressedSerializer::Serialize(Task{"a", 1}));
    }
    // Deleting removes the backup too: the record does not come back.
    EXPECT_TRUE(FileManagement::DeleteFile("customTasks", "a.oct"));
    EXPECT_FALSE(engine::Files::Exists(Folder("customTasks/a.oct.bak")));
    EXPECT_EQ(
        FileManagement::LoadAllFromFile(
            "customTasks", "*.oct",
            [](const std::vector<uint8_t>&, const engine::FileInfo& info) { return info.name; }),
        std::vector<std::string>{"b.oct"});
}

TEST_F(FileManagementTest, NamesThatAreNotOnePlainComponentAreRefused) {
    // Either part can be at fault: parent references, separators, an absolute path, an empty file
    // name, an embedded NUL or 201 characters. The NUL case passes its length of 3 because a plain
    // literal would end at the NUL and become the valid name "a".
    const std::pair<std::string, std::string> bad[] = {
        {"..", "x.oct"},
        {"a/b", "x.oct"},
        {"/tmp", "x.oct"},
        {"customTasks", "../x.oct"},
        {"customTasks", ".."},
        {"customTasks", ""},
        {"customTasks", std::string("a\0b", 3)},
        {"customTasks", std::string(201, 'n')},
    };
    FileManagement::SaveAsFile("customTasks", "keep.oct", Bytes("keep"));
    for (const auto& [folder, file] : bad) {
        // Saving reports a refused name by throwing, while deleting just returns false, so callers
        // of DeleteFile cannot tell a refused name from a missing file.
        EXPECT_THROW(FileManagement::SaveAsFile(folder, file, Bytes("x")), engine::IoError)
            << folder << "/" << file;
        EXPECT_FALSE(FileManagement::DeleteFile(folder, file)) << folder << "/" << file;
    }
    EXPECT_TRUE(
        FileManagement::LoadAllFromFile(
            "..", "*", [](const std::vector<uint8_t>&, const engine::FileInfo&) { return 0; })
            .empty());
    // The folder exists and holds keep.oct, so the empty list is due to the pattern, which may not
    // lead out of the folder either.
    EXPECT_TRUE(FileManagement::LoadAllFromFile(
                    "customTasks", "../*",
                    [](const std::vector<uint8_t>&, const engine::FileInfo&) { return 0; })
                    .empty());
    EXPECT_FALSE(std::filesystem::exists(temp.Root() + "/x.oct"));
    EXPECT_TRUE(engine::Files::Exists(Folder("customTasks/keep.oct")));
}

}  // namespace
