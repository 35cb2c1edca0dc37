// The custom-task editor: from a ranked task's Customize to a saved, listed and played custom
// task whose results are its own; rounding of the rows; copy and edit.
#include "content/customtasks/CustomParameterUI.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "content/customtasks/CustomParameterUIElement.h"
#include "content/customtasks/TaskListControllerCustom.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/widgets/RangeSlider.h"
#include "game/tasks/controllers/TaskScatter.h"
#include "menus/training/TaskListControllerRanked.h"
#include "tests/content/customtasks/CustomTaskRoadFixture.h"

namespace {

using engine::GameObject;
using engine::ui::UiTest;
using CustomParameterUITest = CustomTaskRoadFixture;

template <class T>
T* Row(size_t index) {
    // An index past the end or a row of another type gives null, so the tests can assert on the
    // pointer before using it.
    const auto& rows = CustomParameterUI::instance->ParameterElements();
    return index < rows.size() ? dynamic_cast<T*>(rows[index].Get()) : nullptr;
}

bool EditorShown() {
    CustomParameterUI* editor = CustomParameterUI::instance.Get();
    // A panel that is still fading does not count as shown: alpha must be exactly 1 and the canvas
    // must take clicks.
    return editor && editor->canvas && editor->canvas->Alpha() == 1.0f &&
           editor->canvas->BlocksRaycasts();
}

TEST_F(CustomParameterUITest, CustomizeSaveListPlayAndRestart) {
    ASSERT_NO_FATAL_FAILURE(OpenCustomTab());
    EXPECT_TRUE(UiTest::Find("ButtonOpenImport")) << "the pinned import button";
    EXPECT_TRUE(GameList::GetCustomTasks().empty());

    // Customize on the ranked Scatter task.
    ASSERT_TRUE(UiTest::Click("TabRanked"));
    ASSERT_TRUE(UiTest::Click("GenreFlicking"));
    ASSERT_TRUE(UiTest::Click("Row_Scatter"));
    ASSERT_TRUE(UiTest::Click("ButtonCustomize"));
    harness.Step();
    ASSERT_TRUE(EditorShown());
    // The row indices in these tests follow the order of Scatter's parameters: 0 is the field
    // width, 2 the count, 3 the size range and 4 the height range. Adding or reordering parameters
    // shifts them.
    ASSERT_EQ(CustomParameterUI::instance->ParameterElements().size(), 6u);

    // Float, int and float-range rows, each moved by the player.
    auto* width = Row<CustomParameterFloatUIElement>(0);
    auto* count = Row<CustomParameterIntUIElement>(2);
    auto* size = Row<CustomParameterRangeUIElement>(3);
    ASSERT_TRUE(width && count && size);
    EXPECT_EQ(width->textParameterName->GetText(), "Spawn Field Width");
    // The row rounds to one decimal, so 20.26 shows as 20.3, and the run below must use 20.3 and
    // not the raw slider value.
    width->slider->SetValue(20.26f);
    EXPECT_EQ(width->textValue->GetText(), "20.3");
    count->slider->SetValue(7);
    // The two ends round separately, 1.26 up to 1.3 and 1.84 down to 1.8.
    size->slider->SetValues(1.26f, 1.84f);
    UiTest::Find("InputTaskName")->GetComponent<engine::ui::InputField>()->SetText("Wide scatter");
    UiTest::Find("InputDescription")
        ->GetComponent<engine::ui::InputField>()
        ->SetText("Bigger waves\nfarther out");
    ASSERT_TRUE(UiTest::Click("ButtonSave"));
    harness.Step();
    EXPECT_FALSE(EditorShown());

    // The file, the list and the detail side.
    ASSERT_EQ(GameList::GetCustomTasks().size(), 1u);
    auto task = GameList::GetCustomTasks().front();
    EXPECT_EQ(task->TaskName(), "Wide scatter");
    EXPECT_EQ(task->CustomMetadata->OriginalTaskId(), "Scatter");
    EXPECT_TRUE(std::filesystem::exists(CustomTaskRecords::FilePath(*task->CustomMetadata)));
    auto* custom = GameObject::FindObjectOfType<TaskListControllerCustom>();
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->SelectedTask(), task) << "the new task is shown on the custom tab";
    // List rows are named after the task id, which stays distinct when two tasks share a name.
    EXPECT_EQ(UiTest::TextOf("Row_" + task->TaskId() + "/Name"), "Wide scatter");
    EXPECT_EQ(UiTest::TextOf("CustomWindow/Description/Viewport/Content/Text"),
              "Bigger waves\nfarther out");
    // The task has not been played yet, so its score and accuracy start from zero and nothing is
    // taken over from the ranked Scatter.
    EXPECT_EQ(UiTest::TextOf("CustomWindow/TextScore"), "0");
    EXPECT_EQ(UiTest::TextOf("CustomWindow/TextAccuracy"), "0.00%");

