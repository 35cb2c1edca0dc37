// The import panel: codes in, tasks registered and saved, outcomes in an alert; failures leave
// nothing behind.
#include "content/customtasks/CustomImportUI.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>

#include "content/customtasks/CustomSharePanel.h"
#include "content/customtasks/TaskListControllerCustom.h"
#include "engine/io/Base64.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/ui/InputField.h"
#include "framework/storage/CompressedSerializer.h"
#include "game/tasks/TaskControllerBase.h"
#include "game/tasks/controllers/TaskScatter.h"
#include "menus/widgets/VerticalTabSwitcher.h"
#include "tests/content/customtasks/CustomTaskFixture.h"
#include "tests/content/customtasks/CustomTaskRoadFixture.h"

namespace {

using engine::ui::UiTest;

// A code for Scatter with the given raw float values in its first two (float) parameters.
std::string ScatterCode(float width, float distance) {
    // Starting from the official task's own parameters gives the blob its right layout and length,
    // and the parameters not overwritten below keep their official values.
    CustomParameterDataset set =
        GameList::GetOfficialTaskController("Scatter")->GetGameParameters();
    std::vector<uint8_t> blob = set.SerializeParameters();
    // The raw bytes are replaced after serializing, width in bytes 0 to 3 and distance in bytes 4
    // to 7. No parameter object sees the numbers on the way, so even NaN gets into the code. Both
    // floats must stay first in Scatter's parameter order, or these copies would hit other values.
    std::memcpy(blob.data(), &width, 4);
    std::memcpy(blob.data() + 4, &distance, 4);
    return CustomTaskRecords::SerializeToString(
        *CustomTaskRecords::Create("Shared", "From a friend", "Scatter", blob));
}

using CustomImportTest = CustomTaskFixture;

TEST_F(CustomImportTest, TheSameCodeTwiceGivesTwoTasksWithTheirOwnIds) {
    std::string code = ScatterCode(20, 9);
    auto a = CustomImportUI::ImportCode(code);
    auto b = CustomImportUI::ImportCode(code);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->TaskId(), b->TaskId());
    // The id read from the code itself is not taken over either: an import makes a new one, so
    // bringing in a code cannot collide with a task that already has that id.
    EXPECT_NE(a->TaskId(), CustomTaskRecords::DeserializeFromVersionedString(code)->TaskId());
    EXPECT_EQ(GameList::GetCustomTasks().size(), 2u);
    // Reading the records back shows that the second import wrote its own file and did not replace
    // the first.
    EXPECT_EQ(CustomTaskRecords::LoadAllFromFile().size(), 2u);
    EXPECT_EQ(a->TaskName(), "Shared");
    EXPECT_EQ(a->CustomMetadata->Description(), "From a friend");
}

TEST_F(CustomImportTest, ValuesFromOutsideAreClampedOrKeepTheirDefaults) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float width, distance;
        float wantWidth, wantDistance;  // the Scatter ranges are 1..28 and 2..14
    };
    // A value that is not finite gives the default, 14 for width and 10 for distance, even where
    // it has a sign: -inf becomes 14 and not the lower end 1. A finite value outside its range
    // goes to the nearer end, so 1e30 becomes 28 and -1e30 becomes 2. Values inside, such as 27.5
    // and 13, pass unchanged.
    for (const Case& c : {Case{nan, inf, 14, 10}, Case{1e30f, -1e30f, 28, 2}, Case{-inf, 5, 14, 5},
                          Case{27.5f, 13, 27.5f, 13}}) {
        auto task = CustomImportUI::ImportCode(ScatterCode(c.width, c.distance));
        ASSERT_TRUE(task);
        // The controller is kept in a local because the scatter pointer taken from it below does
        // not own it.
        auto controller = task->GetTaskController();
        auto* scatter = dynamic_cast<TaskScatter*>(controller.get());
        ASSERT_TRUE(scatter);
        EXPECT_FLOAT_EQ(scatter->range, c.wantWidth) << c.width;
        EXPECT_FLOAT_EQ(scatter->distance, c.wantDistance) << c.distance;
        // The stored blob holds the clamped values too.
        auto stored = task->CustomMetadata->ParameterBytes();
        // The width is read from the same first four bytes that ScatterCode overwrote, so a clamp
        // done only when the controller is built would fail here.
        float width = 0;
        std::memcpy(&width, stored.data(), 4);
        EXPECT_FLOAT_EQ(width, c.wantWidth);
    }
}

