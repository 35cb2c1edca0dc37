// TaskOnlinePlaceholder: a search result not downloaded yet; it cannot be played.
#pragma once

#include "content/online/TaskOnlineBase.h"

class TaskOnlinePlaceholder : public TaskOnlineBase {
public:
    explicit TaskOnlinePlaceholder(engine::backend::CatalogItem catalogItem)
        : catalogItem(std::move(catalogItem)) {}

    std::string TaskName() const override;
    // The id the task will have once downloaded.
    std::string TaskId() const override { return "ooc_" + catalogItem.Id; }
    bool IsCustomizable() const override { return false; }
    bool IsFullAuto() const override { return false; }
    // Both throw std::logic_error: a placeholder is downloaded before it is played.
    std::unique_ptr<TaskControllerBase> GetTaskController() const override;
    void SetStatistics(const TaskScoreManager& scoreManager) override;
    int AddTaskNameSetter(TaskNameSetter setter) override;
    void RemoveTaskNameSetter(int) override {}

    std::string Description() const override;
    engine::DateTime UploadDate() const override { return UploadDateOf(catalogItem); }
    float AverageRating() const override { return AverageRatingOf(catalogItem); }
    int RatingCount() const override { return RatingCountOf(catalogItem); }
    std::string OnlineId() const override { return catalogItem.Id; }
    const engine::backend::CatalogItem& CatalogProfile() const override { return catalogItem; }

private:
    engine::backend::CatalogItem catalogItem;
};