    // The run plays the edited values.
    ASSERT_TRUE(UiTest::Click("CustomWindow/ButtonPlay"));
    // The flag limits the checks to the first call that gets through them. A failed ASSERT in the
    // lambda leaves only the lambda, and a callback that never runs checks nothing; in both cases
    // the flag stays false and the expectation after the run fails.
    bool checked = false;
    PlayRun([&] {
        if (checked) return;
        auto* scatter = dynamic_cast<TaskScatter*>(GameController::instance->Controller());
        ASSERT_TRUE(scatter);
        EXPECT_FLOAT_EQ(scatter->range, 20.3f);
        EXPECT_FLOAT_EQ(scatter->distance, 10.0f) << "an untouched row keeps its value";
        EXPECT_EQ(scatter->scatterCount, 7);
        EXPECT_FLOAT_EQ(scatter->sizeRange.x, 1.3f);
        EXPECT_FLOAT_EQ(scatter->sizeRange.y, 1.8f);
        checked = true;
    });
    EXPECT_TRUE(checked);
    // Results are filed under the task's own id, so a custom run leaves those of its base task
    // untouched.
    const ResultSet* own = ResultManager::GetResultSet(task->TaskId());
    ASSERT_TRUE(own);
    EXPECT_EQ(own->ResultCount(), 1);
    EXPECT_FALSE(ResultManager::GetResultSet("Scatter")) << "the ranked task has no result";
    EXPECT_EQ(Properties::instance->totalCustomPlayed, 1);
    // The run counts once as custom play and not as flicking, although its base task is listed
    // under that genre.
    EXPECT_EQ(std::count(missions.begin(), missions.end(), MissionType::PlayCustom), 1);
    EXPECT_EQ(std::count(missions.begin(), missions.end(), MissionType::PlayFlicking), 0);

    // A restart: the catalogue and the results are read back from the files.
    const std::string id = task->TaskId();
    // The test drops its own pointer and then empties both the catalogue and the results, so
    // whatever is found below must have been read from the files.
    task.reset();
    GameList::Clear();
    ResultManager::ClearForTests();
    GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets());
    ResultManager::LoadData();
    auto back = GameList::GetCustomTask(id);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->TaskName(), "Wide scatter");
    EXPECT_EQ(back->CustomMetadata->Description(), "Bigger waves\nfarther out");
    ASSERT_TRUE(ResultManager::GetResultSet(id));
    EXPECT_EQ(ResultManager::GetResultSet(id)->ResultCount(), 1);
    auto controller = back->GetTaskController();
    auto* scatter = dynamic_cast<TaskScatter*>(controller.get());
    ASSERT_TRUE(scatter);
    // The count of 7 set on the slider has now gone through the file and back into a new
    // controller.
    EXPECT_EQ(scatter->scatterCount, 7);
}

