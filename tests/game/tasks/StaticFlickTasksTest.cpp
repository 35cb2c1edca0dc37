// The seven static-target flicking tasks: parameter lists, spawn rules over many seeded spawns.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>

#include "TaskTestSupport.h"
#include "engine/core/Random.h"
#include "game/tasks/controllers/TaskGrids.h"
#include "game/tasks/controllers/TaskMicro.h"
#include "game/tasks/controllers/TaskMicroFlick.h"
#include "game/tasks/controllers/TaskReflex.h"
#include "game/tasks/controllers/TaskReflex360.h"
#include "game/tasks/controllers/TaskScatter.h"
#include "game/tasks/controllers/TaskSpeedFlick.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Slack for bounds that go through float arithmetic. Neighbouring floats near 10 are about
// 0.000001 apart, so this absorbs rounding without hiding a real overrun. Values expected to pass
// through unchanged, such as a fixed distance, are compared exactly instead.
constexpr float kEps = 1e-4f;

// The spawn tests share one path: set a controller's fields, Start it, shoot live targets so that
// the controller reacts, then check the positions that turned up. Shots are fired with few frame
// steps between them, so spawning has to happen within the kill itself.
class StaticFlickTasksTest : public TaskFixture {
protected:
    // Kills the first live target `count` times (each kill spawns its replacement) and returns
    // the position of every target that was live at some point, in spawn order.
    std::vector<Vector3> KillRepeatedly(int count) {
        std::vector<Vector3> seen;
        std::set<int> recorded;  // instance ids: freed objects' addresses come back
        // A target that outlives several kills is met again on each pass; insert reports true only
        // for a new id, so its position is stored once.
        auto record = [&] {
            for (TargetBase* t : Targets())
                if (recorded.insert(t->GetInstanceID()).second) seen.push_back(PositionOf(t));
        };
        // The targets from Start are recorded before the first kill. With one live target, 400
        // kills therefore return 401 positions, and index 0 is the opening spawn.
        record();
        for (int i = 0; i < count; ++i) {
            auto live = Targets();
            if (live.empty()) break;
            Shoot(live.front());
            record();
            // Steps after the 50th, 100th and each further 50th kill, so destroyed objects do not
            // pile up for the whole run.
            if (i % 50 == 49) harness.Step();  // let the dead go
        }
        return seen;
    }
};

TEST_F(StaticFlickTasksTest, ParameterListsHaveTheirBlobLengthsAndKeyOrder) {
    struct Case {
        std::unique_ptr<TaskControllerBase> task;
        size_t blobLength;
        std::vector<std::string> keys;
    };
    // Filled by push_back because a Case holds a unique_ptr and can only be moved; the elements of
    // an initialiser list are const and would need copying. The lengths fit four per single number
    // and eight per pair: TaskReflex has range and distance, then sizeRange and heightRange, so 4
    // + 4 + 8 + 8 = 24.
    std::vector<Case> cases;
    cases.push_back(
        {std::make_unique<TaskReflex>(),
         24,
         {"Spawn Field Width", "Target Distance", "Target Size", "Vertical Spawn Range"}});
    cases.push_back({std::make_unique<TaskReflex360>(),
                     28,
                     {"Target Count", "Target Size", "Target Distance", "Target Height"}});
    cases.push_back({std::make_unique<TaskSpeedFlick>(),
                     28,
                     {"Spawn Field Width", "Center Target Height", "Target Distance",
                      "Spawn Field Height", "Target Size"}});
    cases.push_back(
        {std::make_unique<TaskMicroFlick>(),
         20,
         {"Second Target Range", "Center Target Height", "Target Distance", "Target Size"}});
    cases.push_back({std::make_unique<TaskMicro>(),
                     24,
                     {"Spawn Field Width", "Target Distance", "Target Size", "Max Number of Target",
                      "Target Height"}});
    cases.push_back({std::make_unique<TaskScatter>(),
                     36,
                     {"Spawn Field Width", "Target Distance", "Scatter Target Count", "Target Size",
                      "Vertical Spawn Range", "Scatter Range"}});
    cases.push_back({std::make_unique<TaskGrids>(),
                     20,
                     {"Target Spawn Width", "Target Spawn Height", "Target Distance",
                      "Target Count", "Space Between Target"}});
    for (const Case& c : cases) ExpectParameterLayout(*c.task, c.blobLength, c.keys);
}

