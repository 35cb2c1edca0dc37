// Tests for the local playlist list: icons of the task rows, deleting with confirmation, the
// task container's height, and a long list built over frames with rows far from view off.
#include "content/playlists/PlaylistListControllerLocal.h"

#include <gtest/gtest.h>

#include "content/online/OnlineCacheManager.h"
#include "content/playlists/PlaylistListGeneratorLocal.h"
#include "content/playlists/PlaylistTaskOrderElement.h"
#include "engine/core/GameObject.h"
#include "engine/platform/NativeAlert.h"
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "menus/widgets/SelectorListPlaylist.h"
#include "tests/content/playlists/PlaylistTestWorld.h"

namespace {

using namespace playlist_testing;
using engine::GameObject;
using engine::NativeAlert;
using engine::ui::DefaultControls;
using engine::ui::RectTransform;

// Builds a small window by hand instead of loading the scene: the generator fills the scroll list
// with playlist rows, and the controller shows the tasks of the selected one. Tests first register
// playlists with Add and then call Open, which makes the list from what is registered.
class PlaylistListControllerLocalTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorld();
        OnlineCacheManager::ResetForTests();
        GameObject* canvas = DefaultControls::CreateCanvas("Canvas");
        window = GameObject::Create<RectTransform>("Window", canvas->GetTransform());
        // Stays inactive while it is put together, so the window is first active in Open, when the
        // references and templates are set.
        window->SetActive(false);
        GameObject* scroll = DefaultControls::CreateScrollView(window->GetTransform(), "List", {400, 300});
        generator = window->AddComponent<PlaylistListGeneratorLocal>();
        auto* list = scroll->AddComponent<SelectorListPlaylist>();
        // The path must match the objects the scroll view creates; otherwise the cast gives null
        // and the list has no parent for its rows.
        list->contentParent = dynamic_cast<RectTransform*>(scroll->GetTransform()->Find("Viewport/Content"));
        generator->listPlaylist = list;
        generator->rowTemplate = {"Row", [](engine::Transform* parent) {
                                      GameObject* row = GameObject::Create<RectTransform>("Row", parent);
                                      auto* r = row->GetTransformAs<RectTransform>();
                                      // Stretched across the parent's width and fixed to its top
                                      // edge, with the pivot at the top, so a row's position is
                                      // its distance from the top. The height of 50 is what the
                                      // long-list test counts with.
                                      r->SetAnchors({0, 1}, {1, 1});
                                      r->SetPivot({0.5f, 1});
                                      r->SetSizeDelta({0, 50});
                                      row->AddComponent<engine::ui::Image>();
                                      row->AddComponent<engine::ui::Button>();
                                      row->AddComponent<SelectorButtonPlaylist>();
                                      return row;
                                  }};
        GameObject* tasks = GameObject::Create<RectTransform>("Tasks", window->GetTransform());
        controller = window->AddComponent<PlaylistListControllerLocal>();
        controller->taskOrderContent = tasks->GetTransformAs<RectTransform>();
        // Unlike a prefab, this row has no references filled in, so the builder sets the two icons
        // and the name that the controller's rows use.
        controller->taskRowTemplate = {"TaskRow", [](engine::Transform* parent) {
                                           GameObject* row = GameObject::Create<RectTransform>("TaskRow", parent);
                                           auto* e = row->AddComponent<PlaylistTaskOrderElement>();
                                           auto image = [&](const char* n) {
                                               return DefaultControls::CreateImage(row->GetTransform(), n)
                                                   ->GetComponent<engine::ui::Image>();
                                           };
                                           e->imageCustomized = image("Customized");
                                           e->imageOnline = image("Online");
                                           e->textTaskName = DefaultControls::CreateText(row->GetTransform(), "Name", "")
                                                                 ->GetComponent<engine::ui::Text>();
                                           return row;
                                       }};
        controller->newPlaylistButtonTemplate = {"New", [](engine::Transform* parent) {
                                                     return DefaultControls::CreateButton(parent, "New", "+", {400, 50});
                                                 }};
    }
    void TearDown() override {
        OnlineCacheManager::ResetForTests();
        TearDownWorld();
    }
    // Registers the playlist in memory and writes no file. The "cached " prefix makes it visible
    // when a row falls back on the name stored in the playlist instead of the task's own.
    std::shared_ptr<PlaylistLocal> Add(const std::string& name, std::vector<std::string> ids) {
        auto p = std::make_shared<PlaylistLocal>(name);
        std::vector<GeneralTaskInfo> infos;
        for (auto& id : ids) infos.emplace_back(id, "cached " + id);
        p->UpdatePlaylist(name, infos);
        // Gives each playlist a later creation time than the one before: 1001, 1002 and so on.
        // Playlists made within the same instant would otherwise have no definite order, and the
        // tests rely on the first one added being the first row.
        p->SetTimeCreatedForTests(engine::DateTime(1000 + int64_t(++made), engine::DateTimeKind::Utc));
        PlaylistManager::LocalPlaylists[p->PlaylistId()] = p;
        return p;
    }
    void Open() {
        // Activated before the controller is told, since the list is to be built in an active
        // window.
        window->SetActive(true);
        controller->OnWindowOpened();
    }

    engine::Harness harness;
    GameObject* window = nullptr;
    PlaylistListGeneratorLocal* generator = nullptr;
    PlaylistListControllerLocal* controller = nullptr;
    int made = 0;
};

