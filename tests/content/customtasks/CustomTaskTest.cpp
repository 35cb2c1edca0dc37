// Old custom tasks: the binary share code, its bounds, the conversion to current records and the
// save-record step that moves old tasks out.
#include "content/customtasks/CustomTask.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <limits>

#include "content/customtasks/CustomImportUI.h"
#include "content/customtasks/OldCustomTaskMigration.h"
#include "engine/io/Base64.h"
#include "game/startup/Properties.h"
#include "game/startup/PropertiesFile.h"
#include "game/startup/PropertiesVersionManager.h"
#include "game/tasks/controllers/TaskScatter.h"
#include "game/tasks/controllers/TaskVerticalBots.h"
#include "legacy/GameParameters.h"
#include "legacy/LegacyTaskDefinition.h"
#include "tests/content/customtasks/CustomTaskFixture.h"

namespace {

using Records = CustomTaskRecords;

// Checks old custom tasks from end to end: reading the binary share code, converting its values to
// a current record, and moving stored old tasks out of the save record. The tests build a
// CustomTask with Old or raw bytes with Bytes, pass it through import or conversion, and look at
// the controller that the resulting record produces. The base fixture supplies the temporary
// profile, ranked tasks and result store, which the conversion tests compare against.
class CustomTaskTest : public CustomTaskFixture {
protected:
    void SetUp() override {
        LegacyTaskDefinition::Install();
        CustomTaskFixture::SetUp();
        // The base SetUp begins by resetting GameHooks, so a hook installed before it would be
        // lost; the migration is therefore installed after it.
        OldCustomTaskMigration::Install();
    }
};

// The values are positional: what each float or vector means depends on the mode's descriptor
// names. The id and results keep their defaults, and the empty-id tests rely on that.
CustomTask Old(std::string mode, std::vector<float> floats, std::vector<engine::Vector2> vectors) {
    CustomTask t;
    t.gameName = std::move(mode);
    t.taskName = "Old task";
    t.varFloat = std::move(floats);
    t.varVector = std::move(vectors);
    return t;
}

// Goes through a full TaskOfficialCustom, so the values checked are those the record's parameters
// give a controller. A wrong type is recorded with EXPECT_, since ASSERT_ cannot be used in a
// function that returns a value; callers cast the result again to reach the fields.
template <class T>
std::unique_ptr<TaskControllerBase> ControllerOf(const Records::RecordPtr& record) {
    auto task = std::make_shared<TaskOfficialCustom>(record);
    auto controller = task->GetTaskController();
    EXPECT_TRUE(dynamic_cast<T*>(controller.get()));
    return controller;
}

// Little-endian bytes for hand-made codes.
struct Bytes {
    std::string b;
    Bytes& Raw(std::initializer_list<int> v) {
        for (int x : v) b += char(x);
        return *this;
    }
    // Writes the length as one byte, which is a complete prefix only up to 127 bytes. Longer or
    // malformed prefixes have to be made with Raw.
    Bytes& Str(const std::string& s) {
        b += char(s.size());
        b += s;
        return *this;
    }
    // Copies the host's own byte order, so the result is little-endian only on a little-endian
    // machine.
    Bytes& I32(int32_t v) {
        char c[4];
        std::memcpy(c, &v, 4);
        b.append(c, 4);
        return *this;
    }
    Bytes& F32(float v) {
        int32_t i;
        std::memcpy(&i, &v, 4);
        return I32(i);
    }
    std::string Code() const { return engine::Base64::Encode(b); }
};

TEST_F(CustomTaskTest, OldCodeRoundTrip) {
    CustomTask t = Old("Scatter", {20, 9.5f, 3}, {{5, 15}, {3, 7}});
    t.taskName = "Mein «Ziel» \"x\"";
    std::string code = t.ToShareableString();
    std::string why;
    // The line break and space after the tenth character check that white space inside an old code
    // is skipped.
    auto back = CustomTask::ImportFromCode(code.substr(0, 10) + "\n " + code.substr(10), &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->gameName, "Scatter");
    EXPECT_EQ(back->taskName, t.taskName);
    EXPECT_EQ(back->varFloat, t.varFloat);
    ASSERT_EQ(back->varVector.size(), 2u);
    EXPECT_EQ(back->varVector[1].y, 7);
    // The code carries mode, name, floats and vectors but no id, so an imported task starts
    // without one.
    EXPECT_TRUE(back->taskId.empty());
    // Bytes after the last vector are ignored.
    EXPECT_TRUE(CustomTask::ImportFromCode(
        Bytes().Str("Reflex").Str("n").I32(0).I32(0).Raw({1, 2, 3}).Code()));
}

TEST_F(CustomTaskTest, OldCodesWithBadCountsOrLengthsGiveNothing) {
    struct Case {
        const char* what;
        std::string code;
    };
    // Each case breaks one field in the order string, string, float count, floats, vector count,
    // vectors. The huge counts also catch 32-bit size sums: 0x10000000 vectors of 8 bytes are
    // 0x80000000 bytes, one more than the largest int32_t. String lengths hold 7 bits per byte: ff
    // ff ff ff 0f sets all 32 bits, which is -1, while a last byte of 1f needs a 33rd bit. The
    // six-byte prefix would mean 1, but its fifth byte still asks for another. Prefix 0x40
    // promises 64 bytes where two follow.
    std::vector<Case> cases = {
        {"not Base64", "%%%%"},
        {"negative float count", Bytes().Str("Reflex").Str("n").I32(-1).Code()},
        {"huge float count", Bytes().Str("Reflex").Str("n").I32(0x7fffffff).F32(1).Code()},
        {"float count past the data", Bytes().Str("Reflex").Str("n").I32(3).F32(1).F32(2).Code()},
        {"negative vector count", Bytes().Str("Reflex").Str("n").I32(0).I32(-5).Code()},
        {"huge vector count", Bytes().Str("Reflex").Str("n").I32(0).I32(0x10000000).Code()},
        {"length prefix of six bytes",
         Bytes().Raw({0x81, 0x80, 0x80, 0x80, 0x80, 0x00}).Str("n").I32(0).I32(0).Code()},
        {"length prefix that overflows",
         Bytes().Raw({0xff, 0xff, 0xff, 0xff, 0x1f}).Str("n").I32(0).I32(0).Code()},
        {"negative string length", Bytes().Raw({0xff, 0xff, 0xff, 0xff, 0x0f}).Code()},
        {"string past the data", Bytes().Raw({0x40}).Raw({'a', 'b'}).Code()},
        {"no vector count", Bytes().Str("Reflex").Str("n").I32(0).Code()},
    };
    std::string good = Old("Scatter", {1, 2}, {{1, 2}}).ToShareableString();
    auto bytes = engine::Base64::Decode(good);
    // Cuts the valid code at every length from 0 to one byte short. It is 41 bytes: 8 for the
    // mode, 9 for the name, 12 for the count and two floats, 12 for the count and one vector.
    for (size_t n = 0; n < bytes.size(); ++n)
        cases.push_back({"truncated", engine::Base64::Encode(std::span(bytes.data(), n))});
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(CustomTask::ImportFromCode(c.code, &why)) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
        // The current reader also takes old codes, so it must refuse the same input.
        EXPECT_FALSE(Records::DeserializeFromVersionedString(c.code)) << c.what;
    }
}

