// Test support for custom tasks: a temporary profile, the packaged ranked tasks in the
// catalogue, the ".oct" hooks installed, and the log read back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "content/customtasks/CustomTaskRecords.h"
#include "engine/core/Log.h"
#include "engine/io/AppPaths.h"
#include "engine/testing/Harness.h"
#include "game/results/ResultManager.h"
#include "game/startup/GameHooks.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskDefinitionCollection.h"

class CustomTaskFixture : public ::testing::Test {
protected:
    void SetUp() override {
        GameHooks::ResetForTests();
        ResultManager::ClearForTests();
        CustomTaskRecords::Install();
        GameList::InitializeList(TaskDefinitionCollection::LoadFromAssets());
        logListener = engine::Log::AddListener(
            [this](engine::LogType, const std::string& line) { log.push_back(line); });
    }
    void TearDown() override {
        engine::Log::RemoveListener(logListener);
        GameList::Clear();
        ResultManager::ClearForTests();
        GameHooks::ResetForTests();
    }

    std::string Folder() const {
        return engine::AppPaths::Combine(engine::AppPaths::PersistentDataPath(),
                                         CustomTaskRecords::FolderOfficialCustom);
    }
    // Every file under the temporary root, relative to it: what a failed import must not add to.
    std::vector<std::string> AllFiles() const {
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(harness.TempRoot()))
            if (e.is_regular_file())
                files.push_back(std::filesystem::relative(e.path(), harness.TempRoot()).string());
        return files;
    }
    // A ranked task that has parameters of the kinds asked for.
    static std::string FirstRankedTaskId() { return GameList::GetRankedTasks().front()->TaskId(); }

    engine::Harness harness;
    std::vector<std::string> log;
    int logListener = 0;
};