TEST_F(CustomImportTest, AFailedImportRegistersNothingAndWritesNoFile) {
    // The listing is taken before the first attempt and compared after the last one, so a file
    // left by one of the failures would show up.
    const auto before = AllFiles();
    // This code and the next are well formed and are refused for what they hold: a base task that
    // does not exist, and a name of 201 characters.
    std::string unknownBase = CustomTaskRecords::SerializeToString(
        *CustomTaskRecords::Create("x", "", "NoSuchTask", std::vector<uint8_t>{}));
    std::string longName = CustomTaskRecords::SerializeToString(
        *CustomTaskRecords::Create(std::string(201, 'n'), "", "Scatter", std::vector<uint8_t>{}));
    // The code with a space in front holds values inside both ranges, so the space alone makes it
    // fail. ImportCode is strict here, while the panel test below gets a code through with white
    // space inside and after it.
    for (const std::string& code :
         {std::string(), std::string("   "), std::string("tmdoc_!!"), " " + ScatterCode(1, 2),
          unknownBase, longName, std::string("AAAA")})
        EXPECT_FALSE(CustomImportUI::ImportCode(code)) << code.substr(0, 60);
    EXPECT_TRUE(GameList::GetCustomTasks().empty());
    EXPECT_EQ(AllFiles(), before);
}

TEST_F(CustomImportTest, AFileThatCannotBeWrittenLeavesNoTask) {
    // A file where the folder should be: the record cannot be written.
    std::filesystem::create_directories(engine::AppPaths::PersistentDataPath());
    // The temporary stream closes at the end of this statement, so the file is in place before the
    // import tries to use that path as a folder.
    std::ofstream(Folder()) << "not a folder";
    // Both values are in range and the base task exists, which leaves the write as the reason to
    // fail. The task must then be missing from the list too, or it would be playable now and gone
    // after a restart.
    EXPECT_FALSE(CustomImportUI::ImportCode(ScatterCode(10, 10)));
    EXPECT_TRUE(GameList::GetCustomTasks().empty());
}

using CustomImportPanelTest = CustomTaskRoadFixture;

TEST_F(CustomImportPanelTest, TheImportPanelReportsEachOutcomeAndSelectsTheNewTask) {
    // A fatal assertion inside a helper only leaves the helper, so this wrapper is needed to stop
    // the test as well.
    ASSERT_NO_FATAL_FAILURE(OpenCustomTab());
    auto* custom = engine::GameObject::FindObjectOfType<TaskListControllerCustom>();
    ASSERT_TRUE(custom);
    EXPECT_FALSE(custom->SelectedTask()) << "no custom task: nothing to show";
    // The field is looked up once, before the panel is opened, and the same object is used for
    // each import below.
    auto* field = UiTest::Find("CodeInput")->GetComponent<engine::ui::InputField>();

    // A good code, pasted in pieces over lines.
    ASSERT_TRUE(UiTest::Click("ButtonOpenImport"));
    harness.StepSeconds(0.3f);
    std::string code = ScatterCode(12, 8);
    // The break after 30 characters and the tab and newline at the end stand for a code copied out
    // of a wrapped message. The code must be at least 30 characters long, since substr throws when
    // it starts past the end.
    field->SetText(code.substr(0, 30) + "\n  " + code.substr(30) + "\t\n");
    ASSERT_TRUE(UiTest::Click("CustomImportPanel/Panel/ButtonImport"));
    ASSERT_EQ(engine::NativeAlert::OpenCount(), 1);
    EXPECT_EQ(engine::NativeAlert::Top()->title, "Success");
    EXPECT_EQ(engine::NativeAlert::Top()->message, "\"Shared\" was imported.");
    // Each alert is dismissed before the next import, so that an open count of 1 means exactly one
    // new alert.
    ASSERT_TRUE(engine::NativeAlert::Press(0));
    EXPECT_EQ(field->GetText(), "") << "the field is emptied";
    ASSERT_EQ(GameList::GetCustomTasks().size(), 1u);
    // The selected task is the very object in the catalogue, not a second one read from the same
    // code.
    EXPECT_EQ(custom->SelectedTask(), GameList::GetCustomTasks().front());
    EXPECT_EQ(UiTest::TextOf("CustomWindow/Description/Viewport/Content/Text"), "From a friend");

    // An empty field and a broken code: the failure alert, nothing registered.
    for (const std::string& bad : {std::string(), code.substr(0, code.size() / 2)}) {
        // The panel is opened anew for each bad code. Half of a good code still begins correctly,
        // so it is the missing rest that has to be noticed.
        ASSERT_TRUE(UiTest::Click("ButtonOpenImport"));
        harness.StepSeconds(0.3f);
        field->SetText(bad);
        ASSERT_TRUE(UiTest::Click("CustomImportPanel/Panel/ButtonImport"));
        ASSERT_EQ(engine::NativeAlert::OpenCount(), 1);
        EXPECT_EQ(engine::NativeAlert::Top()->title, "Failed");
        EXPECT_EQ(engine::NativeAlert::Top()->message,
                  "This code could not be imported. Check that it was copied whole.");
        ASSERT_TRUE(engine::NativeAlert::Press(0));
    }
    // The one task left is the good import from above.
    EXPECT_EQ(GameList::GetCustomTasks().size(), 1u);
}

