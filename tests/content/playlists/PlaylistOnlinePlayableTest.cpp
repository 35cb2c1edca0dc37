// Tests for downloaded playlists, the upload copy, placeholders and the description form.
#include "content/playlists/PlaylistOnlinePlayable.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "content/playlists/PlaylistOnlinePlaceholder.h"
#include "engine/testing/Harness.h"
#include "tests/content/playlists/PlaylistTestWorld.h"

namespace {

using namespace playlist_testing;

// Follows a shared playlist through its forms: the description text on a catalogue item, the
// placeholder read from that text, the copy written for upload, and the cached download with its
// item. Item builds the catalogue entries by hand, so no server is needed. The tests feed what one
// form writes into the reader of the next, which ties the formats together. Placeholders know
// their entries from the description only, whereas a downloaded playlist carries its own.
class PlaylistOnlinePlayableTest : public ::testing::Test {
protected:
    void SetUp() override { ResetWorld(); }
    void TearDown() override { TearDownWorld(); }
    static engine::backend::CatalogItem Item(const std::string& id, const std::string& description) {
        engine::backend::CatalogItem item;
        item.Id = id;
        item.Title["NEUTRAL"] = "Shared " + id;
        item.Description["NEUTRAL"] = description;
        // A fixed time, so the year read back through TimeCreated can be checked.
        item.LastModifiedDate = "2026-03-04T05:06:07Z";
        return item;
    }
    engine::Harness harness;
};

TEST_F(PlaylistOnlinePlayableTest, DescriptionHoldsCountAndEscapedElements) {
    PlaylistDescription d("My text", {GeneralTaskInfo("Bounce", "Bounce!"), GeneralTaskInfo(kOnline, "On")});
    std::string text = d.Serialize();
    auto outer = nlohmann::json::parse(text);
    EXPECT_EQ(outer["description"], "My text");
    ASSERT_TRUE(outer["elements"].is_string()) << "the elements travel as a JSON string";
    // Checks the raw text: inside the string the quotes are escaped, so the count must appear with
    // backslashes before them.
    EXPECT_NE(text.find(R"(\"listCount\":2)"), std::string::npos) << text;
    // The first parse yields elements only as a string; its contents need a second one.
    auto inner = nlohmann::json::parse(outer["elements"].get<std::string>());
    EXPECT_EQ(inner["listCount"], 2);
    ASSERT_EQ(inner["list"].size(), 2u);
    EXPECT_EQ(inner["list"][1]["taskId"], kOnline);
    EXPECT_EQ(inner["list"][1]["taskName"], "On");

    // Uses the text just written as an item's description, so writer and reader are checked
    // against each other.
    PlaylistOnlinePlaceholder placeholder(Item("abc", text));
    EXPECT_FALSE(placeholder.ParseError());
    EXPECT_EQ(placeholder.Description(), "My text");
    EXPECT_EQ(placeholder.RealCount(), 2);
    EXPECT_EQ(placeholder.Count(), 2);
    // A placeholder's id is "lp_" plus the item id, whereas the downloaded playlist gets "op_".
    // Since it is never stored, looking the id up finds nothing.
    EXPECT_EQ(placeholder.PlaylistId(), "lp_abc");
    EXPECT_EQ(PlaylistManager::GetPlaylist(placeholder.PlaylistId()), nullptr);
    EXPECT_EQ(placeholder.Name(), "Shared abc");
    // A placeholder has names and ids but no tasks to play, so asking for one throws; callers must
    // download the playlist first.
    EXPECT_THROW(placeholder.GetTask(0), std::logic_error);
}

TEST_F(PlaylistOnlinePlayableTest, BadDescriptionsMarkPlaceholdersAndEmptyPlayableText) {
    // The cases fail at different depths: text that is no JSON, an outer array in place of an
    // object, elements that do not parse, and elements that parse to an array instead of an
    // object.
    const std::string bad[] = {"", "plain words", R"({"description":"d","elements":"not json"})",
                               R"({"description":"d","elements":"[1]"})", "[]"};
    for (const std::string& text : bad) {
        PlaylistOnlinePlaceholder p(Item("x", text));
        EXPECT_TRUE(p.ParseError()) << text;
        EXPECT_FALSE(p.HasDescription());
        EXPECT_EQ(p.RealCount(), 0);
        EXPECT_EQ(p.Count(), 0);
        // The same text in a downloaded playlist sets no error; it only leaves the description
        // empty.
        PlaylistOnlinePlayable playable;
        playable.UpdateCatalogProfile(Item("x", text));
        EXPECT_EQ(playable.Description(), "") << text;
    }
}

TEST_F(PlaylistOnlinePlayableTest, UploadCopyHasNoItemAndGoesToTemp) {
    PlaylistLocal local("Mine");
    local.UpdatePlaylist("Mine", {GeneralTaskInfo("Bounce", "x"), GeneralTaskInfo("loc_" + std::string(64, 'E'), "old")});
    // Names are looked up afresh when the copy is made. No task has the id of 64 'E's, so its
    // cached "old" gives way to the not-found text.
    auto copy = PlaylistOnlinePlayable::CreatePlaylistForUpload(local);
    ASSERT_EQ(copy->Count(), 2);
    EXPECT_EQ(copy->Elements()[1].cachedTaskName, "###NOT FOUND###") << "the name known at upload";
    // The name holds no id, so a later upload copy saved to the same folder takes the place of
    // this one.
    EXPECT_EQ(copy->FileName(), "playlist.opl");
    copy->SaveAsFile("temp");
    auto bytes = engine::Files::ReadAllBytes(FileManagement::FolderPath("temp") + "/playlist.opl");
    auto back = PlaylistOnlinePlayable::Deserialize(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->BackingCatalogProfileJson(), "");
    EXPECT_EQ(back->Count(), 2);
    // The same bytes go to both readers. Deserialize accepts a playlist without an item, but the
    // cache reader must refuse it, as there is no item id to form its "op_" id from.
    EXPECT_EQ(PlaylistOnlinePlayable::DeserializeCached(bytes), nullptr) << "no item: not a cache";
}

TEST_F(PlaylistOnlinePlayableTest, CachedCopyComesBackWithItsItem) {
    auto playlist = std::make_shared<PlaylistOnlinePlayable>(
        std::vector<GeneralTaskInfo>{GeneralTaskInfo("Bounce", "B"), GeneralTaskInfo(kOnline, "On")});
    // The item gives the playlist its id, so this has to come before it is cached.
    playlist->UpdateCatalogProfile(
        Item("item-9", PlaylistDescription("hello", playlist->GetTaskInfos()).Serialize()));
    EXPECT_EQ(playlist->PlaylistId(), "op_item-9");
    PlaylistManager::CacheDownloadedOnlinePlaylist(playlist);
    auto noItem = std::make_shared<PlaylistOnlinePlayable>(std::vector<GeneralTaskInfo>{});
    PlaylistManager::CacheDownloadedOnlinePlaylist(noItem);  // "op_" alone names no item
    EXPECT_EQ(PlaylistManager::CachedOnlinePlaylists.size(), 1u);

    // From here on only the file written by the caching call can supply the playlist.
    PlaylistManager::Clear();
    PlaylistManager::InitializeList();
    std::shared_ptr<PlaylistOnlinePlayable> back;
    ASSERT_TRUE(PlaylistManager::IsOnlinePlaylistCached("op_item-9", &back));
    EXPECT_EQ(back->Name(), "Shared item-9");
    EXPECT_EQ(back->Description(), "hello");
    EXPECT_EQ(back->TimeCreated().ToCivilUtc().year, 2026);
    // The task itself is not on the device; the name comes from the entry's cached text, which
    // must survive the file.
    EXPECT_EQ(back->GetTaskInfo(1)->TaskName(), "On");
    EXPECT_EQ(PlaylistManager::GetPlaylist("op_item-9"), back);
    // Items are looked up by their bare id, while playlists need the "op_" in front.
    ASSERT_NE(PlaylistManager::GetCachedOnlinePlaylistCatalogItem("item-9"), nullptr);
    EXPECT_EQ(PlaylistManager::GetCachedOnlinePlaylistCatalogItem("other"), nullptr);
}

}  // namespace
