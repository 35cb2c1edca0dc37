// Task rows: the row's text follows the task's name until the row is destroyed.
#include "menus/widgets/SelectorButtonTask.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/RectTransform.h"
#include "game/tasks/TaskControllerBase.h"

namespace {

// A task whose name can change, counting its name listeners.
class RenamableTask : public TaskBase {
public:
    std::string TaskName() const override { return name; }
    std::string TaskId() const override { return "renamable"; }
    bool IsCustomizable() const override { return false; }
    bool IsFullAuto() const override { return false; }
    // No controller is needed, because the task is only named and picked here, not played.
    std::unique_ptr<TaskControllerBase> GetTaskController() const override { return nullptr; }
    void SetStatistics(const TaskScoreManager&) override {}
    int AddTaskNameSetter(TaskNameSetter setter) override {
        // Calls the setter with the current name before storing it, so a new row shows its text
        // without waiting for a rename. Ids start at 1 and are not reused.
        setter(name);
        setters[++nextId] = std::move(setter);
        return nextId;
    }
    // Erasing an unknown id does nothing.
    void RemoveTaskNameSetter(int id) override { setters.erase(id); }
    void Rename(const std::string& newName) {
        name = newName;
        for (auto& [id, setter] : setters) setter(name);
    }
    std::string name = "First";
    std::map<int, TaskNameSetter> setters;
    int nextId = 0;
};

TEST(SelectorButtonTaskTest, TextFollowsTheNameUntilTheRowIsDestroyed) {
    engine::Harness harness;
    auto task = std::make_shared<RenamableTask>();
    engine::GameObject* go = engine::ui::DefaultControls::CreateButton(nullptr, "Row", "");
    // Inactive while the text field is assigned, which is why the child search below includes
    // inactive objects.
    go->SetActive(false);
    auto* row = go->AddComponent<SelectorButtonTask>();
    row->text = go->GetComponentInChildren<engine::ui::Text>(true);
    go->SetActive(true);

    std::shared_ptr<TaskBase> picked;
    row->Initialize(task, 0, [&](const std::shared_ptr<TaskBase>& t) { picked = t; });
    // No rename has happened yet; this text comes from the immediate call made on registration.
    EXPECT_EQ(row->text->GetText(), "First");
    task->Rename("Second");
    EXPECT_EQ(row->text->GetText(), "Second");
    row->Select();
    EXPECT_EQ(picked, task);

    engine::Object::Destroy(go);
    // Destroy takes effect at the end of the frame, so the row removes its listener only during
    // this step.
    harness.Step();
    // The map holds callbacks that write to the row, so one left behind would be called by the
    // rename below.
    EXPECT_TRUE(task->setters.empty());
    task->Rename("Third");  // no listener left to call into a dead row
}

}  // namespace