// Every parameter set to the top of its range, loaded, and read back.
TEST_F(StaticFlickTasksTest, LoadCustomParametersWritesEveryParameterBack) {
    std::vector<std::unique_ptr<TaskControllerBase>> tasks;
    tasks.push_back(std::make_unique<TaskReflex>());
    tasks.push_back(std::make_unique<TaskReflex360>());
    tasks.push_back(std::make_unique<TaskSpeedFlick>());
    tasks.push_back(std::make_unique<TaskMicroFlick>());
    tasks.push_back(std::make_unique<TaskMicro>());
    tasks.push_back(std::make_unique<TaskScatter>());
    tasks.push_back(std::make_unique<TaskGrids>());
    for (auto& task : tasks) {
        CustomParameterDataset set = task->GetGameParameters();
        // The pointers lead to the parameters inside `set`, so SetValue changes the set itself.
        // The casts sort out the kind of each parameter; a range parameter holds a pair and takes
        // its whole permitted span, low end to high end.
        for (const auto& p : set.GetAllParameters()) {
            if (auto* f = dynamic_cast<CustomFloatParameter*>(p.get())) f->SetValue(f->Range().y);
            if (auto* i = dynamic_cast<CustomIntParameter*>(p.get())) i->SetValue(i->Range().y);
            if (auto* r = dynamic_cast<CustomRangeParameter*>(p.get()))
                r->SetValue({r->Range().x, r->Range().y});
        }
        // Taken before the load, so a load that altered the set could not alter the expectation
        // with it.
        const auto expected = set.SerializeParameters();
        task->LoadCustomParameters(set);
        CustomParameterDataset again = task->GetGameParameters();
        EXPECT_EQ(again.SerializeParameters(), expected) << task->TypeName();
        // A second set is independent of the first and of the controller.
        CustomParameterDataset third = task->GetGameParameters();
        // Writes -1 into the first parameter, whichever of the two kinds it is. If the sets shared
        // their values with the controller, the read-back below would show the -1.
        if (auto* f = dynamic_cast<CustomFloatParameter*>(third.GetAllParameters()[0].get()))
            f->SetValue(-1);
        if (auto* i = dynamic_cast<CustomIntParameter*>(third.GetAllParameters()[0].get()))
            i->SetValue(-1);
        EXPECT_EQ(task->GetGameParameters().SerializeParameters(), expected) << task->TypeName();
    }
}

TEST_F(StaticFlickTasksTest, ReflexSpawnsOneTargetAtATimeInsideItsField) {
    TaskReflex task;
    // The range is the full width centred on x = 0, so 10 allows x from -5 to 5.
    task.range = 10;
    task.distance = 7;
    task.heightRange = {2, 6};
    Start(task);
    ASSERT_EQ(Targets().size(), 1u);
    auto seen = KillRepeatedly(400);
    EXPECT_EQ(Targets().size(), 1u);
    ASSERT_EQ(seen.size(), 401u);
    float minX = 1e9f, maxX = -1e9f;
    for (Vector3 p : seen) {
        EXPECT_GE(p.x, -5 - kEps);
        EXPECT_LE(p.x, 5 + kEps);
        EXPECT_GE(p.y, 2 - kEps);
        EXPECT_LE(p.y, 6 + kEps);
        EXPECT_EQ(p.z, 7);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
    }
    // The bounds above would also pass if all targets stood in the middle. With x spread evenly
    // over -5 to 5, a tenth of the 401 spawns fall below -4, so missing that strip altogether is
    // practically impossible.
    EXPECT_LT(minX, -4) << "the whole width is used";
    EXPECT_GT(maxX, 4);
    EXPECT_EQ(score.KillCount(), 400);
}

TEST_F(StaticFlickTasksTest, Reflex360SpawnsOnTheFullCircle) {
    TaskReflex360 task;
    task.targetCount = 4;
    task.radiusRange = {5, 9};
    task.heightRange = {1, 4};
    Start(task);
    EXPECT_EQ(Targets().size(), 4u);
    auto seen = KillRepeatedly(400);
    EXPECT_EQ(Targets().size(), 4u);
    std::set<int> quadrants;
    for (Vector3 p : seen) {
        // Distance from the origin on the ground plane; height is left out because it has its own
        // range.
        float r = std::sqrt(p.x * p.x + p.z * p.z);
        EXPECT_GE(r, 5 - kEps);
        EXPECT_LE(r, 9 + kEps);
        EXPECT_GE(p.y, 1 - kEps);
        EXPECT_LE(p.y, 4 + kEps);
        // Numbers the quadrants 0 to 3 by the signs of x and z: x = -3, z = 2 gives 1, and x = -3,
        // z = -2 gives 3. Four distinct numbers mean that all quadrants were used.
        quadrants.insert((p.x >= 0 ? 0 : 1) + (p.z >= 0 ? 0 : 2));
    }
    EXPECT_EQ(quadrants.size(), 4u) << "targets behind the player too";
}

