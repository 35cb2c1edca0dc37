// A restart keeps what the device knows of the online catalogue: the start-up loads
// "online.dat" and registers the cached downloaded tasks.
#include <gtest/gtest.h>

#include "app/GameBoot.h"
#include "content/online/OnlineCacheManager.h"
#include "content/online/TaskMetaDataOnlineOfficialCustom.h"
#include "engine/io/Files.h"
#include "engine/testing/Harness.h"

namespace {

TEST(OnlineRestartTest, FavouritesRatingsUploadsAndDownloadsSurviveARestart) {
    engine::Harness harness;
    const std::string local = "loc_" + std::string(64, 'D');
    OnlineCacheManager::ResetForTests();
    OnlineCacheManager::AddTaskToFavorite("fav1");
    OnlineCacheManager::OnSubmitRating("rated", 5);
    OnlineCacheManager::OnUploadTask(local, "up1");
    engine::backend::CatalogItem item;
    item.Id = "kept";
    item.Title["NEUTRAL"] = "Kept";
    TaskMetaDataOnlineOfficialCustom(
        item, TaskMetaDataOfficialCustom("n", "d", "Grids", "loc_" + std::string(64, 'E'), ""))
        .SaveAsFile();

    // A new process: nothing in memory until the start-up runs.
    OnlineCacheManager::ResetForTests();
    GameList::Clear();
    app::RegisterAllScenes();
    ASSERT_NE(app::CreateStartupObjects(), nullptr);
    EXPECT_TRUE(OnlineCacheManager::IsTaskFavorite("fav1"));
    EXPECT_EQ(OnlineCacheManager::GetSubmittedRating("rated"), 5);
    EXPECT_TRUE(OnlineCacheManager::IsTaskUploaded(local));
    auto task = GameList::GetTask("ooc_kept");
    ASSERT_TRUE(task);
    EXPECT_EQ(task->TaskName(), "Kept");

    // The first change after the start keeps everything stored.
    OnlineCacheManager::AddTaskToFavorite("fav2");
    OnlineCacheManager::ResetForTests();
    OnlineCacheManager::Initialize();
    EXPECT_TRUE(OnlineCacheManager::IsTaskFavorite("fav1"));
    EXPECT_EQ(OnlineCacheManager::GetSubmittedRating("rated"), 5);
    engine::Object::Destroy(GlobalController::instance->GetGameObject());
    harness.Step();
    GameList::Clear();
    OnlineCacheManager::ResetForTests();
}

}  // namespace
