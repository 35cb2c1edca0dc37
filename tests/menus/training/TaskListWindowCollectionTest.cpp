// Task-list windows: which window is shown and opened, and look-ups by controller.
#include "menus/training/TaskListWindowCollection.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/Harness.h"
#include "menus/training/TaskListControllerBase.h"
#include "menus/training/TaskListGeneratorBase.h"

namespace {

// Drives a collection of three windows, each one a game object that carries a controller and a
// generator. The controller counts how often it is opened and the generator does nothing, so a
// test reads the outcome from those counts and from the objects' active flags. Both stubs also
// expose their base class's look-up of the other half.
class CountingController : public TaskListControllerBase {
public:
    void OnWindowOpened() override { ++opened; }
    void OnTaskSelected(std::shared_ptr<TaskBase>) override {}
    void ForceSelectTask(std::shared_ptr<TaskBase>) override {}
    TaskListGeneratorBase* PairedGenerator() { return Generator(); }
    int opened = 0;
};

// Has no buttons and returns null for them, since the collection is tested here without any task
// list.
class EmptyGenerator : public TaskListGeneratorBase {
public:
    void UpdateTaskList() override {}
    SelectorButtonTask* GetButtonOfTask(const std::shared_ptr<TaskBase>&) override {
        return nullptr;
    }
    SelectorButtonTask* GetDefaultTaskButton() override { return nullptr; }
    void SelectButtonOfTask(const std::shared_ptr<TaskBase>&) override {}
    TaskListControllerBase* PairedController() { return Controller(); }
};

class TaskListWindowCollectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < 3; ++i) {
            // Both halves go on the same object, which is what lets them find each other and lets
            // one active flag stand for the window.
            auto* go = engine::GameObject::Create("Window" + std::to_string(i));
            controllers.push_back(go->AddComponent<CountingController>());
            generators.push_back(go->AddComponent<EmptyGenerator>());
            windows.AddWindow(controllers.back(), generators.back());
        }
    }
    // Reads each object's own flag, in the order in which the windows were added.
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (auto* g : generators) out.push_back(g->GetGameObject()->ActiveSelf());
        return out;
    }
    std::vector<int> Opened() const {
        std::vector<int> out;
        for (auto* c : controllers) out.push_back(c->opened);
        return out;
    }

    engine::Harness harness;
    TaskListWindowCollection windows;
    std::vector<CountingController*> controllers;
    std::vector<EmptyGenerator*> generators;
};

TEST_F(TaskListWindowCollectionTest, ShowsOneWindowAndOpensOnlyIt) {
    windows.SetVisible(1);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(Opened(), (std::vector<int>{0, 1, 0}));
    windows.SetVisible(1);
    EXPECT_EQ(Opened(), (std::vector<int>{0, 2, 0})) << "every showing opens the window again";
}

TEST_F(TaskListWindowCollectionTest, IndexOutOfRangeHidesEveryWindowAndOpensNone) {
    // One below the range, one just past the last index of 2, and one far beyond.
    for (int index : {-1, 3, 100}) {
        // Window 0 is shown first in each round so that there is something to hide. Those three
        // showings are the 3 in the final count.
        windows.SetVisible(0);
        windows.SetVisible(index);
        EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false})) << index;
        EXPECT_EQ(windows.GetController(index), nullptr);
    }
    EXPECT_EQ(Opened(), (std::vector<int>{3, 0, 0}));
}

TEST_F(TaskListWindowCollectionTest, GetIndexFindsTheFirstSetOfAController) {
    EXPECT_EQ(windows.GetIndex(controllers[2]), 2);
    // A real controller that was never added, so it must give -1 just as null does.
    auto* stranger = engine::GameObject::Create("Other")->AddComponent<CountingController>();
    EXPECT_EQ(windows.GetIndex(stranger), -1);
    EXPECT_EQ(windows.GetIndex(nullptr), -1);
    // The same controller is added again at index 3 with another generator. The look-up still
    // returns 0, the first match, and the count of 4 shows that duplicates are kept.
    windows.AddWindow(controllers[0], generators[1]);
    EXPECT_EQ(windows.GetIndex(controllers[0]), 0);
    EXPECT_EQ(windows.Count(), 4);
}

TEST_F(TaskListWindowCollectionTest, HalvesFindEachOtherOnTheirObject) {
    EXPECT_EQ(controllers[1]->PairedGenerator(), generators[1]);
    EXPECT_EQ(generators[2]->PairedController(), controllers[2]);
}

}  // namespace