TEST_F(StaticFlickTasksTest, Reflex360WithNoTargetsSpawnsNothing) {
    TaskReflex360 task;
    task.targetCount = 0;
    Start(task);
    EXPECT_TRUE(Targets().empty());
}

TEST_F(StaticFlickTasksTest, SpeedFlickAlternatesCentreAndField) {
    TaskSpeedFlick task;
    task.width = 12;
    // This is the y of the centre target, not the height of the field, which heightRange sets
    // below.
    task.height = 3;
    task.distance = 9;
    task.heightRange = {2, 5};
    Start(task);
    auto seen = KillRepeatedly(200);
    for (size_t i = 0; i < seen.size(); ++i) {
        Vector3 p = seen[i];
        EXPECT_EQ(p.z, 9);
        // Only one target is live at a time, so spawn order is kill order: even entries, starting
        // with the opening spawn, stand at the centre and odd ones in the field, where a width of
        // 12 allows x up to 6 either way.
        if (i % 2 == 0) {
            EXPECT_EQ(p, (Vector3{0, 3, 9})) << i;
        } else {
            EXPECT_LE(std::fabs(p.x), 6 + kEps) << i;
            EXPECT_GE(p.y, 2 - kEps);
            EXPECT_LE(p.y, 5 + kEps);
        }
    }
}

TEST_F(StaticFlickTasksTest, MicroFlickAlternatesCentreAndDisc) {
    TaskMicroFlick task;
    task.range = 2;
    task.height = 3;
    task.distance = 6;
    Start(task);
    auto seen = KillRepeatedly(200);
    for (size_t i = 0; i < seen.size(); ++i) {
        // Measured from the centre target at (0, height, distance). As z must stay exactly 6, a
        // length of at most 2 describes a disc facing the player, not a ball.
        Vector3 offset = seen[i] - Vector3{0, 3, 6};
        if (i % 2 == 0)
            EXPECT_LT(offset.Magnitude(), kEps) << i;
        else
            EXPECT_LE(offset.Magnitude(), 2 + kEps) << i;
        EXPECT_EQ(seen[i].z, 6);
    }
}

TEST_F(StaticFlickTasksTest, MicroKeepsTargetsApartWhereThereIsRoom) {
    TaskMicro task;
    task.width = 28;
    task.heightRange = {2, 15};
    task.size = 0.3f;
    task.targetCount = 5;
    Start(task);
    ASSERT_EQ(Targets().size(), 5u);
    for (int round = 0; round < 100; ++round) {
        Shoot(Targets().front());
        auto live = Targets();
        ASSERT_EQ(live.size(), 5u);
        // Starting b after a compares each pair once, ten pairs for five targets. Centres must be
        // farther apart than the target size.
        for (size_t a = 0; a < live.size(); ++a)
            for (size_t b = a + 1; b < live.size(); ++b)
                EXPECT_GT(Vector3::Distance(PositionOf(live[a]), PositionOf(live[b])), 0.3f);
        if (round % 20 == 19) harness.Step();
    }
    for (TargetBase* t : Targets()) {
        // The size is the target's base scale.
        EXPECT_NEAR(t->localObjectParent->LocalScale().x, 0.3f, kEps);
    }
}

TEST_F(StaticFlickTasksTest, MicroStillSpawnsEveryTargetInAFieldTooSmall) {
    // No two points of this field are more than 1 apart, less than the size of 2, so the spacing
    // rule cannot be met. The controller has to stop searching and place the target anyway;
    // otherwise Start would hang or come up short of twelve.
    TaskMicro task;
    task.width = 1;
    task.heightRange = {2, 2};
    task.size = 2;
    task.targetCount = 12;
    Start(task);
    EXPECT_EQ(Targets().size(), 12u);
    for (int i = 0; i < 30; ++i) Shoot(Targets().front());
    EXPECT_EQ(Targets().size(), 12u);
    for (TargetBase* t : Targets()) {
        Vector3 p = PositionOf(t);
        EXPECT_LE(std::fabs(p.x), 0.5f + kEps);
        EXPECT_EQ(p.y, 2);
    }
}

