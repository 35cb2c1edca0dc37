// Tests for the playlist editor in the real title scene: taps on picker rows, moving and
// removing rows with their slides, saving (blank names, empty playlists) and cancelling.
#include "content/playlists/PlaylistEditorUI.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "content/playlists/PlaylistEditorTaskOrderElement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/NativeAlert.h"
#include "engine/testing/Harness.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTest.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "game/tasks/TaskTypeManager.h"
#include "menus/title/TitleUI.h"
#include "menus/training/TrainingUI.h"
#include "scenes/title/TitleScene.h"
#include "tests/content/playlists/PlaylistTestWorld.h"
#include "tests/menus/MenuTestAssets.h"

namespace {

using namespace playlist_testing;
using engine::NativeAlert;
using engine::ui::UiTest;

// Runs the editor inside the real title scene, reached by the same buttons a player uses. Some
// steps go through clicks, others call the editor directly where the click itself is not the
// subject.
class PlaylistEditorUITest : public ::testing::Test {
protected:
    void SetUp() override {
        UseMenuTestAssets(harness.TempRoot() + "/assets");
        // The playlist texts beside the menu tables.
        for (const char* table : {"UIText_PlayList", "NativeText"})
            std::filesystem::copy_file(
                std::string(AIM_SOURCE_DIR) + "/assets/l10n/en/" + table + ".json",
                harness.TempRoot() + "/assets/l10n/en/" + table + ".json",
                std::filesystem::copy_options::overwrite_existing);
        // Must follow the copying, so that texts are read from the completed tables and not from
        // ones loaded earlier.
        engine::LocalizationSettings::Reset();
        TrainingUI::ResetStaticsForTests();
        ResetWorld();
        types = TaskTypeManager::LoadFromAssets();
        // The global pointer refers to a member of this fixture, so TearDown clears it before the
        // member is destroyed. It and the properties are set before the scene loads.
        TaskTypeManager::instance = &types;
        Properties::instance = std::make_unique<Properties>(PropertiesFile::LoadDefaults());
        TitleUI::firstCanvas = TitleUI::TitleCanvasState::None;
        RegisterTitleScene();
        engine::SceneManager::LoadSceneImmediate("Title");
        harness.Step();
        ASSERT_TRUE(UiTest::Click("ButtonPlaylist"));
        // The picker's rows are named after these ids. The tests use the first two, so at least
        // two ranked tasks must exist.
        for (const auto& t : GameList::GetRankedTasks()) ranked.push_back(t->TaskId());
    }
    void TearDown() override {
        TaskTypeManager::instance = nullptr;
        TrainingUI::ResetStaticsForTests();
        TearDownWorld();
    }
    PlaylistEditorUI* Editor() { return PlaylistEditorUI::instance.Get(); }
    std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (auto& i : Editor()->PlaylistTasks()) ids.push_back(i.TaskId());
        return ids;
    }
    // The offset is measured in row heights: 0 is at rest, 1 is one row higher and -1 one row
    // lower.
    static float SlideOffset(PlaylistEditorTaskOrderElement* row) { return row->rectContent->AnchorMin().y; }

    engine::Harness harness;
    TaskTypeManager types;
    std::vector<std::string> ranked;
};