TEST_F(CustomTaskTest, ScatterValuesConvertByTheirDescriptorNames) {
    // Scatter's floats: width, distance, scatter count; vectors: size, vertical range, scatter
    // range. The current size range divides the old one by 10.
    CustomTask t = Old("Scatter", {20, 9, 2.5f}, {{5, 15}, {3, 7}, {2, 4}});
    auto record = Records::ConvertFromOldDefinition(t);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->OriginalTaskId(), "Scatter");
    EXPECT_EQ(record->TaskName(), "Old task");
    // The old format has no description, so the ranked task's display name takes its place.
    EXPECT_EQ(record->Description(), GameList::GetRankedTask("Scatter")->TaskName());
    auto c = ControllerOf<TaskScatter>(record);
    // Only borrows the object that c owns, so c has to stay in scope while s is used.
    auto* s = dynamic_cast<TaskScatter*>(c.get());
    EXPECT_FLOAT_EQ(s->range, 20);
    EXPECT_FLOAT_EQ(s->distance, 9);
    EXPECT_EQ(s->scatterCount, 2) << "2.5 rounds to the even 2";
    // The old size 5 to 15 becomes 0.5 to 1.5.
    EXPECT_FLOAT_EQ(s->sizeRange.x, 0.5f);
    EXPECT_FLOAT_EQ(s->sizeRange.y, 1.5f);
    EXPECT_FLOAT_EQ(s->heightRange.y, 7);
    EXPECT_FLOAT_EQ(s->scatterRange.x, 2);

    // 3.5 rounds to 4; floats past the descriptor's count are ignored.
    t = Old("Scatter", {20, 9, 3.5f, 99, 99}, {});
    auto more = ControllerOf<TaskScatter>(Records::ConvertFromOldDefinition(t));
    EXPECT_EQ(dynamic_cast<TaskScatter*>(more.get())->scatterCount, 4);
    // Fewer floats than names: the rest keep the ranked task's values.
    t = Old("Scatter", {20}, {});
    auto fewer = ControllerOf<TaskScatter>(Records::ConvertFromOldDefinition(t));
    auto* f = dynamic_cast<TaskScatter*>(fewer.get());
    EXPECT_FLOAT_EQ(f->range, 20);
    // These expected numbers are the ranked Scatter task's own values, so they change if that
    // asset does. The 4 here is its scatter count, not a rounded 3.5 as above.
    EXPECT_FLOAT_EQ(f->distance, 10);
    EXPECT_EQ(f->scatterCount, 4);
    EXPECT_FLOAT_EQ(f->sizeRange.x, 0.4f);
}

