// Tests for the playlist model and its files: entries, ids, the store, start-up loading of
// good and bad ".lpl"/".opl" files, and the conversion of old save-record playlists.
#include "content/playlists/PlaylistManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/io/FileNames.h"
#include "engine/testing/Harness.h"
#include "tests/content/playlists/PlaylistTestWorld.h"

namespace {

using namespace playlist_testing;
namespace fs = std::filesystem;

// Exercises local and downloaded playlists through PlaylistManager's static store and the files
// behind it. Each test starts from ResetWorld and ends with TearDownWorld, because the store is
// shared by the whole process. A restart is played by Clear followed by InitializeList, so
// whatever is found afterwards has come back from disk. A log listener collects lines while a test
// runs, and the bad-file test searches them for file names.
const std::string kId1 = "lp_" + std::string(32, '1');
// Both ids have the local form, "lp_" plus 32 characters. kId1 goes into the file that must load
// and kId2 into the one that must be refused, so each result can be looked up by id.
const std::string kId2 = "lp_" + std::string(32, '2');

class PlaylistManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        // The listener is added after the reset, so lines logged while the world is being reset
        // are not collected.
        logListener = engine::Log::AddListener(
            [this](engine::LogType, std::string_view m) { logLines.emplace_back(m); });
    }
    void TearDown() override {
        // The listener captures this and appends to logLines, so it has to be removed before the
        // fixture is destroyed.
        engine::Log::RemoveListener(logListener);
        TearDownWorld();
    }
    // Both arguments are pasted in without escaping. entries must already be JSON text, one or
    // more Entry results joined by commas.
    static std::string LocalJson(const std::string& id, const std::string& entries) {
        return R"({"name":"P","playlistId":")" + id + R"(","list":[)" + entries + "]}";
    }
    // Only the task id goes through dump, which escapes it and adds the quotes; cached is placed
    // between quotes as it stands, so it must need no escaping.
    static std::string Entry(const std::string& taskId, const std::string& cached = "") {
        return R"({"taskName":)" + nlohmann::json(taskId).dump() + R"(,"cachedTaskName":")" +
               cached + R"(","customTaskId":""})";
    }
    // Matches a part of any line collected since SetUp, so it does not matter where in the line a
    // file name stands.
    bool Logged(const std::string& part) const {
        for (auto& l : logLines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    // As a member it exists before SetUp and until after TearDown, so resetting and clearing the
    // world both happen while it lives.
    engine::Harness harness;
    int logListener = 0;
    std::vector<std::string> logLines;
};

TEST_F(PlaylistManagerTest, EntriesNameTheirTasksAndMissingOnesShowNotFound) {
    auto p = std::make_shared<PlaylistLocal>(
        "Mixed", std::vector<PlaylistLocal::PlaylistElement>{
                     PlaylistLocal::PlaylistElement("Bounce"),
                     PlaylistLocal::PlaylistElement(GeneralTaskInfo(kCustomA, "old name")),
                     PlaylistLocal::PlaylistElement(GeneralTaskInfo("loc_" + std::string(64, 'F'), "gone")),
                     PlaylistLocal::PlaylistElement(GeneralTaskInfo(kOnline, "Downloaded one"))});
    ASSERT_EQ(p->Count(), 4);
    EXPECT_EQ(p->GetTaskInfo(0)->TaskName(), GameList::GetTask("Bounce")->TaskName());
    EXPECT_EQ(p->GetTaskInfo(1)->TaskName(), "Custom A") << "the catalogue's name, not the cache";
    EXPECT_EQ(p->GetTaskInfo(2)->TaskName(), "###NOT FOUND###");
    EXPECT_EQ(p->GetTask(2), nullptr);
    // A downloaded entry can have a name and still no task: GetTaskInfo answers from the cached
    // name while GetTask returns null. A found name therefore does not prove that the entry can be
    // played.
    EXPECT_EQ(p->GetTaskInfo(3)->TaskName(), "Downloaded one") << "downloaded: always cached";
    EXPECT_EQ(p->GetTask(3), nullptr);
    // The valid indexes are 0 to 3, so -1 and 4 are the nearest ones outside. Both getters must
    // answer with nothing instead of reading past the list.
    for (int bad : {-1, 4}) {
        EXPECT_EQ(p->GetTask(bad), nullptr);
        EXPECT_FALSE(p->GetTaskInfo(bad).has_value());
    }
    EXPECT_TRUE(engine::IsLocalPlaylistId(p->PlaylistId())) << p->PlaylistId();
    // The file name is built from the id, so the id decides which file a playlist is saved to and
    // later deleted from.
    EXPECT_EQ(p->FileName(), "playlist-" + p->PlaylistId() + ".lpl");
}

TEST_F(PlaylistManagerTest, AddRefusesIdsOutsideLocalFormAndUpdateStores) {
    auto foreign = std::make_shared<PlaylistLocal>("x");
    auto good = std::make_shared<PlaylistLocal>("y");
    // Only the id decides: "op_" and bare ids are no local playlists.
    for (std::string id : {std::string("op_abc"), std::string("abc"), std::string("")}) {
        // The conversion gives the playlist the id passed in. Since an empty id is replaced by
        // "x", the ids tried are "op_abc", "abc" and "x".
        auto p = PlaylistLocal::ConvertFromOldPlaylist(PlaylistLocal("z"), id.empty() ? "x" : id);
        PlaylistManager::AddLocalPlaylist(p);
        EXPECT_EQ(PlaylistManager::GetLocalPlaylist(p->PlaylistId()), nullptr) << id;
    }
    // With no folder at all, none of the refused playlists can have reached the disk, whatever its
    // file name would have been.
    EXPECT_FALSE(fs::exists(PlaylistFolder())) << "nothing saved";
    // Null is accepted and ignored by both calls; the test needs them only to return.
    PlaylistManager::AddLocalPlaylist(nullptr);
    PlaylistManager::UpdateLocalPlaylist(nullptr);

    auto op = PlaylistLocal::ConvertFromOldPlaylist(PlaylistLocal("o"), "op_abc");
    PlaylistManager::UpdateLocalPlaylist(op);
    // Compares pointers, so the store must hand back the very object it was given and not a copy.
    EXPECT_EQ(PlaylistManager::GetLocalPlaylist("op_abc"), op) << "update has no prefix test";

    PlaylistManager::AddLocalPlaylist(good);
    EXPECT_TRUE(fs::exists(good->FilePath()));
    EXPECT_EQ(PlaylistManager::GetPlaylist(good->PlaylistId()), good);
    // substr(3) cuts off "lp_", leaving the characters of a stored id behind an unknown prefix. A
    // lookup that ignored the prefix would find the playlist here.
    EXPECT_EQ(PlaylistManager::GetPlaylist("xx_" + good->PlaylistId().substr(3)), nullptr);
    EXPECT_EQ(PlaylistManager::GetPlaylist("op_unknown"), nullptr);

    // Deleting an unknown id must do nothing; the delete after it has to remove both the stored
    // entry and its file.
    PlaylistManager::DeleteLocalPlaylist("lp_nothing");
    PlaylistManager::DeleteLocalPlaylist(good->PlaylistId());
    EXPECT_EQ(PlaylistManager::GetLocalPlaylist(good->PlaylistId()), nullptr);
    // The local pointer keeps the playlist alive after the store has dropped it, so its path can
    // still be asked for.
    EXPECT_FALSE(fs::exists(good->FilePath()));
}

TEST_F(PlaylistManagerTest, RestartKeepsPlaylistsTheirEntriesAndOrder) {
    auto first = std::make_shared<PlaylistLocal>("First");
    // The entries are set before the playlist is added, so the file written by the add already
    // holds them.
    first->UpdatePlaylist("First", {GeneralTaskInfo("Bounce", "Bounce"), GeneralTaskInfo(kCustomA, "A")});
    PlaylistManager::AddLocalPlaylist(first);
    // File times have the file system's granularity: the second file is made clearly later.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    auto second = std::make_shared<PlaylistLocal>("Second");
    second->UpdatePlaylist("Second", {GeneralTaskInfo(kOnline, "Online")});
    PlaylistManager::AddLocalPlaylist(second);

    // Clear empties the memory but leaves the files, from which InitializeList must rebuild both
    // playlists.
    PlaylistManager::Clear();
    PlaylistManager::InitializeList();
    auto all = PlaylistManager::GetLocalPlaylists();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->Name(), "First");
    EXPECT_EQ(all[1]->Name(), "Second");
    EXPECT_EQ(all[0]->PlaylistId(), first->PlaylistId());
    ASSERT_EQ(all[0]->Count(), 2);
    EXPECT_EQ(all[0]->Elements()[1].TaskId(), kCustomA);
    EXPECT_EQ(all[1]->Elements()[0].CachedTaskName(), "Online");
    // Equal times are accepted here, as the order has already been checked by name.
    EXPECT_LE(all[0]->TimeCreated(), all[1]->TimeCreated());
}

