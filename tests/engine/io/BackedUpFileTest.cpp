// Files with a backup of their previous good version: which version a load reads, which one a
// save keeps, and what a failed write leaves.
#include "engine/io/BackedUpFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/io/IoError.h"

namespace engine {
namespace {

// A version reads when it is a non-empty run of lower-case letters.
bool Letters(std::span<const uint8_t> bytes, std::string* into) {
    if (bytes.empty()) return false;
    for (uint8_t c : bytes)
        if (c < 'a' || c > 'z') return false;
    if (into) into->assign(bytes.begin(), bytes.end());
    return true;
}

class BackedUpFileTest : public ::testing::Test {
protected:
    BackedUpFileTest() : file(temp.Data() + "/history.dat") {
        BackedUpFile::ForgetKnownVersionsForTests();
    }
    ~BackedUpFileTest() override {
        Files::SetWriteFaultHookForTests(nullptr);
        BackedUpFile::ForgetKnownVersionsForTests();
    }

    static BackedUpFile::Reader Check() {
        return [](std::span<const uint8_t> b) { return Letters(b, nullptr); };
    }
    void Save(const std::string& text) { file.Save(text, Check()); }
    // What a load reads, and from where.
    std::pair<BackedUpFile::Source, std::string> Load() {
        std::string got;
        auto source = file.Load([&](std::span<const uint8_t> b) { return Letters(b, &got); });
        return {source, got};
    }
    static void Put(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    }
    static std::string Get(const std::string& path) { return Files::ReadAllText(path); }

    testing::TempDataFolder temp;
    BackedUpFile file;
};

TEST_F(BackedUpFileTest, EachSaveKeepsThePreviousVersionAsTheBackup) {
    EXPECT_EQ(file.BackupPath(), file.Path() + ".bak");
    Save("one");
    EXPECT_FALSE(Files::Exists(file.BackupPath()));  // a first save has nothing to keep
    Save("two");
    Save("three");
    EXPECT_EQ(Get(file.Path()), "three");
    EXPECT_EQ(Get(file.BackupPath()), "two");
    EXPECT_EQ(Load(), std::pair(BackedUpFile::Source::File, std::string("three")));
}

TEST_F(BackedUpFileTest, AnUnreadableOrMissingFileIsReadFromTheBackup) {
    struct Case {
        const char* name;
        std::function<void(const std::string&)> damage;
    };
    const Case cases[] = {
        {"damaged", [](const std::string& p) { Put(p, "tw0"); }},
        {"empty", [](const std::string& p) { Put(p, ""); }},
        {"deleted", [](const std::string& p) { std::filesystem::remove(p); }},
        {"a folder",
         [](const std::string& p) {
             std::filesystem::remove(p);
             std::filesystem::create_directory(p);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(file.Path());
        std::filesystem::remove_all(file.BackupPath());
        Save("one");
        Save("two");
        c.damage(file.Path());
        EXPECT_EQ(Load(), std::pair(BackedUpFile::Source::Backup, std::string("one")));
        std::filesystem::remove_all(file.Path());  // the folder case cannot be written over
        // The next save writes what was recovered; the backup keeps the good version.
        Save("onemore");
        EXPECT_EQ(Get(file.BackupPath()), "one");
        EXPECT_EQ(Load().second, "onemore");
    }
}

TEST_F(BackedUpFileTest, ADamagedFileNeverReplacesAGoodBackup) {
    Save("one");
    Save("two");
    Put(file.Path(), "tw\x01");  // damaged behind the process's back after it was saved
    Save("three");
    EXPECT_EQ(Get(file.BackupPath()), "one");
    // Unknown to this process (as after a restart): checked before it becomes the backup.
    BackedUpFile::ForgetKnownVersionsForTests();
    Save("four");
    EXPECT_EQ(Get(file.BackupPath()), "three");
    // Without a check, an empty file does not count as whole either.
    Put(file.Path(), "");
    file.Save(std::string_view("five"));
    EXPECT_EQ(Get(file.BackupPath()), "three");
}

TEST_F(BackedUpFileTest, BothVersionsUnreadableGiveNothingAndALogLine) {
    {
        LogCapture log;
        EXPECT_EQ(Load().first, BackedUpFile::Source::Nothing);  // fresh: nothing, quietly
        EXPECT_EQ(log.Count(LogType::Error), 0u);
    }
    Put(file.Path(), "BAD");
    Put(file.BackupPath(), "ALSO BAD");
    LogCapture log;
    EXPECT_EQ(Load().first, BackedUpFile::Source::Nothing);
    EXPECT_TRUE(log.Contains("its backup do not read"));
}

TEST_F(BackedUpFileTest, AFileLargerThanTheBoundIsNotRead) {
    BackedUpFile small(file.Path(), {}, 8);
    small.Save(std::string_view("good"));
    small.Save(std::string_view("toolongforit"));
    std::string got;
    EXPECT_EQ(small.Load([&](std::span<const uint8_t> b) { return Letters(b, &got); }),
              BackedUpFile::Source::Backup);
    EXPECT_EQ(got, "good");
}

TEST_F(BackedUpFileTest, AFailedWriteLeavesThePreviousVersionReadable) {
    Save("one");
    Save("two");
    Files::SetWriteFaultHookForTests([](const std::string&) { throw IoError("disk full"); });
    EXPECT_THROW(Save("three"), IoError);
    Files::SetWriteFaultHookForTests(nullptr);
    EXPECT_EQ(Load().second, "two");
    // No temporary file is left, and the next save still keeps a backup.
    Save("four");
    EXPECT_EQ(Get(file.BackupPath()), "two");
    size_t entries = 0;
    for (auto& e : std::filesystem::directory_iterator(temp.Data())) {
        EXPECT_FALSE(Files::IsTemporaryName(e.path().filename().string()));
        ++entries;
    }
    EXPECT_EQ(entries, 2u);
}

TEST_F(BackedUpFileTest, AReaderThatThrowsRefusesTheVersion) {
    Save("one");
    Save("two");
    int calls = 0;
    std::string got;
    auto source = file.Load([&](std::span<const uint8_t> b) {
        if (++calls == 1) throw std::runtime_error("bad");
        return Letters(b, &got);
    });
    EXPECT_EQ(source, BackedUpFile::Source::Backup);
    EXPECT_EQ(got, "one");
}

TEST_F(BackedUpFileTest, DeleteRemovesBothVersions) {
    Save("one");
    Save("two");
    EXPECT_TRUE(file.Delete());
    EXPECT_FALSE(Files::Exists(file.Path()));
    EXPECT_FALSE(Files::Exists(file.BackupPath()));
    EXPECT_FALSE(file.Delete());
}

}  // namespace
}  // namespace engine