TEST_F(PlaylistEditorUITest, TapsSelectThenAddAndRowsMoveAndGoWithASlide) {
    ASSERT_TRUE(UiTest::Click("ButtonNewPlaylist"));
    ASSERT_TRUE(Editor()->IsOpen());
    const std::string row = "Row_" + ranked[0];
    ASSERT_TRUE(UiTest::Click(row));
    EXPECT_TRUE(Ids().empty()) << "no row is preselected: one tap only selects";
    ASSERT_TRUE(UiTest::Click(row));
    ASSERT_TRUE(UiTest::Click(row));
    EXPECT_EQ(Ids(), (std::vector<std::string>{ranked[0], ranked[0]})) << "a third tap adds again";
    // The tap count starts afresh for another row: the first tap selects it and the second adds
    // it, which makes three entries.
    ASSERT_TRUE(UiTest::Click("Row_" + ranked[1]));
    ASSERT_TRUE(UiTest::Click("Row_" + ranked[1]));
    ASSERT_EQ(Ids().size(), 3u);

    // Row 2 of 3 up: rows 1 and 2 swap, each slides from its old place.
    Editor()->MoveTask(1, -1);
    EXPECT_EQ(Ids(), (std::vector<std::string>{ranked[0], ranked[0], ranked[1]}));
    // Now the different task moves: entries 0, 0, 1 become 0, 1, 0.
    Editor()->MoveTask(2, -1);
    EXPECT_EQ(Ids(), (std::vector<std::string>{ranked[0], ranked[1], ranked[0]}));
    auto rows = Editor()->Rows();
    // Anchors count upwards, rows downwards: a row from below starts one row lower.
    EXPECT_FLOAT_EQ(SlideOffset(rows[1]), -1.0f) << "came from the row below";
    EXPECT_FLOAT_EQ(SlideOffset(rows[2]), 1.0f) << "came from the row above";
    // The small extra time carries the slide past its end, so that rounding of the frame times
    // cannot leave it just short.
    harness.StepSeconds(PlaylistEditorTaskOrderElement::TimeMovingAnimation + 0.05f);
    rows = Editor()->Rows();
    for (auto* r : rows) EXPECT_FLOAT_EQ(SlideOffset(r), 0.0f);
    // The shown number counts from one, so the row at index 1 reads "2".
    EXPECT_EQ(rows[1]->textIndex->GetText(), "2");

    // Edges do nothing; removing row 1 slides the other two up.
    Editor()->MoveTask(0, -1);
    Editor()->MoveTask(2, 1);
    EXPECT_EQ(Ids(), (std::vector<std::string>{ranked[0], ranked[1], ranked[0]}));
    // The remaining entries take indices 0 and 1 but came from 1 and 2, so both start one row
    // lower.
    Editor()->DeleteTask(0);
    EXPECT_EQ(Ids(), (std::vector<std::string>{ranked[1], ranked[0]}));
    rows = Editor()->Rows();
    ASSERT_EQ(rows.size(), 2u);
    for (auto* r : rows) EXPECT_FLOAT_EQ(SlideOffset(r), -1.0f) << "each from the row below";
}

TEST_F(PlaylistEditorUITest, SavingNamesStoresAndCancellingLeavesThePlaylistAsItWas) {
    ASSERT_TRUE(UiTest::Click("ButtonNewPlaylist"));
    // Spaces count as blank, both here and when the name is replaced by the default further down.
    Editor()->inputPlaylistName->SetText("   ");
    Editor()->SaveAndClose();
    EXPECT_TRUE(Editor()->IsOpen()) << "an empty playlist is not saved";
    EXPECT_TRUE(PlaylistManager::LocalPlaylists.empty());
    // Calls the editor directly, which adds at once without the tap that selects first.
    Editor()->AddTask(GameList::GetTask(ranked[0]));
    Editor()->AddTask(GameList::GetTask(kCustomA));
    Editor()->SaveAndClose();
    EXPECT_FALSE(Editor()->IsOpen());
    ASSERT_EQ(PlaylistManager::LocalPlaylists.size(), 1u);
    auto saved = PlaylistManager::GetLocalPlaylists().front();
    EXPECT_EQ(saved->Name(), "New playlist") << "a blank name gets the default";
    // Kept to prove later that a cancelled edit did not touch the file, which the in-memory checks
    // could not show.
    const auto bytes = engine::Files::ReadAllBytes(saved->FilePath());

    // Edit, change, cancel with "No" (still open), then "Yes": nothing changed anywhere.
    ASSERT_TRUE(UiTest::Click("ButtonEdit"));
    ASSERT_TRUE(Editor()->IsOpen());
    EXPECT_FALSE(Editor()->IsNewPlaylist());
    EXPECT_EQ(Editor()->inputPlaylistName->GetText(), "New playlist");
    // The editor works on its own list and name field; the saved playlist changes on saving, so
    // cancelling has nothing to undo.
    Editor()->DeleteTask(0);
    Editor()->inputPlaylistName->SetText("Changed");
    Editor()->Cancel();
    ASSERT_EQ(NativeAlert::OpenCount(), 1);
    // Button 1 is "No" and returns to the editor with the edits still in place, so the next Cancel
    // asks again.
    NativeAlert::Press(1);
    EXPECT_TRUE(Editor()->IsOpen());
    Editor()->Cancel();
    NativeAlert::Press(0);
    EXPECT_FALSE(Editor()->IsOpen());
    EXPECT_EQ(saved->Count(), 2);
    EXPECT_EQ(saved->Name(), "New playlist");
    EXPECT_EQ(engine::Files::ReadAllBytes(saved->FilePath()), bytes);

    // Editing and saving keeps the id and file.
    ASSERT_TRUE(UiTest::Click("ButtonEdit"));
    Editor()->inputPlaylistName->SetText("Renamed");
    Editor()->SaveAndClose();
    // Still one playlist, and the old id finds the new name: the edit replaced the entry and did
    // not add a second one.
    ASSERT_EQ(PlaylistManager::LocalPlaylists.size(), 1u);
    EXPECT_EQ(PlaylistManager::GetLocalPlaylist(saved->PlaylistId())->Name(), "Renamed");
}

}  // namespace