TEST_F(CustomTaskTest, VerticalBotsValuesConvertAndOutsideValuesAreClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Width, HP, count, head multiplier, bottom, top, distance; then turn time, speed.
    CustomTask t = Old("VerticalBots", {12, 50, 4, 3, -3, 6, 20}, {{3, 6}, {1, 4}});
    auto c = ControllerOf<TaskVerticalBots>(Records::ConvertFromOldDefinition(t));
    auto* v = dynamic_cast<TaskVerticalBots*>(c.get());
    EXPECT_FLOAT_EQ(v->range, 12);
    EXPECT_EQ(v->hp, 50);
    EXPECT_EQ(v->targetCount, 4);
    EXPECT_EQ(v->headShotMultiplier, 3);
    EXPECT_FLOAT_EQ(v->lower, -3);
    EXPECT_FLOAT_EQ(v->upper, 6) << "the sixth value is the top platform";
    EXPECT_FLOAT_EQ(v->distance, 20) << "the seventh is the distance";
    // The current task has a middle platform that the old format lacks, so it keeps the ranked
    // task's value.
    EXPECT_FLOAT_EQ(v->mid, 2) << "no old value is named Middle Platform";
    EXPECT_FLOAT_EQ(v->turnTimeRange.y, 6);
    EXPECT_FLOAT_EQ(v->speedRange.x, 1);

    // Far outside the ranges: clamped; not a number: the default.
    t = Old("VerticalBots", {1e9f, -5, nan, 3, -3, 6, 20}, {{nan, 6}, {1, 1e9f}});
    auto o = ControllerOf<TaskVerticalBots>(Records::ConvertFromOldDefinition(t));
    auto* w = dynamic_cast<TaskVerticalBots*>(o.get());
    // 1e9 comes down to the upper limit 28 and -5 HP goes up to 1. The NaN count must be replaced
    // before it is made an integer, because that conversion is undefined in C++. In the turn time
    // only x was NaN, so x alone is expected to fall back.
    EXPECT_FLOAT_EQ(w->range, 28);
    EXPECT_EQ(w->hp, 1);
    EXPECT_EQ(w->targetCount, 3);
    EXPECT_FLOAT_EQ(w->turnTimeRange.x, 2);
    EXPECT_FLOAT_EQ(w->speedRange.y, 10);
}

TEST_F(CustomTaskTest, ModesWithoutDescriptorsOrRankedTaskConvertToNothing) {
    CustomTask unknown = Old("NoSuchMode", {1}, {});
    EXPECT_FALSE(Records::ConvertFromOldDefinition(unknown));
    EXPECT_FALSE(Records::DeserializeFromVersionedString(unknown.ToShareableString()));
    // A descriptor whose id names no ranked task.
    auto real = GameList::GetLegacyTaskParameters;
    // Swaps the global lookup for one that knows an extra id and passes the others on. The checks
    // up to the restore below are EXPECT_, which do not return early; an ASSERT_ failing there
    // would leave the stub in place for later tests.
    GameList::GetLegacyTaskParameters =
        [real](std::string_view id) -> std::shared_ptr<const GameParameters> {
        if (id == "OldOnly")
            return std::make_shared<GameParameters>(
                1, std::vector<engine::Vector2>{{0, 1}}, std::vector<std::string>{"Target Count"},
                0, std::vector<engine::Vector2>{}, std::vector<std::string>{},
                std::vector<float>{1}, std::vector<engine::Vector2>{});
        return real(id);
    };
    CustomTask orphan = Old("OldOnly", {1}, {});
    EXPECT_FALSE(Records::ConvertFromOldDefinition(orphan));
    EXPECT_FALSE(CustomImportUI::ImportCode(orphan.ToShareableString()));
    GameList::GetLegacyTaskParameters = real;
    EXPECT_TRUE(GameList::GetCustomTasks().empty());
    // Passes when the profile holds no files at all or, if something else wrote some, when the
    // custom-task folder was never created.
    EXPECT_TRUE(AllFiles().empty() || !std::filesystem::exists(Folder()));
}