// Bad files beside good ones: each bad one is skipped with a log line (or, when only its
// entries are bad, loads with them shown as not found); nothing is written outside the folders.
TEST_F(PlaylistManagerTest, BadFilesAreSkippedAndGoodOnesLoad) {
    const std::string folder = PlaylistLocal::FolderPlaylistLocal;
    const std::string online = PlaylistOnlinePlayable::FolderOnlinePlaylist;
    std::string thousands;
    // The first entry gets no comma and the other 4999 do, so the list is valid JSON and bad
    // syntax cannot be the reason for refusing it.
    for (int i = 0; i < 5000; ++i) thousands += (i ? "," : "") + Entry("Bounce");
    // 300 brackets that are opened and never closed, so the text is deeply nested and incomplete
    // as well.
    std::string deep(300, '[');
    struct Case {
        const char* what;
        std::string folder, file, bytes;
        // Chooses the writer. Compressed cases get past decompression, so their contents are what
        // is tested; the raw ones must already fail there.
        bool compressed;
        // When false, start-up must log a line with the file's name.
        bool loads;
    };
    const std::string longId(250, 'x');
    // In the last row the JSON is nested three deep: the file holds the item as a string, and the
    // item holds the description as a string. That innermost text, {"elements":5, lacks its
    // closing brace, so file and item are sound and only the description fails to parse.
    const Case cases[] = {
        {"empty", folder, "playlist-e.lpl", "", false, false},
        {"not deflate", folder, "playlist-n.lpl", "hello, not a playlist", false, false},
        {"not JSON", folder, "playlist-j.lpl", "{{{ nope", true, false},
        {"wrong shape", folder, "playlist-w.lpl", "[1,2,3]", true, false},
        {"deep nesting", folder, "playlist-d.lpl", deep, true, false},
        {"id with separator", folder, "playlist-s.lpl", LocalJson("lp_../../x", Entry("Bounce")), true, false},
        {"id not local", folder, "playlist-o.lpl", LocalJson("op_abc", Entry("Bounce")), true, false},
        {"thousands of entries", folder, "playlist-t.lpl", LocalJson(kId2, thousands), true, false},
        {"hostile entries", folder, "playlist-h.lpl",
         LocalJson(kId1, Entry("../../etc/passwd") + "," + Entry("loc_/x") + "," + Entry(longId) +
                             "," + Entry("ooc_../up") + "," + Entry("Bounce")),
         true, true},
        {"opl empty", online, "playlist-e.opl", "", false, false},
        {"opl not JSON", online, "playlist-j.opl", "]]", true, false},
        {"opl no item", online, "playlist-n.opl",
         R"({"playlistElements":[{"taskId":"Bounce","cachedTaskName":"B"}],"backingCatalogProfileJson":""})",
         true, false},
        {"opl item not JSON", online, "playlist-i.opl",
         R"({"playlistElements":[],"backingCatalogProfileJson":"{oops"})", true, false},
        {"opl hostile item id", online, "playlist-h.opl",
         R"({"playlistElements":[],"backingCatalogProfileJson":"{\"Id\":\"../../x\"}"})", true, false},
        {"opl bad nested description", online, "playlist-b.opl",
         R"({"playlistElements":[{"taskId":"Bounce","cachedTaskName":"B"}],)"
         R"("backingCatalogProfileJson":"{\"Id\":\"good-1\",\"Description\":{\"NEUTRAL\":\"{\\\"elements\\\":5\"}}"})",
         true, true},
    };
    for (const Case& c : cases) {
        if (c.compressed)
            WriteCompressed(c.folder, c.file, c.bytes);
        else
            WriteRaw(c.folder, c.file, c.bytes);
    }
    auto good = std::make_shared<PlaylistLocal>("Good");
    good->UpdatePlaylist("Good", {GeneralTaskInfo("Bounce", "Bounce")});
    PlaylistManager::AddLocalPlaylist(good);

    // Compares paths only, sorted because the directory iterator promises no order. New, removed
    // and renamed files show up.
    auto listing = [&] {
        std::vector<std::string> all;
        for (auto& e : fs::recursive_directory_iterator(harness.TempRoot()))
            all.push_back(e.path().string());
        std::sort(all.begin(), all.end());
        return all;
    };
    // Taken after the last save, so a difference can come only from the restart between the two
    // listings.
    auto before = listing();
    PlaylistManager::Clear();
    PlaylistManager::InitializeList();
    EXPECT_EQ(listing(), before) << "loading writes nothing";

    EXPECT_NE(PlaylistManager::GetLocalPlaylist(good->PlaylistId()), nullptr);
    EXPECT_EQ(PlaylistManager::GetLocalPlaylist(kId2), nullptr) << "thousands of entries";
    auto hostile = PlaylistManager::GetLocalPlaylist(kId1);
    ASSERT_NE(hostile, nullptr) << "a sound file with bad entries loads";
    ASSERT_EQ(hostile->Count(), 5);
    // Entries 0 to 2 have no task behind them. Entry 3 has the "ooc_" prefix of downloaded tasks,
    // which show their cached name instead, and entry 4 is the sound "Bounce".
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(hostile->GetTaskInfo(i)->TaskName(), "###NOT FOUND###") << i;
        EXPECT_EQ(hostile->GetTask(i), nullptr);
    }
    EXPECT_NE(hostile->GetTask(4), nullptr);
    // These are the good playlist and the one under kId1.
    EXPECT_EQ(PlaylistManager::LocalPlaylists.size(), 2u);

    // Of the six ".opl" files only the last is kept. Its id is "op_" plus the item's Id, so
    // "good-1" becomes "op_good-1".
    ASSERT_EQ(PlaylistManager::CachedOnlinePlaylists.size(), 1u);
    auto cached = PlaylistManager::CachedOnlinePlaylists.begin()->second;
    EXPECT_EQ(cached->PlaylistId(), "op_good-1");
    EXPECT_EQ(cached->Description(), "") << "bad nested description reads as none";
    EXPECT_EQ(cached->DescriptionObject(), nullptr);
    for (const Case& c : cases)
        if (!c.loads) EXPECT_TRUE(Logged(c.file)) << c.what << " is logged with its file name";
}

