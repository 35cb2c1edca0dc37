// TaskListGeneratorOnlineUploaded: one row per own uploaded item whose content type is
// "CustomTask", from the manage component on the same object.
#pragma once

#include <vector>

#include "content/online/TaskListGeneratorOnlineRows.h"

class OnlineFeatureManage;

class TaskListGeneratorOnlineUploaded : public TaskListGeneratorOnlineRows {
public:
    engine::Ref<OnlineFeatureManage> manage;  // editor-set: the manage component beside it

    // Loads the first page of own items.
    void UpdateTaskList() override;
    // The page handler: rows for the page's custom tasks, then the first selected (or none).
    void OnUploadedResultRetrieved(const std::vector<engine::backend::CatalogItem>& items);

    // Configures the manage component (scene builders call it once the fields are set).
    void Wire();

protected:
    void Awake() override;

private:
    bool wired = false;
};
