// Downloaded task bytes: the cached, registered task, and every failure with its alert code.
#include "content/online/TaskDownloader.h"

#include <gtest/gtest.h>

#include "content/online/TaskMetaDataOnlineOfficialCustom.h"
#include "content/online/TaskOnlineOfficialCustom.h"
#include "content/online/TaskOnlinePlaceholder.h"
#include "engine/io/Deflate.h"
#include "engine/io/Files.h"
#include "engine/testing/Harness.h"
#include "tests/content/online/OnlineTestSupport.h"

namespace {

using namespace online_test;
using engine::NativeAlert;

// Drives TaskDownloader::OnDownloadComplete with hand-made download results and checks what it
// leaves in the cache folder, in GameList and in the alert queue. A good result passes through
// decoding, saving and registration before reaching the success callback; a bad one ends in an
// alert and the failure callback. Other tests reload the cache through
// TaskMetaDataOnlineOfficialCustom and look at the placeholder shown before a download. GameList
// and NativeAlert are reached through static calls, so the fixture loads the catalogue before each
// test and empties both afterwards.
class TaskDownloaderTest : public ::testing::Test {
protected:
    void SetUp() override { UseShippedCatalogue(); }
    // Alerts can still be open when an assertion ends a test early, so button 0 is pressed until
    // none remains; otherwise the next test would start with a wrong OpenCount.
    void TearDown() override {
        while (NativeAlert::OpenCount() > 0) NativeAlert::Press(0);
        GameList::Clear();
    }
    std::string CacheFolder() const { return harness.DataPath() + "/taskCache"; }

    engine::Harness harness;
};

TEST_F(TaskDownloaderTest, TaskBytesBecomeACachedTaskUnderTheItemsId) {
    auto record = CustomRecord("Uploader's name");
    std::shared_ptr<TaskOnlineOfficialCustom> prepared;
    bool failed = false;
    TaskDownloader::OnDownloadComplete(
        RecordBytes(record), std::string("TaskOfficialCustom"), Item("item-42_x", "Item title"),
        [&](auto task) { prepared = task; }, [&] { failed = true; });
    ASSERT_TRUE(prepared);
    EXPECT_FALSE(failed);
    EXPECT_EQ(NativeAlert::OpenCount(), 0);
    // Known by the item, though the nested record carries the uploader's own "loc_" id.
    EXPECT_EQ(prepared->TaskId(), "ooc_item-42_x");
    EXPECT_EQ(prepared->TaskName(), "Item title");
    EXPECT_EQ(prepared->Description(), "Shared Item title");
    EXPECT_EQ(prepared->Metadata->CustomMetaData().TaskId(), record.TaskId());
    // One save leaves both the .ooc file and its .bak copy. FilesUnder sorts its result, so the
    // comparison does not depend on directory order.
    EXPECT_EQ(FilesUnder(harness.DataPath()),
              (std::vector<std::string>{"taskCache/ooc_item-42_x.ooc",
                                        "taskCache/ooc_item-42_x.ooc.bak"}));
    std::shared_ptr<TaskBase> registered;
    ASSERT_TRUE(GameList::IsOnlineOfficialTaskCached("ooc_item-42_x", &registered));
    // Comparing shared pointers compares addresses: the callback and the registry must hold the
    // same object, not two equal copies.
    EXPECT_EQ(registered, prepared);
    EXPECT_EQ(GameList::GetTask("ooc_item-42_x"), prepared);

    // It plays as the base task with the uploader's values.
    auto controller = prepared->GetTaskController();
    ASSERT_TRUE(controller);
    // The record's float parameters sit at the top of their ranges, so a controller that ignored
    // the record and kept the base task's defaults would not match.
    EXPECT_EQ(controller->GetGameParameters().SerializeParameters(),
              NonDefaultBlob(record.OriginalTaskId()));
    EXPECT_EQ(prepared->IsFullAuto(),
              GameList::GetRankedTask(record.OriginalTaskId())->IsFullAuto());
    EXPECT_FALSE(prepared->IsCustomizable());
    // No rating yet: 0 stars, 0 votes.
    EXPECT_EQ(prepared->AverageRating(), 0.0f);
    EXPECT_EQ(prepared->RatingCount(), 0);
    EXPECT_EQ(prepared->UploadDate().ToCivilUtc().year, 2026);
    // The item's date ends in 07.089Z, so the fraction has to be read as 89 milliseconds with its
    // leading zero respected.
    EXPECT_EQ(prepared->UploadDate().ToCivilUtc().millisecond, 89);
}

// Follows one task through download, metadata update, reload from disk and a simulated start-up.
// The update must reach the file as well as the live object, because the later steps read only the
// file.
TEST_F(TaskDownloaderTest, CacheFileReloadsAndIsRewrittenWithAFresherItem) {
    auto record = CustomRecord("Old name");
    std::shared_ptr<TaskOnlineOfficialCustom> task;
    TaskDownloader::OnDownloadComplete(
        RecordBytes(record), std::string("TaskOfficialCustom"), Item("abc", "First title"),
        [&](auto t) { task = t; }, nullptr);
    ASSERT_TRUE(task);

    auto renamed = Item("abc", "Renamed");
    renamed.Rating = engine::backend::CatalogRating{4.5, 2};
    task->UpdateCachedMetadata(renamed);
    // Runs after the rename on purpose: had an empty item overwritten the saved title or rating,
    // the reload below would show it.
    task->UpdateCachedMetadata(std::nullopt);  // ignored

    auto loaded = TaskMetaDataOnlineOfficialCustom::LoadAllFromFile();
    // A save also leaves a .bak copy, so a count of one shows that the backup is not loaded as a
    // second record.
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->TaskName(), "Renamed");
    // Only the item's part is refreshed; the nested record keeps the name the uploader gave it.
    EXPECT_EQ(loaded[0]->CustomMetaData().TaskName(), "Old name");
    TaskOnlineOfficialCustom reloaded(loaded[0]);
    EXPECT_EQ(reloaded.TaskId(), "ooc_abc");
    EXPECT_FLOAT_EQ(reloaded.AverageRating(), 4.5f);
    EXPECT_EQ(reloaded.RatingCount(), 2);

