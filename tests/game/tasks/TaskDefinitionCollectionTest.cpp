// The shipped ranked catalogue: every task in a list tab with a rank type, every rank type and
// every genre tab with enough tasks that each type's level, the overall rank and every mission
// type can be earned.
#include "game/tasks/TaskDefinitionCollection.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/testing/Harness.h"
#include "game/startup/Properties.h"
#include "game/tasks/GameList.h"

namespace {

// Loads the ranked catalogue from the assets into GameList and checks how its tasks spread over
// rank types and genre tabs. The constructor resets the properties before it fills the list, and
// the destructor clears the list, because it is static and would carry its tasks into later tests.
// One test counts the tasks per type and genre, the other looks up chosen ids.
class TaskDefinitionCollectionTest : public ::testing::Test {
protected:
    TaskDefinitionCollectionTest() {
        Properties::ResetForTests();
        GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets());
    }
    ~TaskDefinitionCollectionTest() override { GameList::Clear(); }
    engine::Harness harness;
};

TEST_F(TaskDefinitionCollectionTest, EveryRankTypeAndGenreHoldsAtLeastThreeTasks) {
    std::map<TaskType, int> perType;
    std::map<TaskGenre, int> perGenre;
    for (const auto& task : GameList::GetRankedTasks()) {
        const int type = int(task->RankType()), genre = int(task->Genre());
        // Precision and Bots are taken as the last values of their enums, so a value added after
        // them needs a new bound here.
        EXPECT_TRUE(type >= 0 && type <= int(TaskType::Precision))
            << task->TaskId() << " is ranked with type " << type;
        EXPECT_TRUE(genre >= 0 && genre <= int(TaskGenre::Bots)) << task->TaskId();
        ++perType[task->RankType()];
        ++perGenre[task->Genre()];
    }
    // Indexing the map gives 0 for a type without tasks, so an absent type fails the check and is
    // not passed over.
    for (TaskType t : {TaskType::Flicking, TaskType::Tracking, TaskType::Precision})
        EXPECT_GE(perType[t], 3) << "rank type " << int(t);
    for (TaskGenre g :
         {TaskGenre::Flicking, TaskGenre::Tracking, TaskGenre::Precision, TaskGenre::Bots})
        EXPECT_GE(perGenre[g], 3) << "genre tab " << int(g);
}

TEST_F(TaskDefinitionCollectionTest, ThePrecisionTabHoldsTheSmallTargetTasks) {
    // Genre and rank type are separate: FlickBots sits in the Bots tab but ranks as Flicking.
    const struct {
        const char* id;
        TaskGenre genre;
        TaskType type;
    } cases[] = {
        {"Micro", TaskGenre::Precision, TaskType::Precision},
        {"MicroFlick", TaskGenre::Precision, TaskType::Precision},
        {"Grids", TaskGenre::Precision, TaskType::Precision},
        {"Reflex", TaskGenre::Flicking, TaskType::Flicking},
        {"Strafe360", TaskGenre::Tracking, TaskType::Tracking},
        {"FlickBots", TaskGenre::Bots, TaskType::Flicking},
    };
    for (const auto& c : cases) {
        auto task = GameList::GetRankedTask(c.id);
        ASSERT_TRUE(task) << c.id;
        EXPECT_EQ(task->Genre(), c.genre) << c.id;
        EXPECT_EQ(task->RankType(), c.type) << c.id;
    }
}

}  // namespace
