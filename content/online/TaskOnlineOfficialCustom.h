// TaskOnlineOfficialCustom: a downloaded custom task, registered as "ooc_" + its item id.
#pragma once

#include <memory>
#include <optional>

#include "content/online/TaskMetaDataOnlineOfficialCustom.h"
#include "content/online/TaskOnlineBase.h"

class TaskOnlineOfficialCustom : public TaskOnlineBase {
public:
    // Takes the full-auto flag of the base task (false when it is not registered).
    explicit TaskOnlineOfficialCustom(std::shared_ptr<TaskMetaDataOnlineOfficialCustom> metadata);

    std::string TaskName() const override { return Metadata->TaskName(); }
    std::string TaskId() const override { return Metadata->TaskId(); }
    bool IsCustomizable() const override { return false; }
    bool IsFullAuto() const override { return isFullAuto; }
    // The base task's controller with the uploader's values; null when the base task is not
    // on this device.
    std::unique_ptr<TaskControllerBase> GetTaskController() const override;
    void SetStatistics(const TaskScoreManager& scoreManager) override;
    int AddTaskNameSetter(TaskNameSetter setter) override;
    void RemoveTaskNameSetter(int) override {}

    std::string Description() const override;
    engine::DateTime UploadDate() const override { return UploadDateOf(CatalogProfile()); }
    float AverageRating() const override { return AverageRatingOf(CatalogProfile()); }
    int RatingCount() const override { return RatingCountOf(CatalogProfile()); }
    std::string OnlineId() const override { return CatalogProfile().Id; }
    const engine::backend::CatalogItem& CatalogProfile() const override {
        return Metadata->CatalogProfile();
    }

    // A fresher copy of the item: replaces it and rewrites the cache file.
    void UpdateCachedMetadata(const std::optional<engine::backend::CatalogItem>& updatedMetadata);

    const std::shared_ptr<TaskMetaDataOnlineOfficialCustom> Metadata;

private:
    bool isFullAuto;
};