    // A start-up registers the cached task before anything is downloaded.
    GameList::Clear();
    // The hook has to be in place before InitializeList, which calls it to register cached tasks.
    // GameList was cleared just above, so the lookup below cannot find the task registered by the
    // download.
    GameList::LoadOnlineOfficialTasks = [] {
        std::vector<std::shared_ptr<TaskBase>> tasks;
        for (auto& r : TaskMetaDataOnlineOfficialCustom::LoadAllFromFile())
            tasks.push_back(std::make_shared<TaskOnlineOfficialCustom>(r));
        return tasks;
    };
    GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets(kAssets));
    // The hook is static and would otherwise stay set for later tests, whose SetUp also calls
    // InitializeList. GetTask comes after this reset, so the task must already be registered by
    // then.
    GameList::LoadOnlineOfficialTasks = nullptr;
    auto again = GameList::GetTask("ooc_abc");
    ASSERT_TRUE(again);
    EXPECT_EQ(again->TaskName(), "Renamed");
}

// Puts one good record beside three bad files and expects the loader to return the good one
// instead of failing as a whole.
TEST_F(TaskDownloaderTest, UnreadableCacheFilesAreSkipped) {
    engine::Files::CreateDirectories(CacheFolder());
    auto good =
        std::make_shared<TaskMetaDataOnlineOfficialCustom>(Item("good", "Good"), CustomRecord("G"));
    good->SaveAsFile();
    // Writes raw bytes straight into the cache folder, bypassing SaveAsFile, so the content can be
    // something a real save would not produce.
    auto write = [&](const std::string& name, std::vector<uint8_t> bytes) {
        engine::Files::WriteAllBytes(CacheFolder() + "/" + name, bytes);
    };
    write("ooc_junk.ooc", {1, 2, 3});
    // A whole record whose item text is not JSON.
    write("ooc_bad.ooc", CompressedSerializer::Compress(
                             R"({"cachedProfileJson":"not json","customMetaData":{}})"));
    // Another item's record under a renamed file.
    auto other = TaskMetaDataOnlineOfficialCustom(Item("other", "O"), CustomRecord("O"));
    other.SaveAsFile();
    // Both files move, so nothing stays under the record's own name. The content is still valid;
    // only the file name ooc_moved disagrees with the stored id ooc_other.
    for (const char* ending : {"", ".bak"})
        std::filesystem::rename(CacheFolder() + "/ooc_other.ooc" + ending,
                                CacheFolder() + "/ooc_moved.ooc" + ending);

    auto loaded = TaskMetaDataOnlineOfficialCustom::LoadAllFromFile();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->TaskId(), "ooc_good");
}

std::vector<uint8_t> Bytes(const std::string& s) {
    return std::vector<uint8_t>(s.begin(), s.end());
}

