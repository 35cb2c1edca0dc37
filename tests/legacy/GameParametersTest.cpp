// The legacy descriptors: every mode's table row, the asset pairing legacy task ids with their
// modes, and the lookups old custom tasks and old share codes migrate through.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/testing/Harness.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskControllerBase.h"
#include "game/tasks/TaskDefinitionCollection.h"
#include "legacy/GameModeFactory.h"
#include "legacy/GameParameterTable.h"
#include "legacy/LegacyTaskDefinition.h"
#include "legacy/modes/GridShot.h"
#include "legacy/modes/VerticalBots.h"

namespace {

// Checks that the sources describing a legacy mode agree: the component made by GameModeFactory,
// the row in GameParameterTable and the definitions loaded from the assets. Tests that need no
// catalogue make a harness of their own, while the LegacyCatalogue tests load the whole task list
// first. Parameters are matched by position against the table and by name against the current
// tasks, as old records hold bare values in order. The last tests feed definitions in by hand to
// show what is dropped and what falls back to a default.
const std::string kAssets = std::string(AIM_SOURCE_DIR) + "/assets";

class LegacyCatalogue : public ::testing::Test {
protected:
    void SetUp() override {
        // Both steps write static state: the hooks and the task list belong to the process, not to
        // this fixture. TearDown therefore empties all of it, or a later test would run with this
        // catalogue still in place.
        LegacyTaskDefinition::Install();
        GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets(kAssets));
    }
    void TearDown() override {
        GameList::Clear();
        GameList::GetLegacyTaskParameters = nullptr;
        TaskDefinitionCollection::LoadLegacyTasks = nullptr;
    }
    // As a member it is built before SetUp and destroyed after TearDown, so the engine is there
    // both while the catalogue loads and while it is cleared.
    engine::Harness harness;
};

// Gathers the keys into a set because the callers only ask whether a name is present; order and
// repeats do not matter.
std::set<std::string> DescriptionKeys(const TaskControllerBase& controller) {
    std::set<std::string> keys;
    // The named local keeps the dataset alive for the whole loop below.
    CustomParameterDataset set = controller.GetGameParameters();
    for (const auto& p : set.GetAllParameters()) keys.insert(p->DescriptionKey());
    return keys;
}

}  // namespace

TEST(GameParameters, EveryModeDescribesItselfAsItsTableRow) {
    engine::Harness harness;
    // Equal counts here, together with a row found for each mode name below, mean that no table
    // row is left without a mode as long as the names are distinct.
    ASSERT_EQ(GameModeFactory::ModeNames().size(), 25u);
    ASSERT_EQ(GameParameterTable::Rows().size(), 25u);
    for (std::string_view name : GameModeFactory::ModeNames()) {
        SCOPED_TRACE(std::string(name));
        auto mode = GameModeFactory::Create(name);
        ASSERT_TRUE(mode);
        EXPECT_EQ(mode->ModeName(), name);
        const GameParameterTable::Row* row = GameParameterTable::Find(name);
        ASSERT_TRUE(row);
        GameParameters p = mode->GetGameParameters();
        // The sizes are asserted, not just expected, because the loops below index the descriptor
        // by the row's length and would read past the end of a shorter list.
        ASSERT_EQ(p.FloatNum, int(row->floats.size()));
        ASSERT_EQ(p.VectorNum, int(row->vectors.size()));
        ASSERT_EQ(p.FloatDesc.size(), row->floats.size());
        ASSERT_EQ(p.FloatRange.size(), row->floats.size());
        ASSERT_EQ(p.FloatDefault.size(), row->floats.size());
        ASSERT_EQ(p.VectorDesc.size(), row->vectors.size());
        ASSERT_EQ(p.VectorDefault.size(), row->vectors.size());
        for (size_t i = 0; i < row->floats.size(); ++i) {
            EXPECT_EQ(p.FloatDesc[i], row->floats[i].name);
            EXPECT_EQ(p.FloatRange[i], row->floats[i].range);
        }
        for (size_t i = 0; i < row->vectors.size(); ++i)
            EXPECT_EQ(p.VectorDesc[i], row->vectors[i].name);
    }
}