TEST_F(StaticFlickTasksTest, ScatterKeepsAWaveUntilItIsGone) {
    TaskScatter task;
    task.range = 14;
    task.scatterCount = 4;
    task.scatterRange = {2, 3};
    task.heightRange = {2, 8};
    Start(task);
    // One cycle is an anchor, its wave of four, then a new anchor. The assertion at the top of the
    // next cycle is what proves that clearing the wave brought a single anchor back.
    for (int cycle = 0; cycle < 30; ++cycle) {
        auto anchor = Targets();
        ASSERT_EQ(anchor.size(), 1u) << "an anchor stands alone, cycle " << cycle;
        // Read before the shot, as the anchor is destroyed by it.
        Vector3 anchorPos = PositionOf(anchor[0]);
        Shoot(anchor[0]);
        auto wave = Targets();
        ASSERT_EQ(wave.size(), 4u) << "the wave comes at once";
        for (TargetBase* t : wave) {
            Vector3 p = PositionOf(t);
            EXPECT_LE(std::fabs(p.x), 7 + kEps);
            EXPECT_GE(p.y, 2 - kEps);
            EXPECT_LE(p.y, 8 + kEps);
            // Clamping to the field only ever pulls a target towards the anchor.
            EXPECT_LE(Vector3::Distance(p, anchorPos), 3 + kEps);
        }
        for (size_t k = 0; k + 1 < wave.size(); ++k) {
            // Stops one short of the end so that the last kill can be handled apart. After k = 0,
            // 1 and 2 there must be 3, 2 and 1 targets left.
            Shoot(wave[k]);
            EXPECT_EQ(Targets().size(), wave.size() - k - 1) << "no spawn while the wave stands";
        }
        Shoot(wave.back());
        harness.Step();
    }
}

TEST_F(StaticFlickTasksTest, GridsColumnsForWidthsOneAndTwo) {
    struct Case {
        int width;
        std::set<float> columns;
    };
    // Columns are centred on x = 0 and 3 apart: width 2 gives -1.5 and 1.5, width 3 gives -3, 0
    // and 3. These are exact floats, so looking them up in a set works without slack.
    const Case cases[] = {{1, {0.0f}}, {2, {-1.5f, 1.5f}}, {3, {-3.0f, 0.0f, 3.0f}}};
    for (const Case& c : cases) {
        TaskGrids task;
        task.width = c.width;
        task.height = 2;
        task.spacing = 3;
        task.baseHeight = 1;
        task.distance = 8;
        task.count = 1;
        Start(task);
        std::map<std::pair<float, float>, int> uses;
        // Three full passes over the grid, less the target that Start already spawned. For width 2
        // that is 2 * 2 * 3 - 1 = 11 kills and 12 positions, each of the four points used three
        // times.
        auto seen = KillRepeatedly(c.width * 2 * 3 - 1);
        ASSERT_EQ(seen.size(), size_t(c.width * 2 * 3));
        for (size_t i = 0; i < seen.size(); ++i) {
            Vector3 p = seen[i];
            EXPECT_TRUE(c.columns.count(p.x)) << "width " << c.width << " x " << p.x;
            // Rows start at baseHeight and go up by the spacing: 1, then 1 + 3 = 4.
            EXPECT_TRUE(p.y == 1 || p.y == 4) << p.y;
            EXPECT_EQ(p.z, 8);
            // Points repeat exactly every width x height spawns.
            if (i >= size_t(c.width * 2)) EXPECT_EQ(p, seen[i - size_t(c.width * 2)]);
            ++uses[{p.x, p.y}];
        }
        EXPECT_EQ(uses.size(), size_t(c.width * 2)) << "every point is used";
        // The next width starts a new controller in the same test, and a target left over from
        // this one would be counted among its spawns.
        ClearTargets();
    }
}

TEST_F(StaticFlickTasksTest, GridsWithMoreTargetsThanPointsStacksThem) {
    TaskGrids task;
    task.width = 1;
    task.height = 1;
    task.count = 3;
    Start(task);
    // The grid has a single point, so the first and third targets must share it; running out of
    // points may not cut the count.
    auto live = Targets();
    ASSERT_EQ(live.size(), 3u);
    EXPECT_EQ(PositionOf(live[0]), PositionOf(live[2]));
}

TEST_F(StaticFlickTasksTest, FlickTargetsCarryTheirSizeAndScoreBehaviours) {
    TaskReflex task;
    // Equal ends leave the random size only one possible value, which the scale check below relies
    // on.
    task.sizeRange = {0.5f, 0.5f};
    Start(task);
    harness.Step();
    TargetBase* t = Targets().front();
    EXPECT_NEAR(t->localObjectParent->LocalScale().x, 0.5f, kEps);
    EXPECT_EQ(t->Parameters().ScoreOnHit, 2000) << "full value in the first frame";
    EXPECT_EQ(t->Parameters().Hp, 1);
    // No frame passes between reading ScoreOnHit and this shot, so the full 2000 is awarded. With
    // Hp at 1 the one hit is also the kill.
    Shoot(t);
    EXPECT_EQ(score.Score(), 2000);
    EXPECT_EQ(score.HitCount(), 1);
    EXPECT_EQ(score.KillCount(), 1);
}

}  // namespace