TEST_F(PlaylistManagerTest, OldSaveRecordPlaylistsConvertOnceEvenWhenRunAgain) {
    // Shows both old entry forms: "custom" with the real id in customTaskId, and a plain task name
    // with customTaskId empty.
    StoredJson old{R"({"name":"Old","playlistId":"","list":[)"
                   R"({"taskName":"custom","cachedTaskName":"x","customTaskId":")" +
                   std::string(64, 'A') +
                   R"("},{"taskName":"Bounce","cachedTaskName":"y","customTaskId":""}]})"};
    // Valid JSON but no playlist object; it must be passed over without adding anything.
    StoredJson junk{"42"};
    // Two runs with two identical records make four conversions. Two playlists must remain: a
    // repeated run has to find its earlier results, while equal records within one run still count
    // separately.
    for (int run = 0; run < 2; ++run) {
        PlaylistManager::InitializeList();
        GameHooks::Get().convertOldPlaylist(old);
        GameHooks::Get().convertOldPlaylist(old);  // two identical old playlists
        GameHooks::Get().convertOldPlaylist(junk);
    }
    // The count is taken after a reload, so it covers the saved files and not just what the runs
    // left in memory.
    PlaylistManager::Clear();
    PlaylistManager::InitializeList();
    auto all = PlaylistManager::GetLocalPlaylists();
    ASSERT_EQ(all.size(), 2u) << "two old playlists, however often converted";
    for (auto& p : all) {
        EXPECT_TRUE(engine::IsLocalPlaylistId(p->PlaylistId()));
        EXPECT_EQ(p->Name(), "Old");
        ASSERT_EQ(p->Count(), 2);
        EXPECT_EQ(p->Elements()[0].TaskId(), kCustomA) << "\"custom\" becomes loc_ + id";
        EXPECT_EQ(p->Elements()[0].CachedTaskName(), "") << "cached names are not carried over";
        EXPECT_EQ(p->Elements()[1].TaskId(), "Bounce");
    }
}

}  // namespace