// The test above compares two sources that could change together; these literals pin a few rows
// down on their own.
TEST(GameParameters, RowsSpotChecked) {
    // A few rows exactly as the old modes declared them: count, names, ranges, order.
    const auto* aim = GameParameterTable::Find("AimBotz");
    ASSERT_TRUE(aim);
    ASSERT_EQ(aim->floats.size(), 2u);
    EXPECT_STREQ(aim->floats[1].name, "Bot Count");
    EXPECT_EQ(aim->floats[1].range, (engine::Vector2{1, 30}));
    EXPECT_STREQ(aim->vectors[0].name, "Spawn Field Depth");
    EXPECT_EQ(aim->vectors[0].range, (engine::Vector2{1, 14}));

    const auto* narrow = GameParameterTable::Find("NarrowStrafe");
    ASSERT_TRUE(narrow);
    ASSERT_EQ(narrow->floats.size(), 10u);
    EXPECT_STREQ(narrow->floats[9].name, "Headshot Multiplier");
    EXPECT_STREQ(narrow->vectors[1].name, "Crouch Length");

    const auto* wall = GameParameterTable::Find("WallBounce");
    ASSERT_TRUE(wall);
    EXPECT_EQ(wall->floats[1].range, (engine::Vector2{1, 600}));
    // An unknown mode gives null, which is why callers test the row before using it.
    EXPECT_EQ(GameParameterTable::Find("NoSuchMode"), nullptr);
}

TEST(GameParameters, DefaultsAreTheFieldsOfTheComponentAskedAndEachCallIsNew) {
    engine::Harness harness;
    // A plain local object will do: GetGameParameters needs no scene and no GameObject around the
    // component.
    VerticalBots mode;
    mode.range = 20;
    mode.hp = 50;
    mode.upper = 7;
    mode.distance = 18;
    GameParameters a = mode.GetGameParameters();
    ASSERT_EQ(a.FloatDefault.size(), 7u);
    // Defaults follow the order of the table row, not the order of assignment: range is entry 0,
    // hp entry 1, upper entry 5 and distance entry 6.
    EXPECT_FLOAT_EQ(a.FloatDefault[0], 20);
    EXPECT_FLOAT_EQ(a.FloatDefault[1], 50);
    EXPECT_FLOAT_EQ(a.FloatDefault[5], 7);   // "Top Platform"
    EXPECT_FLOAT_EQ(a.FloatDefault[6], 18);  // "Target Distance"
    // The descriptor is a snapshot. The one taken while upper was 7 keeps 7, and a fresh call
    // reports 9.
    mode.upper = 9;
    EXPECT_FLOAT_EQ(a.FloatDefault[5], 7);
    EXPECT_FLOAT_EQ(mode.GetGameParameters().FloatDefault[5], 9);
}

TEST(GameParameters, GridShotHasNoVectorValues) {
    engine::Harness harness;
    GridShot grid;
    GameParameters p = grid.GetGameParameters();
    EXPECT_EQ(p.FloatNum, 4);
    EXPECT_EQ(p.VectorNum, 0);
    EXPECT_TRUE(p.VectorDesc.empty());
    EXPECT_TRUE(p.VectorRange.empty());
    EXPECT_TRUE(p.VectorDefault.empty());
}

TEST_F(LegacyCatalogue, EveryLegacyTaskIdIsARankedTaskWhoseParametersBearTheModesNames) {
    const auto& defs = GameList::TaskControllerDatabase().legacyTasks;
    ASSERT_EQ(defs.size(), 25u);
    // Sets drop repeats, so 25 entries from 25 definitions prove that no id and no mode occurs
    // twice.
    std::set<std::string> ids, modes;
    for (const auto& def : defs) {
        SCOPED_TRACE(def->taskId);
        ids.insert(def->taskId);
        ASSERT_TRUE(def->taskTemplate);
        modes.insert(def->taskTemplate->ModeName());
        const TaskControllerBase* controller =
            GameList::GetOfficialTaskControllerReadOnly(def->taskId);
        ASSERT_TRUE(controller) << "no ranked task of that id";
        std::set<std::string> keys = DescriptionKeys(*controller);
        auto p = def->GetGameParameters();
        ASSERT_TRUE(p);
        // The check runs one way: each old name must exist in the current task, but the current
        // task may have parameters that the old mode lacked.
        for (const auto& name : p->FloatDesc) EXPECT_TRUE(keys.count(name)) << name;
        for (const auto& name : p->VectorDesc) EXPECT_TRUE(keys.count(name)) << name;
    }
    EXPECT_EQ(ids.size(), 25u) << "one definition per id";
    EXPECT_EQ(modes.size(), 25u) << "one definition per mode";
}

TEST_F(LegacyCatalogue, LookupsByModeAndByIdAgree) {
    for (std::string_view name : GameModeFactory::ModeNames()) {
        SCOPED_TRACE(std::string(name));
        const LegacyTaskDefinition* def = LegacyTaskDefinition::FindByMode(name);
        ASSERT_TRUE(def);
        // Compares pointers, so both lookups must lead to the same definition object and not to an
        // equal copy.
        EXPECT_EQ(LegacyTaskDefinition::Find(def->taskId), def);
    }
    EXPECT_EQ(LegacyTaskDefinition::FindByMode("Nope"), nullptr);
    EXPECT_EQ(LegacyTaskDefinition::Find("Nope"), nullptr);
}