TEST_F(PlaylistListControllerLocalTest, TaskRowsShowTheIconOfTheirKind) {
    // The first id has a local task and an upload record; the second has the upload record but no
    // task, as after deleting the local copy.
    const std::string uploaded = kCustomB, deletedUploaded = "loc_" + std::string(64, 'E');
    OnlineCacheManager::OnUploadTask(uploaded, "online-b");
    OnlineCacheManager::OnUploadTask(deletedUploaded, "online-e");
    std::vector<std::string> ids{"Bounce", kCustomA, uploaded, kOnline, "loc_" + std::string(64, 'F'),
                                 deletedUploaded};
    // Six more entries bring the list to 12 rows, and 12 times 80 gives the height of 960 checked
    // below.
    for (int i = 0; i < 6; ++i) ids.push_back("Bounce");
    Add("Kinds", ids);
    Open();
    auto rows = controller->TaskRows();
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_FLOAT_EQ(controller->taskOrderContent->SizeDelta().y, 960.0f) << "80 per entry";
    struct Icons {
        bool customised, online;
        const char* name;
    };
    // In the order of the ids: a built-in task has no icon; a custom one has the customised icon;
    // once uploaded it has the online icon instead. An online task that is not present shows its
    // cached name. A missing custom task shows the not-found text, with the icon still decided by
    // whether it was uploaded. A null name is not compared.
    const Icons expected[] = {{false, false, nullptr}, {true, false, "Custom A"}, {false, true, "Custom B"},
                              {false, true, "cached ooc_item-1"}, {true, false, "###NOT FOUND###"},
                              {false, true, "###NOT FOUND###"}};
    // Covers the six different kinds; the rows after them are padding for the height.
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(rows[i]->imageCustomized->GetGameObject()->ActiveSelf(), expected[i].customised) << i;
        EXPECT_EQ(rows[i]->imageOnline->GetGameObject()->ActiveSelf(), expected[i].online) << i;
        if (expected[i].name) EXPECT_EQ(rows[i]->textTaskName->GetText(), expected[i].name) << i;
    }
}

TEST_F(PlaylistListControllerLocalTest, DeletingAsksAndSelectsTheFirstRemainingPlaylist) {
    auto first = Add("First", {"Bounce"});
    auto second = Add("Second", {"Bounce", kCustomA});
    Open();
    EXPECT_EQ(controller->SelectedPlaylist(), first) << "the first row is the default";
    // Moves the selection off the default, so that the later return to the first playlist is a
    // real change.
    controller->ForceSelectPlaylist(second);
    EXPECT_EQ(controller->SelectedPlaylist(), second);

    controller->ButtonDelete();
    ASSERT_EQ(NativeAlert::OpenCount(), 1);
    EXPECT_NE(NativeAlert::Top()->message.find("Second"), std::string::npos);
    NativeAlert::Press(1);  // "No"
    EXPECT_EQ(PlaylistManager::LocalPlaylists.size(), 2u);
    EXPECT_EQ(controller->SelectedPlaylist(), second);

    // Add writes no file, so one is saved here; without it, the check that the file is gone would
    // pass with nothing deleted.
    second->SaveAsFile();
    controller->ButtonDelete();
    NativeAlert::Press(0);  // "Yes"
    // The test's own pointer keeps the playlist object alive, so its id and path can still be read
    // after the deletion.
    EXPECT_EQ(PlaylistManager::GetLocalPlaylist(second->PlaylistId()), nullptr);
    EXPECT_FALSE(engine::Files::Exists(second->FilePath()));
    EXPECT_EQ(controller->SelectedPlaylist(), first) << "the first remaining one";
    // The task rows follow the new selection: one entry from "First" in place of the two from
    // "Second".
    EXPECT_EQ(controller->TaskRows().size(), 1u);
}

TEST_F(PlaylistListControllerLocalTest, ALongListIsBuiltOverFramesWithRowsFarFromViewOff) {
    std::vector<std::shared_ptr<PlaylistLocal>> all;
    for (int i = 0; i < 60; ++i) all.push_back(Add("P" + std::to_string(i), {"Bounce"}));
    Open();
    // Checked before any frame has passed: opening creates just the first batch, so a long list
    // does not hold up the window. The selection is already made at this point.
    EXPECT_EQ(generator->RowCount(), PlaylistListGeneratorLocal::InitialRows);
    EXPECT_EQ(controller->SelectedPlaylist(), all[0]);
    // Four frames are enough to create the remaining rows up to 60.
    harness.StepFrames(4);
    EXPECT_EQ(generator->RowCount(), 60);
    EXPECT_FALSE(generator->RowsPending());
    // A 300-high view of 50-high rows: rows more than a view away are off.
    auto* list = generator->listPlaylist.Get();
    auto rows = list->Elements();
    ASSERT_EQ(rows.size(), 60u);
    EXPECT_TRUE(rows[0]->GetGameObject()->ActiveSelf());
    // Even without gaps, row 59 starts 59 times 50, or 2950, below the top, far more than one
    // 300-high view beyond the visible part. The row object exists but is switched off.
    EXPECT_FALSE(rows[59]->GetGameObject()->ActiveSelf());

    // Rebuilt, then a row asked for at once: every row exists, the row is in view and selected.
    generator->UpdatePlaylistList();
    EXPECT_TRUE(generator->RowsPending());
    // Selecting a row that may not exist yet creates the pending ones at once, without waiting for
    // frames, because the list cannot scroll to a row that is not there.
    controller->ForceSelectPlaylist(all[59]);
    EXPECT_FALSE(generator->RowsPending());
    EXPECT_EQ(controller->SelectedPlaylist(), all[59]);
    SelectorButtonPlaylist* last = generator->GetButtonOfPlaylist(all[59]);
    ASSERT_TRUE(last);
    EXPECT_TRUE(last->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(last->IsSelected());
    // With the last row in view, the first is many views away. A frame is stepped before looking
    // at it, while the selected row was already on without one.
    harness.Step();
    EXPECT_FALSE(list->Elements()[0]->GetGameObject()->ActiveSelf()) << "scrolled far away";
}

}  // namespace
