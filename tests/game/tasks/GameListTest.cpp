// The task catalogue: the ranked tasks from the task files, id classification, custom tasks,
// rank values from border scores, names that follow the locale.
#include <gtest/gtest.h>

#include <set>

#include <filesystem>

#include "engine/io/AppPaths.h"
#include "engine/io/Base64.h"
#include "engine/io/Files.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/testing/Harness.h"
#include "game/results/ResultManager.h"
#include "game/results/TaskScoreManager.h"
#include "game/startup/Properties.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskControllerBase.h"
#include "game/tasks/TaskTypeManager.h"
#include "game/tasks/controllers/TaskReflex.h"

namespace {

const std::string kAssets = std::string(AIM_SOURCE_DIR) + "/assets";

// Only the name, the borders and the full-auto flag vary; every definition gets a default
// TaskReflex and the Flicking type. Tests that build their catalogue from these do not depend on
// the numbers in the shipped task files.
std::shared_ptr<const TaskMetaDataOfficialRanked> Definition(std::string name,
                                                             std::vector<int> borders,
                                                             bool fullAuto = false) {
    auto meta = std::make_shared<TaskMetaDataOfficialRanked>();
    meta->name = std::move(name);
    meta->controller = std::make_shared<TaskReflex>();
    meta->taskType = TaskType::Flicking;
    meta->fullAutoWeapon = fullAuto;
    meta->borderScore = std::move(borders);
    return meta;
}

class GameListTest : public ::testing::Test {
protected:
    GameListTest() {
        Properties::ResetForTests();
        ResultManager::ClearForTests();
    }
    // The body runs before the harness member is destroyed. The three hooks must be nulled here: a
    // test may set them to lambdas that capture its locals by reference, and a later call would
    // reach variables that no longer exist.
    ~GameListTest() override {
        GameList::Clear();
        TaskMetaDataOfficialCustom::SaveAsFile = nullptr;
        TaskMetaDataOfficialCustom::RemoveFile = nullptr;
        TaskMetaDataOfficialCustom::LoadAllFromFile = nullptr;
        ResultManager::ClearForTests();
    }
    engine::Harness harness;
};

TEST_F(GameListTest, LoadsTheSevenStaticTargetTasksFromTheTaskFiles) {
    GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets(kAssets));
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Reflex", "TaskReflex"},         {"Reflex360", "TaskReflex360"},
        {"SpeedFlick", "TaskSpeedFlick"}, {"MicroFlick", "TaskMicroFlick"},
        {"Micro", "TaskMicro"},           {"Scatter", "TaskScatter"},
        {"Grids", "TaskGrids"},
    };
    // The small-target tasks rank as precision and sit in its tab; the others are flicking.
    auto precise = [](const std::string& id) {
        return id == "MicroFlick" || id == "Micro" || id == "Grids";
    };
    // The catalogue holds the other genres' tasks too; these seven must be among them.
    for (size_t i = 0; i < expected.size(); ++i) {
        auto task = GameList::GetRankedTask(expected[i].first);
        ASSERT_NE(task, nullptr) << expected[i].first;
        EXPECT_EQ(task->TaskId(), expected[i].first);
        EXPECT_EQ(task->Genre(),
                  precise(expected[i].first) ? TaskGenre::Precision : TaskGenre::Flicking);
        EXPECT_EQ(task->RankType(),
                  precise(expected[i].first) ? TaskType::Precision : TaskType::Flicking);
        EXPECT_FALSE(task->IsFullAuto());
        EXPECT_TRUE(task->IsCustomizable());
        EXPECT_EQ(GameList::GetTaskType(task->TaskId()), GameList::TaskType::Official);

        auto controller = task->GetTaskController();
        ASSERT_NE(controller, nullptr) << task->TaskId();
        EXPECT_EQ(controller->TypeName(), expected[i].second);
        // Both objects are alive here, so different addresses do mean different objects: the run
        // gets its own controller and the catalogue keeps the one it lends out read-only.
        EXPECT_NE(controller.get(), GameList::GetOfficialTaskControllerReadOnly(task->TaskId()))
            << "a fresh copy per run";
        // Every default lies inside its parameter's range.
        CustomParameterDataset set = controller->GetGameParameters();
        // A second set is read and clamped. Equal blobs mean clamping changed nothing; a default
        // of 30 in a range that ends at 28 would come back as 28 and differ.
        CustomParameterDataset clamped = controller->GetGameParameters();
        clamped.ClampToRanges();
        EXPECT_EQ(set.SerializeParameters(), clamped.SerializeParameters()) << task->TaskId();

        const std::vector<int>* borders = GameList::GetRankBorderScore(task->TaskId());
        ASSERT_NE(borders, nullptr);
        // 22 borders enclose 21 bands, and a band is worth 5 rank points, so a score at the last
        // border gives 21 * 5 = 105.
        EXPECT_EQ(borders->size(), 22u) << "21 bands: rank values up to 105";
        EXPECT_TRUE(std::is_sorted(borders->begin(), borders->end()));
        EXPECT_EQ(GameList::CalculateRankScore(task->TaskId(), borders->back()), 105.0f);
    }
}