TEST_F(LegacyCatalogue, GetLegacyTaskParametersAnswersByIdAndNothingForUnknownIds) {
    ASSERT_TRUE(GameList::GetLegacyTaskParameters);
    auto vertical = GameList::GetLegacyTaskParameters("VerticalBots");
    ASSERT_TRUE(vertical);
    // An old VerticalBots record's sixth float migrates as "Top Platform", its seventh as
    // "Target Distance"; the current task's "Middle Platform" has no old value.
    ASSERT_EQ(vertical->FloatNum, 7);
    EXPECT_EQ(vertical->FloatDesc[5], "Top Platform");
    EXPECT_EQ(vertical->FloatDesc[6], "Target Distance");
    EXPECT_EQ(std::count(vertical->FloatDesc.begin(), vertical->FloatDesc.end(), "Middle Platform"),
              0);

    auto grids = GameList::GetLegacyTaskParameters("Grids");
    ASSERT_TRUE(grids);
    // A task without vector values still gives a result with a count of zero, which differs from
    // the empty result for an unknown id below.
    EXPECT_EQ(grids->VectorNum, 0);

    EXPECT_FALSE(GameList::GetLegacyTaskParameters("TargetSwitchLarge"));
    EXPECT_FALSE(GameList::GetLegacyTaskParameters("GridShot"));  // a mode name is no task id
    EXPECT_FALSE(GameList::GetLegacyTaskParameters(""));
}

TEST(LegacyTaskDefinition, BadEntriesAreLeftOutAndBadFilesGiveNone) {
    engine::Harness harness;
    // Of six entries two survive. A stays although its spacing is text, and D stays although its
    // fields are an array. The empty id, the unknown mode, the absent mode and the bare string are
    // each left out.
    auto defs = LegacyTaskDefinition::Parse(R"({"definitions": [
        {"taskId": "A", "mode": "GridShot", "fields": {"width": 5, "spacing": "wide"}},
        {"taskId": "", "mode": "GridShot"},
        {"taskId": "B", "mode": "NoSuchMode"},
        {"taskId": "C"},
        "not an object",
        {"taskId": "D", "mode": "Scatter", "fields": [1, 2]}
    ]})");
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0]->taskId, "A");
    auto* grid = dynamic_cast<const GridShot*>(defs[0]->taskTemplate.Get());
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->width, 5);
    EXPECT_FLOAT_EQ(grid->spacing, GridShot().spacing);  // wrong type keeps the default
    EXPECT_EQ(defs[1]->taskId, "D");

    // No text, cut-off JSON, an array at the top and a number in place of the list all end in an
    // empty result, as does a folder without the asset.
    EXPECT_TRUE(LegacyTaskDefinition::Parse("").empty());
    EXPECT_TRUE(LegacyTaskDefinition::Parse("{").empty());
    EXPECT_TRUE(LegacyTaskDefinition::Parse("[1]").empty());
    EXPECT_TRUE(LegacyTaskDefinition::Parse(R"({"definitions": 3})").empty());
    EXPECT_TRUE(LegacyTaskDefinition::LoadFromAssets(harness.TempRoot()).empty());
}

TEST(LegacyTaskDefinition, SetTaskTemplateTakesTheObjectsModeComponent) {
    engine::Harness harness;
    LegacyTaskDefinition def;
    def.taskId = "Grids";
    // Without a template there is no mode to describe, so the result is empty.
    EXPECT_FALSE(def.GetGameParameters());
    engine::GameObject* object = engine::GameObject::Create("GridTemplate");
    object->SetActive(false);  // a template, not a running mode
    auto* grid = object->AddComponent<GridShot>();
    grid->width = 7;
    def.SetTaskTemplate(object);
    EXPECT_EQ(def.taskTemplate.Get(), grid);
    ASSERT_TRUE(def.GetGameParameters());
    // Width is the first float of GridShot, so the 7 set on the component comes back as entry 0.
    EXPECT_FLOAT_EQ(def.GetGameParameters()->FloatDefault[0], 7);
    // An object without a mode component clears the earlier template instead of leaving it in
    // place.
    def.SetTaskTemplate(engine::GameObject::Create("Empty"));
    EXPECT_FALSE(def.taskTemplate);
    engine::Object::DestroyImmediate(object);
}