TEST_F(CustomParameterUITest, RowsRoundAsShownAndCopyAndEditLeavesTheSourceAlone) {
    ASSERT_NO_FATAL_FAILURE(OpenCustomTab());
    auto scatter = GameList::GetRankedTask("Scatter");
    CustomParameterUI* editor = CustomParameterUI::instance.Get();
    ASSERT_TRUE(editor);
    std::shared_ptr<TaskOfficialCustom> saved;
    // The callback hands over the saved task. It captures by reference, so saved has to be
    // declared before the editor is opened and must outlive the save.
    editor->Open(scatter, [&](std::shared_ptr<TaskOfficialCustom> t) { saved = std::move(t); });
    // Equal ends: the upper handle sits just above the lower one, and saves as equal.
    auto* vertical = Row<CustomParameterRangeUIElement>(4);
    ASSERT_TRUE(vertical);
    vertical->slider->SetValues(4.04f, 4.04f);
    // SetValue is called by hand for this row but not for the size row below, and both must come
    // out of the save rounded.
    vertical->SetValue();
    auto* size = Row<CustomParameterRangeUIElement>(3);
    size->slider->SetValues(1.26f, 1.26f);
    // A name made only of spaces counts as blank and is replaced on saving.
    editor->inputTaskName->SetText("  ");
    editor->SaveParams();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->TaskName(), "New Task") << "a blank name";
    // The controller is held in a local for as long as the cast pointer to it is in use.
    auto firstController = saved->GetTaskController();
    auto* first = dynamic_cast<TaskScatter*>(firstController.get());
    ASSERT_TRUE(first);
    // Both ends come from 4.04, which rounds to 4.0. The small gap the slider keeps between its
    // handles must not reach the saved range.
    EXPECT_FLOAT_EQ(first->heightRange.x, 4.0f);
    EXPECT_FLOAT_EQ(first->heightRange.y, 4.0f);
    EXPECT_FLOAT_EQ(first->sizeRange.x, 1.3f);
    EXPECT_FLOAT_EQ(first->sizeRange.y, 1.3f);

    // Copy and edit: the stored values, name and description; a new task; the source unchanged.
    auto source = saved;
    // The source goes in as a plain TaskBase, yet the editor has to open on its stored values and
    // name Scatter as the base task, not the custom task itself.
    editor->Open(std::static_pointer_cast<TaskBase>(source),
                 [&](std::shared_ptr<TaskOfficialCustom> t) { saved = std::move(t); });
    EXPECT_EQ(editor->inputTaskName->GetText(), "New Task");
    EXPECT_EQ(editor->BaseTask()->TaskId(), "Scatter");
    auto* height = Row<CustomParameterRangeUIElement>(4);
    // The row is fetched again after the second opening instead of reusing the pointer from the
    // first. Its low end is the stored 4.0, not the 4.04 once set on the slider.
    EXPECT_FLOAT_EQ(height->slider->LowValue(), 4.0f);
    Row<CustomParameterIntUIElement>(2)->slider->SetValue(9);
    editor->inputTaskName->SetText("Copy");
    editor->SaveParams();
    // The second callback overwrites saved, which is why source was kept apart: the two can now be
    // compared as separate tasks.
    ASSERT_NE(saved, source);
    EXPECT_NE(saved->TaskId(), source->TaskId());
    EXPECT_EQ(GameList::GetCustomTasks().size(), 2u);
    auto copyController = saved->GetTaskController();
    auto originalController = source->GetTaskController();
    auto* copy = dynamic_cast<TaskScatter*>(copyController.get());
    auto* original = dynamic_cast<TaskScatter*>(originalController.get());
    ASSERT_TRUE(copy && original);
    EXPECT_EQ(copy->scatterCount, 9);
    // The source still has Scatter's own count of 4, so the 9 went into the copy's parameters
    // only.
    EXPECT_EQ(original->scatterCount, 4);
    EXPECT_EQ(source->TaskName(), "New Task");

    // Opening on a ranked task again keeps the name last shown.
    editor->Open(scatter, nullptr);
    // The ranked task brings no custom name of its own, so "Copy" from the last edit stays in the
    // field.
    EXPECT_EQ(editor->inputTaskName->GetText(), "Copy");
}

TEST(CustomParameterUIElementTest, IntRangeRowAndDecimalPlaces) {
    engine::Harness harness;
    GameObject* go = GameObject::Create("Row");
    auto* row = go->AddComponent<CustomParameterIntRangeUIElement>();
    // The row is built by hand outside the editor, so its slider must be set before Initialize
    // puts the parameter's values on it.
    row->slider = engine::ui::RangeSlider::Create(go->GetTransform(), "Slider")
                      ->GetComponent<engine::ui::RangeSlider>();
    CustomIntRangeParameter parameter("Target Count", {2, 5}, {1, 10});
    // The row keeps working on this parameter through the pointer, so the parameter has to live
    // until the last SetValue.
    row->Initialize(&parameter);
    EXPECT_FLOAT_EQ(row->slider->LowValue(), 2);
    EXPECT_FLOAT_EQ(row->slider->HighValue(), 5);
    // Whole-number rows round to the nearest value: 3.4 becomes 3 and 8.6 becomes 9, where cutting
    // off the decimals would give 8.
    row->slider->SetValues(3.4f, 8.6f);
    row->SetValue();
    EXPECT_EQ(parameter.Value().x, 3);
    EXPECT_EQ(parameter.Value().y, 9);
    // Every float parameter steps by 0.1; a step of 1 or none shows whole numbers.
    for (auto [base, places] :
         std::vector<std::pair<float, int>>{{0.1f, 1}, {1.0f, 0}, {0.0f, 0}, {-1.0f, 0}})
        EXPECT_EQ(CustomParameterUIElement::DecimalPlaces(base), places) << base;
}

}  // namespace