// A controller handed out is the caller's to change. The stored range is read before the first
// copy is overwritten; the second copy must still show it, or one run's settings would leak into
// the next.
TEST_F(GameListTest, AControllerCopyChangedByARunLeavesTheCatalogueAsItWas) {
    GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets(kAssets));
    auto first = GameList::GetOfficialTaskController("Reflex");
    auto* reflex = dynamic_cast<TaskReflex*>(first.get());
    ASSERT_NE(reflex, nullptr);
    const float stored = reflex->range;
    reflex->range = 1;
    auto second = GameList::GetOfficialTaskController("Reflex");
    EXPECT_EQ(dynamic_cast<TaskReflex*>(second.get())->range, stored);
}

// ParseDefinition reports a bad definition by returning null, without throwing: here for text that
// is not JSON, a controller type it does not know, and a definition with no controller.
TEST_F(GameListTest, BadTaskFilesAreLeftOut) {
    EXPECT_EQ(TaskDefinitionCollection::ParseDefinition("not json"), nullptr);
    EXPECT_EQ(TaskDefinitionCollection::ParseDefinition(
                  R"({"name":"x","controller":{"type":"TaskNope"}})"),
              nullptr);
    EXPECT_EQ(TaskDefinitionCollection::ParseDefinition(R"({"name":"x"})"), nullptr);
    auto ok = TaskDefinitionCollection::ParseDefinition(
        R"({"name":"x","controller":{"type":"TaskReflex","range":3.5},"borderScore":[0,10]})");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(dynamic_cast<const TaskReflex*>(ok->controller.get())->range, 3.5f);
    EXPECT_EQ(dynamic_cast<const TaskReflex*>(ok->controller.get())->distance,
              TaskReflex().distance)
        << "a field the file leaves out keeps the class default";
    EXPECT_TRUE(
        TaskDefinitionCollection::LoadFromAssets(harness.TempRoot()).GetAllDefinitions().empty());
}

// The type comes from catalogue membership or the prefix, while the predicates also look at the
// form of the id. A bare "loc_" therefore has the type LocalOfficial but fails every predicate,
// because nothing follows the underscore.
TEST_F(GameListTest, IdsAreClassifiedByTheirPrefix) {
    TaskDefinitionCollection collection;
    // "abc_defg" is ranked here although it has the form of a custom id: it must come out as
    // Official and still meet the protocol and count as custom.
    collection.flicking = {Definition("Reflex", {0, 1}), Definition("abc_defg", {0, 1})};
    GameList::InitializeList(collection);
    using T = GameList::TaskType;
    struct Case {
        std::string id;
        T type;
        bool protocol, local, online, officialCustom, custom;
    };
    const Case cases[] = {
        {"Reflex", T::Official, false, false, false, false, false},
        {"abc_defg", T::Official, true, false, false, false, true},
        {"loc_0123ABCD", T::LocalOfficial, true, true, false, true, true},
        {"ooc_item-1", T::OnlineOfficial, true, false, true, true, true},
        {"loc_", T::LocalOfficial, false, false, false, false, false},
        {"lec_12", T::Invalid, true, true, false, false, true},
        {"unknown", T::Invalid, false, false, false, false, false},
        {"", T::Invalid, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameList::GetTaskType(c.id), c.type) << c.id;
        EXPECT_EQ(GameList::MeetsProtocol(c.id), c.protocol) << c.id;
        EXPECT_EQ(GameList::IsLocalTask(c.id), c.local) << c.id;
        EXPECT_EQ(GameList::IsOnlineTask(c.id), c.online) << c.id;
        EXPECT_EQ(GameList::IsOfficialCustomTask(c.id), c.officialCustom) << c.id;
        EXPECT_EQ(GameList::IsCustomTask(c.id), c.custom) << c.id;
    }
    EXPECT_EQ(GameList::ExtractOnlineId("ooc_item-1"), "item-1");
    EXPECT_EQ(GameList::GetTask("Reflex"), GameList::GetRankedTask("Reflex"));
    EXPECT_EQ(GameList::GetTask("ooc_Reflex"), nullptr) << "ooc_ ids never reach the ranked map";
}