TEST_F(CustomTaskTest, AnEmptyIdIsFixedOnceAndResultsMoveToTheNewId) {
    CustomTask t = Old("Scatter", {20}, {});
    Result r;
    r.score = 1234;
    t.results = {r, r};
    auto first = Records::ConvertFromOldDefinition(t);
    ASSERT_TRUE(first);
    // Conversion writes the id it makes back into t, without the prefix. That is why converting t
    // again below gives the same record id.
    EXPECT_EQ(first->TaskId(), "loc_" + t.taskId);
    EXPECT_EQ(t.taskId.size(), 64u);
    auto second = Records::ConvertFromOldDefinition(t);
    EXPECT_EQ(second->TaskId(), first->TaskId());
    ASSERT_TRUE(ResultManager::GetResultSet(first->TaskId()));
    EXPECT_EQ(ResultManager::GetResultSet(first->TaskId())->results.front().score, 1234);

    // Old codes carry no id: each import is a new task.
    std::string code = t.ToShareableString();
    // Although t has an id by now, its code leaves it out, so both imports start from an empty
    // one.
    auto a = CustomImportUI::ImportCode(code);
    auto b = CustomImportUI::ImportCode(code);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a->TaskId(), b->TaskId());
}

TEST_F(CustomTaskTest, TheSaveUpgradeMovesOldTasksOnceWithTheirResults) {
    Properties::instance = std::make_unique<Properties>(PropertiesFile::LoadDefaults());
    Properties& p = *Properties::instance;
    CustomTask withId = Old("Scatter", {21}, {});
    withId.taskId = std::string(64, 'B');
    Result r;
    r.score = 500;
    withId.results = {r, r, r};
    CustomTask withoutId = Old("VerticalBots", {12}, {});
    withoutId.taskName = "No id";
    CustomTask orphan = Old("NoSuchMode", {1}, {});
    for (const CustomTask* t : {&withId, &withoutId, &orphan})
        p.customTasks.push_back(StoredJson{engine::ToJson(*t)});
    // Old enough for the upgrade to include the step that moves custom tasks.
    p.fileVersion = 7;
    // Copied now because the upgrade empties the list; the repeat below needs the records as they
    // were.
    const auto stored = p.customTasks;

    PropertiesVersionManager::UpgradeProperties(p);
    EXPECT_EQ(p.fileVersion, 11);
    // The orphan is dropped from the list too, though it converts to nothing and only two tasks
    // appear.
    EXPECT_TRUE(p.customTasks.empty());
    EXPECT_EQ(p.totalCustomPlayed, 3) << "the old task's results count as custom runs";
    ASSERT_EQ(GameList::GetCustomTasks().size(), 2u);
    auto moved = GameList::GetCustomTask("loc_" + withId.taskId);
    ASSERT_TRUE(moved);
    EXPECT_TRUE(std::filesystem::exists(Records::FilePath(*moved->CustomMetadata)));
    EXPECT_EQ(ResultManager::GetResultSet(moved->TaskId())->ResultCount(), 3);

    // The step again on the same old record (an upgrade that did not get saved): no second
    // task, no second copy of the results.
    p.customTasks = stored;
    // Called directly, as the file version is already 11. The stored copy of the second task still
    // has no id, so recognising it cannot depend on one in the record.
    PropertiesVersionManager::MoveOldCustomTasks(p);
    EXPECT_EQ(GameList::GetCustomTasks().size(), 2u);
    EXPECT_EQ(ResultManager::GetResultSet(moved->TaskId())->ResultCount(), 3);
    // Ends the life of the object p refers to, so p must not be used after this; later tests start
    // without these properties.
    Properties::instance.reset();
}

}  // namespace
