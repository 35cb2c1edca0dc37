// TaskListGeneratorOnlineFavorite: the favourite rows from the online cache.
#include "content/online/TaskListGeneratorOnlineFavorite.h"

#include "content/online/OnlineCacheManager.h"
#include "content/online/TaskOnlineBase.h"
#include "game/tasks/GameList.h"

// Rebuilds the favourite rows in the order the cache returns the ids. Each id gets the online task
// prefix for the lookup, and an id whose task is not on the device gets no row.
void TaskListGeneratorOnlineFavorite::UpdateTaskList() {
    ClearRows();
    for (const std::string& id : OnlineCacheManager::GetFavoriteTaskOnlineIds()) {
        std::shared_ptr<TaskBase> cached;
        if (GameList::IsOnlineOfficialTaskCached(
                std::string(GameList::TaskIdHeaderOnlineOfficial) + id, &cached))
            AddRow(std::dynamic_pointer_cast<TaskOnlineBase>(cached));
    }
}