TEST_F(GameListTest, DownloadedTasksNeedAWellFormedId) {
    struct Online : TaskBase {
        std::string id;
        explicit Online(std::string i) : id(std::move(i)) {}
        std::string TaskName() const override { return id; }
        std::string TaskId() const override { return id; }
        bool IsCustomizable() const override { return false; }
        bool IsFullAuto() const override { return false; }
        std::unique_ptr<TaskControllerBase> GetTaskController() const override { return nullptr; }
        void SetStatistics(const TaskScoreManager&) override {}
        int AddTaskNameSetter(TaskNameSetter) override { return 0; }
        void RemoveTaskNameSetter(int) override {}
    };
    for (std::string bad : {std::string("ooc_"), std::string("ooc_a/b"), std::string("ooc_.."),
                            "ooc_" + std::string(129, 'x'), std::string("loc_x")})
        EXPECT_EQ(GameList::CacheDownloadedOnlineOfficialTask(std::make_shared<Online>(bad)),
                  nullptr)
            << bad;
    // After the prefix come "Item-9_" and 100 letters, 107 characters in all, with both cases, a
    // digit, a hyphen and an underscore. With 129 refused above, the length limit lies somewhere
    // from 107 to 128.
    auto ok = std::make_shared<Online>("ooc_Item-9_" + std::string(100, 'z'));
    EXPECT_EQ(GameList::CacheDownloadedOnlineOfficialTask(ok), ok);
    std::shared_ptr<TaskBase> found;
    EXPECT_TRUE(GameList::IsOnlineOfficialTaskCached(ok->TaskId(), &found));
    EXPECT_EQ(found, ok);
    EXPECT_EQ(GameList::GetTask(ok->TaskId()), ok);
}