TEST_F(TaskDownloaderTest, EveryFailureShowsItsCodeAndLeavesNoFile) {
    auto good = RecordBytes(CustomRecord("T"));
    // The first half of a valid compressed record: it starts correctly and then breaks off.
    auto truncated = std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2));
    // 64 MiB of one letter inflates past the 16 MiB cap.
    auto bomb = CompressedSerializer::Compress(std::string(64u << 20, 'a'));
    // Builds a record with valid JSON and the right field types, so the ids are what a case
    // varies. The ids are pasted in without escaping and must not contain quotes or backslashes.
    auto withIds = [](std::string taskId, std::string original) {
        return CompressedSerializer::Compress(
            R"({"taskName":"x","description":"","originalTaskId":")" + original +
            R"(","taskId":")" + taskId + R"(","parameters":""})");
    };
    const std::string loc = "loc_" + std::string(64, 'C');
    struct Case {
        const char* name;
        // No value means the download itself failed, code 200; an empty vector means it delivered
        // zero bytes, code 901.
        std::optional<std::vector<uint8_t>> bytes;
        std::optional<std::string> type;
        std::string itemId;
        int code;
    };
    const std::string task = "TaskOfficialCustom";
    // The first case lacks both bytes and type tag yet expects 200, so missing bytes are reported
    // ahead of a missing tag, which alone gives 100.
    const std::vector<Case> cases = {
        {"failed download", std::nullopt, std::nullopt, "a", 200},
        {"playlist offered as a task", good, std::string("Playlist"), "a", 100},
        {"no type tag", good, std::nullopt, "a", 100},
        {"old editor task", good, std::string("TaskEditorCustom"), "a", 101},
        {"empty", std::vector<uint8_t>{}, task, "a", 901},
        {"truncated", truncated, task, "a", 901},
        {"not compressed", Bytes(R"({"taskName":"x"})"), task, "a", 901},
        {"deflate bomb", bomb, task, "a", 901},
        {"JSON of the wrong shape", CompressedSerializer::Compress("[1,2,3]"), task, "a", 901},
        {"fields of the wrong type",
         CompressedSerializer::Compress(R"({"taskName":5,"taskId":[],"originalTaskId":{}})"), task,
         "a", 901},
        {"nested id with a separator", withIds("loc_/../../x", "Grids"), task, "a", 901},
        {"nested base task with ..", withIds(loc, ".."), task, "a", 901},
        {"nested base task with a path", withIds(loc, "../../etc"), task, "a", 901},
        {"item id with ..", good, task, "..", 901},
        {"item id with a separator", good, task, "a/../../b", 901},
        {"empty item id", good, task, "", 901},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No count can be -1, so a failure callback that never ran is told apart from one that ran
        // with no alert open.
        int alertsWhenFailed = -1;
        bool prepared = false;
        TaskDownloader::OnDownloadComplete(
            c.bytes, c.type, Item(c.itemId, "Shared"), [&](auto) { prepared = true; },
            [&] { alertsWhenFailed = NativeAlert::OpenCount(); });
        EXPECT_FALSE(prepared);
        EXPECT_EQ(alertsWhenFailed, 1) << "the failed callback runs after the alert is shown";
        // Stops the test here on a mismatch, since the following lines dereference the top alert.
        ASSERT_EQ(NativeAlert::OpenCount(), 1);
        EXPECT_EQ(NativeAlert::Top()->title, "Download failed");
        EXPECT_NE(NativeAlert::Top()->message.find("\"Shared\""), std::string::npos);
        EXPECT_NE(NativeAlert::Top()->message.find("code " + std::to_string(c.code)),
                  std::string::npos)
            << NativeAlert::Top()->message;
        EXPECT_EQ(NativeAlert::Top()->buttons, std::vector<std::string>{"OK"});
        // Closes the alert so that the next case counts from zero again.
        NativeAlert::Press(0);
        // Looks at the whole data path, not just the cache folder, so a file written elsewhere
        // under it through an id such as a/../../b would show up too.
        EXPECT_TRUE(FilesUnder(harness.DataPath()).empty());
        EXPECT_FALSE(GameList::IsOnlineOfficialTaskCached("ooc_" + c.itemId, nullptr));
    }
}

TEST_F(TaskDownloaderTest, PlaceholderStandsForTheTaskItWillBecome) {
    auto item = Item("xyz", "Not yet");
    TaskOnlinePlaceholder placeholder(item);
    // The same id the downloaded task gets, the item id behind ooc_, so one can take the other's
    // place.
    EXPECT_EQ(placeholder.TaskId(), "ooc_xyz");
    EXPECT_EQ(placeholder.TaskName(), "Not yet");
    EXPECT_EQ(placeholder.OnlineId(), "xyz");
    EXPECT_FALSE(placeholder.IsFullAuto());
    EXPECT_EQ(placeholder.RatingCount(), 0);
    std::string shown;
    // The setter is called at once with the current name, not only on a later change.
    placeholder.AddTaskNameSetter([&](const std::string& n) { shown = n; });
    EXPECT_EQ(shown, "Not yet");
    // There are no task bytes to build a controller from, so asking for one throws; callers need
    // the downloaded task first.
    EXPECT_THROW(placeholder.GetTaskController(), std::logic_error);
}

}  // namespace
