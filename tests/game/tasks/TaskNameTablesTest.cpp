// Every ranked task has a shown name in every shipped locale: a missing entry would put the
// localisation layer's "not found" notice into the task lists and the HUD.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/testing/Harness.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskDefinitionCollection.h"

namespace {

const std::string kAssets = std::string(AIM_SOURCE_DIR) + "/assets";

nlohmann::json ReadJson(const std::string& path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    return nlohmann::json::parse(in, nullptr, false);
}

TEST(TaskNameTablesTest, EveryRankedTaskIsNamedInEveryLocale) {
    engine::Harness harness;
    GameList::Clear();
    GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets(kAssets));
    auto ranked = GameList::GetRankedTasks();
    ASSERT_FALSE(ranked.empty());
    nlohmann::json locales = ReadJson(kAssets + "/l10n/locales.json");
    ASSERT_TRUE(locales.contains("locales"));
    for (const auto& locale : locales["locales"]) {
        std::string code = locale.value("code", "");
        SCOPED_TRACE(code);
        nlohmann::json names = ReadJson(kAssets + "/l10n/" + code + "/GameText_TaskName.json");
        ASSERT_TRUE(names.is_object());
        for (const auto& task : ranked) {
            auto it = names.find(task->TaskId());
            ASSERT_NE(it, names.end()) << task->TaskId();
            EXPECT_FALSE(it->get<std::string>().empty()) << task->TaskId();
        }
    }
    GameList::Clear();
}

}  // namespace