// The rank value is 5 points for each full band passed plus the covered share of the current one.
// Below the first border it is 0; from the last border up it stays at 5 times the number of bands.
TEST_F(GameListTest, RankScoreFromBorderScores) {
    TaskDefinitionCollection collection;
    collection.flicking = {Definition("four", {0, 100, 200, 400}), Definition("two", {0, 100}),
                           Definition("flat", {0, 100, 100, 300}), Definition("one", {50})};
    GameList::InitializeList(collection);
    struct Case {
        const char* id;
        int score;
        float value;
    };
    // On "four", 300 lies between 200 and 400: two full bands and half of the third give (2 + 0.5)
    // * 5 = 12.5, and 199 gives (1 + 0.99) * 5 = 9.95. On "flat", 100 reaches both equal borders
    // and counts two bands, 10; the zero width between them must not become a divisor. A single
    // border makes no band, so "one" gives 0, as does an unknown id.
    const Case cases[] = {
        {"four", 300, 12.5f}, {"four", 500, 15.0f}, {"four", 50, 2.5f},  {"four", 100, 5.0f},
        {"four", -10, 0.0f},  {"four", 199, 9.95f}, {"two", 50, 2.5f},   {"two", 1000, 5.0f},
        {"flat", 100, 10.0f}, {"one", 500, 0.0f},   {"nope", 500, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GameList::CalculateRankScore(c.id, c.score), c.value, 1e-4f)
            << c.id << " " << c.score;
}

TEST_F(GameListTest, CustomTasksRegisterSaveReplaceAndDelete) {
    TaskDefinitionCollection collection;
    collection.flicking = {Definition("Reflex", {0, 1}, /*fullAuto=*/true)};
    GameList::InitializeList(collection);
    std::vector<std::string> saved, removed;
    TaskMetaDataOfficialCustom::SaveAsFile = [&](const auto& r) { saved.push_back(r.TaskId()); };
    TaskMetaDataOfficialCustom::RemoveFile = [&](const auto& r) { removed.push_back(r.TaskId()); };

    // The blob sets "Spawn Field Width" to 100 (outside 1..28) and "Target Distance" to NaN.
    auto base = GameList::GetOfficialTaskController("Reflex");
    // Parameters are addressed by position, 0 for the width and 1 for the distance, and the casts
    // are used unchecked. A change to the order or kind of these parameters must be carried over
    // here.
    CustomParameterDataset set = base->GetGameParameters();
    dynamic_cast<CustomFloatParameter*>(set.GetAllParameters()[0].get())->SetValue(100);
    dynamic_cast<CustomFloatParameter*>(set.GetAllParameters()[1].get())->SetValue(NAN);
    std::string blob = engine::Base64::Encode(set.SerializeParameters());
    auto make = [&](std::string id, std::string name) {
        return std::make_shared<const TaskMetaDataOfficialCustom>(name, "", "Reflex", id, blob);
    };

    // Ids name the record's file: only the well-formed form is taken.
    const std::string A = "loc_" + std::string(64, 'A'), B = "loc_" + std::string(64, 'B'),
                      C = "loc_" + std::string(64, 'C'), O = "loc_" + std::string(64, '0');
    // AddCustomTask is stricter than MeetsProtocol, which accepts "loc_0123ABCD". The last three
    // ids have the right 64 characters after the prefix and fail on what these are: lower case, a
    // slash, and "../" (3 characters plus 61). In a file name, such a path step would lead out of
    // the folder.
    for (std::string bad :
         {std::string("Reflex2"), std::string("loc_A"), "loc_" + std::string(64, 'a'),
          "loc_" + std::string(63, 'A') + "/", "loc_../" + std::string(61, 'A')})
        EXPECT_EQ(GameList::AddCustomTask(make(bad, "bad")), nullptr) << bad;
    EXPECT_EQ(GameList::AddCustomTask(nullptr), nullptr);
    EXPECT_TRUE(saved.empty());
    auto a = GameList::AddCustomTask(make(A, "first"));
    auto b = GameList::AddCustomTask(make(B, "second"));
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->IsFullAuto()) << "from the base task";
    EXPECT_FALSE(a->IsCustomizable());
    EXPECT_EQ(GameList::GetTask(A), a);
    EXPECT_EQ(GameList::GetTaskType(A), GameList::TaskType::LocalOfficial);

    // The controller comes from the base task with the decoded blob applied on top. The width of
    // 100 ends at the top of 1..28; NaN has no nearest bound, so the distance stays at the base's
    // value, which here is the class default.
    auto controller = a->GetTaskController();
    auto* reflex = dynamic_cast<TaskReflex*>(controller.get());
    ASSERT_NE(reflex, nullptr);
    EXPECT_EQ(reflex->range, 28) << "clamped to the parameter's range";
    EXPECT_EQ(reflex->distance, TaskReflex().distance) << "non-finite keeps the default";

    // Replacing keeps the place; a task added after a removal takes the removed one's place.
    GameList::AddCustomTask(make(A, "first again"));
    // The list starts as [A, B], the replacement leaves A in front, this deletion frees the first
    // place, and C then fills it: [C, B].
    GameList::DeleteCustomTask(A);
    // An id that is not registered is ignored and does not reach the remove hook, so removed holds
    // A alone.
    GameList::DeleteCustomTask("loc_missing");
    GameList::AddCustomTask(make(C, "third"));
    std::vector<std::string> order;
    for (const auto& t : GameList::GetCustomTasks()) order.push_back(t->TaskId());
    EXPECT_EQ(order, (std::vector<std::string>{C, B}));
    EXPECT_EQ(saved, (std::vector<std::string>{A, B, A, C}));
    EXPECT_EQ(removed, (std::vector<std::string>{A}));

    auto orphan = std::make_shared<const TaskMetaDataOfficialCustom>("o", "", "Gone", O, "");
    // A record whose base task is not in the catalogue is still registered. It has no controller
    // to give, so whoever starts a custom task must be ready for null.
    auto orphanTask = GameList::AddCustomTask(orphan);
    EXPECT_FALSE(orphanTask->IsFullAuto());
    EXPECT_EQ(orphanTask->GetTaskController(), nullptr) << "no base task, no controller";
}

