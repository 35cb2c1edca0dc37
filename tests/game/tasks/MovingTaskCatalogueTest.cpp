// The tracking and bot task files: each in its list tab with its rank type, weapon, controller,
// playable defaults and border scores, and the editor-only values set.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/testing/Harness.h"
#include "game/results/ResultManager.h"
#include "game/startup/Properties.h"
#include "game/tasks/GameList.h"
#include "game/tasks/controllers/TaskMultiBots.h"
#include "game/tasks/controllers/TaskStrafe360.h"
#include "game/tasks/controllers/TaskVerticalBots.h"

namespace {

const std::string kAssets = std::string(AIM_SOURCE_DIR) + "/assets";

// Each test gets a new fixture, so the constructor empties whatever an earlier test left in the
// static stores and then fills GameList from the real asset files. The harness member is built
// before that constructor body runs and destroyed after the destructor body, so it exists for both
// the loading and the clearing.
class MovingTaskCatalogueTest : public ::testing::Test {
protected:
    MovingTaskCatalogueTest() {
        Properties::ResetForTests();
        ResultManager::ClearForTests();
        GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets(kAssets));
    }
    ~MovingTaskCatalogueTest() override {
        GameList::Clear();
        ResultManager::ClearForTests();
    }
    engine::Harness harness;
};

TEST_F(MovingTaskCatalogueTest, EveryTrackingAndBotTaskIsRankedInItsTab) {
    struct Case {
        const char* id;
        const char* controller;
        TaskGenre genre;
        TaskType type;
        bool fullAuto;
    };
    // Genre picks the tab and type the ranking, and they part ways for the bot tasks: FlickBots is
    // Bots with Flicking, TrackBots is Bots with Tracking. In these rows full auto goes with the
    // Tracking type.
    const Case cases[] = {
        {"BouncePlus", "TaskBouncePlus", TaskGenre::Tracking, TaskType::Tracking, true},
        {"Strafe360", "TaskStrafe360", TaskGenre::Tracking, TaskType::Tracking, true},
        {"StrafeTrackPlus", "TaskStrafeTrackPlus", TaskGenre::Tracking, TaskType::Tracking, true},
        {"WallBounce", "TaskWallBounce", TaskGenre::Tracking, TaskType::Tracking, true},
        {"TargetSwitch", "TaskTargetSwitch", TaskGenre::Tracking, TaskType::Tracking, true},
        {"TargetSwitchLarge", "TaskTargetSwitchLarge", TaskGenre::Tracking, TaskType::Tracking,
         true},
        {"FlickBots", "TaskFlickBots", TaskGenre::Bots, TaskType::Flicking, false},
        {"MultiBots", "TaskMultiBots", TaskGenre::Bots, TaskType::Flicking, false},
        {"MultiBotsPlus", "TaskMultiBotsPlus", TaskGenre::Bots, TaskType::Flicking, false},
        {"TrackBots", "TaskTrackBots", TaskGenre::Bots, TaskType::Tracking, true},
        {"VerticalBots", "TaskVerticalBots", TaskGenre::Bots, TaskType::Tracking, true},
        {"NarrowStrafe", "TaskNarrowStrafe", TaskGenre::Bots, TaskType::Tracking, true},
        {"TrackBotsPlus", "TaskTrackBotsPlus", TaskGenre::Bots, TaskType::Tracking, true},
    };
    for (const Case& c : cases) {
        auto task = GameList::GetRankedTask(c.id);
        // ASSERT ends the whole test here because the lines below dereference the task; the EXPECT
        // checks let the other rows go on, with the id naming the row that failed.
        ASSERT_TRUE(task) << c.id;
        EXPECT_EQ(task->Genre(), c.genre) << c.id;
        EXPECT_EQ(task->RankType(), c.type) << c.id;
        EXPECT_EQ(task->IsFullAuto(), c.fullAuto) << c.id;
        auto controller = task->GetTaskController();
        ASSERT_NE(controller, nullptr) << c.id;
        EXPECT_STREQ(controller->TypeName(), c.controller);
        // Every default lies inside its parameter's range.
        CustomParameterDataset set = controller->GetGameParameters();
        // A second set is fetched for clamping so that the first keeps the defaults as loaded.
        // Equal serialised forms then mean that clamping moved no value.
        CustomParameterDataset clamped = controller->GetGameParameters();
        clamped.ClampToRanges();
        EXPECT_EQ(set.SerializeParameters(), clamped.SerializeParameters()) << c.id;

        const std::vector<int>* borders = GameList::GetRankBorderScore(c.id);
        ASSERT_NE(borders, nullptr) << c.id;
        EXPECT_EQ(borders->size(), 22u) << c.id;
        EXPECT_TRUE(std::is_sorted(borders->begin(), borders->end())) << c.id;
        // The lower check uses integer division, so a top border of 1001 is tested at 500.
        // Reaching the last border exactly, not passing it, must already give 105.
        EXPECT_GT(GameList::CalculateRankScore(c.id, borders->back() / 2), 0.0f) << c.id;
        EXPECT_EQ(GameList::CalculateRankScore(c.id, borders->back()), 105.0f) << c.id;
    }
}

TEST_F(MovingTaskCatalogueTest, EditorOnlyValuesAreSetInTheTaskFiles) {
    auto strafe = GameList::GetOfficialTaskController("Strafe360");
    // The cast gives null both when the lookup found nothing and when it returned another
    // controller type, so one assertion covers both. It only borrows the object, so `strafe` has
    // to outlive `s`.
    auto* s = dynamic_cast<TaskStrafe360*>(strafe.get());
    ASSERT_NE(s, nullptr);
    EXPECT_GT(s->ySpeed, 0);
    EXPECT_GT(s->yTurnTimeRange.x, 0);
    EXPECT_LT(s->heightRange.x, s->heightRange.y);

    auto multi = GameList::GetOfficialTaskController("MultiBots");
    auto* m = dynamic_cast<TaskMultiBots*>(multi.get());
    ASSERT_NE(m, nullptr);
    EXPECT_GT(m->strafeRange, 0);
    EXPECT_GT(m->strafeLoopTime, 0) << "the sway divides by its loop time";

    auto vertical = GameList::GetOfficialTaskController("VerticalBots");
    auto* v = dynamic_cast<TaskVerticalBots*>(vertical.get());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->platformTemplate, "Platform");
}

}  // namespace