TEST_F(CustomImportPanelTest, DeleteAsksAndShareOnlineShowsTheOnlineTab) {
    for (const char* name : {"first", "second"})
        GameList::AddCustomTask(CustomTaskRecords::Create(name, "", "Scatter", {}));
    // This copy of the list still holds the first task after it is deleted, so its id and file
    // path can be asked for below.
    auto tasks = GameList::GetCustomTasks();
    ASSERT_NO_FATAL_FAILURE(OpenCustomTab());
    auto* custom = engine::GameObject::FindObjectOfType<TaskListControllerCustom>();
    ASSERT_EQ(custom->SelectedTask(), tasks[0]);

    // "No" changes nothing; "Yes" deletes the task and its file and selects the first left.
    ASSERT_TRUE(UiTest::Click("CustomWindow/ButtonDelete"));
    ASSERT_EQ(engine::NativeAlert::OpenCount(), 1);
    // One entry serves this list and the online manage window; its wording is theirs to share.
    EXPECT_EQ(engine::NativeAlert::Top()->message,
              engine::LocalizationSettings::GetLocalizedString("NativeText", "DeleteTaskConfirm",
                                                               std::string("first")));
    // The comparison above would also pass if the localized text left out its argument, so the
    // name is looked for on its own.
    EXPECT_NE(engine::NativeAlert::Top()->message.find("first"), std::string::npos);
    EXPECT_EQ(engine::NativeAlert::Top()->buttons, (std::vector<std::string>{"Yes", "No"}));
    // Press takes the index in the button list checked above: 1 is "No" and 0 is "Yes".
    ASSERT_TRUE(engine::NativeAlert::Press(1));
    EXPECT_EQ(GameList::GetCustomTasks().size(), 2u);
    ASSERT_TRUE(UiTest::Click("CustomWindow/ButtonDelete"));
    ASSERT_TRUE(engine::NativeAlert::Press(0));
    EXPECT_EQ(GameList::GetCustomTasks().size(), 1u);
    EXPECT_FALSE(std::filesystem::exists(CustomTaskRecords::FilePath(*tasks[0]->CustomMetadata)));
    EXPECT_EQ(custom->SelectedTask(), tasks[1]);
    // The row is looked for only after a frame has passed, not straight after the delete.
    harness.Step();
    EXPECT_FALSE(UiTest::Find("Row_" + tasks[0]->TaskId()));

    // Share: open, close and open again quickly ends open; online shows the online tab.
    auto* share = engine::GameObject::FindObjectOfType<CustomSharePanel>();
    ASSERT_TRUE(share);
    ASSERT_TRUE(UiTest::Click("CustomWindow/ButtonShare"));
    // No frame runs between closing and opening, so the wait afterwards would reveal a close that
    // finishes late and hides the reopened panel.
    share->ClosePanel();
    share->OpenPanel(tasks[1]);
    harness.StepSeconds(0.5f);
    EXPECT_EQ(share->CustomTask(), tasks[1]);
    EXPECT_TRUE(UiTest::IsTopMostAtCenter("ButtonShareOnline"));
    ASSERT_TRUE(UiTest::Click("ButtonShareOnline"));
    harness.StepSeconds(0.5f);
    // Going online also lets go of the task the share panel was holding.
    EXPECT_FALSE(share->CustomTask());
    EXPECT_EQ(TrainingUI::instance->tabSwitcher->Index(), TrainingUI::OnlineTabIndex);
}

}  // namespace