// The score of 300 becomes (2 + 0.5) * 5 = 12.5 and is filed under the task's own type, whose play
// counter goes up by one. The exact counts hold because the fixture resets results and properties
// first.
TEST_F(GameListTest, StatisticsOfARankedRun) {
    TaskDefinitionCollection collection;
    collection.flicking = {Definition("four", {0, 100, 200, 400})};
    GameList::InitializeList(collection);
    TaskScoreManager run;
    run.SetScore(300);
    GameList::GetRankedTask("four")->SetStatistics(run);
    ASSERT_EQ(ResultManager::GetRankValues(TaskType::Flicking).size(), 1u);
    EXPECT_FLOAT_EQ(ResultManager::GetRankValues(TaskType::Flicking)[0], 12.5f);
    EXPECT_EQ(Properties::instance->totalFlickingPlayed, 1);
}

TEST_F(GameListTest, RankedNamesFollowTheLocale) {
    const std::string root = harness.TempRoot() + "/assets";
    std::filesystem::create_directories(root + "/l10n/en");
    std::filesystem::create_directories(root + "/l10n/ja");
    engine::Files::WriteAllText(root + "/l10n/locales.json",
                                R"({"default":"en","locales":[{"code":"en","name":"English"},)"
                                R"({"code":"ja","name":"Japanese"}]})");
    engine::Files::WriteAllText(root + "/l10n/en/GameText_TaskName.json", R"({"Reflex":"Reflex"})");
    engine::Files::WriteAllText(root + "/l10n/ja/GameText_TaskName.json", R"({"Reflex":"Hansha"})");
    engine::AppPaths::SetAssetsPath(root);
    engine::LocalizationSettings::Reset();
    engine::LocalizationSettings::SetSelectedLocale("en");

    TaskDefinitionCollection collection;
    collection.flicking = {Definition("Reflex", {0, 1})};
    GameList::InitializeList(collection);
    auto task = GameList::GetRankedTask("Reflex");
    EXPECT_EQ(task->TaskName(), "Reflex");
    std::vector<std::string> names;
    // Registering calls the setter at once with the current name, then again when the locale
    // changes: "Reflex" now, "Hansha" on the switch to ja, and nothing on the switch back, because
    // the setter is gone by then.
    int id = task->AddTaskNameSetter([&](const std::string& n) { names.push_back(n); });
    engine::LocalizationSettings::SetSelectedLocale("ja");
    // The setter holds a reference to the local names, so it must be removed before that vector
    // goes out of scope.
    task->RemoveTaskNameSetter(id);
    engine::LocalizationSettings::SetSelectedLocale("en");
    EXPECT_EQ(names, (std::vector<std::string>{"Reflex", "Hansha"}));
    EXPECT_EQ(task->TaskName(), "Reflex");

    // The fixture does not touch the asset path or the locale, so the test deals with both itself.
    // Its checks are EXPECT, not ASSERT, so a failed one does not skip these lines.
    GameList::Clear();
    engine::AppPaths::SetAssetsPath("");
    engine::LocalizationSettings::Reset();
}

TEST_F(GameListTest, TaskTypeTable) {
    TaskTypeManager table = TaskTypeManager::LoadFromAssets(kAssets);
    ASSERT_EQ(table.taskTypeProperties.size(), 4u);
    EXPECT_EQ(table.GetRankTypeProperty(TaskType::Tracking).taskType, TaskType::Tracking);
    // The order of the table matters: without its last entry, Unranked finds no match and falls
    // back to Precision, the new last one.
    table.taskTypeProperties.pop_back();
    EXPECT_EQ(table.GetRankTypeProperty(TaskType::Unranked).taskType, TaskType::Precision)
        << "no match: the last property";
    // An empty table has no last entry to fall back on and gives a property with an empty name
    // instead.
    EXPECT_EQ(TaskTypeManager().GetRankTypeProperty(TaskType::Flicking).name, "");
}

}  // namespace
