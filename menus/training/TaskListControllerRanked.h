// TaskListControllerRanked: the ranked window's detail side: preview clip, best score, accuracy.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/VideoPlayer.h"
#include "menus/training/TaskListControllerBase.h"

namespace engine::ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine::ui
class TaskOfficialRanked;

class TaskListControllerRanked : public TaskListControllerBase {
public:
    // Accuracy is averaged over this many latest results.
    static constexpr int AccuracyMovingRange = 30;

    // Editor-set.
    engine::Ref<engine::VideoPlayer> trainingVideo;
    engine::Ref<engine::ui::Button> buttonPlay;
    engine::Ref<engine::ui::Button> buttonCustomize;
    engine::Ref<engine::ui::Button> buttonLeaderboard;
    engine::Ref<engine::ui::Image> imageTaskTypeBackground;
    engine::Ref<engine::ui::Text> textTaskType;
    engine::Ref<engine::ui::Text> textScore;
    engine::Ref<engine::ui::Text> textAccuracy;
    engine::Ref<engine::ui::Toggle> toggleEndless;

    // Builds the list on the first opening only and selects its default row.
    void OnWindowOpened() override;
    // Ignores none, the task already shown and tasks that are not ranked.
    void OnTaskSelected(std::shared_ptr<TaskBase> newTask) override;
    void ForceSelectTask(std::shared_ptr<TaskBase> task) override;

    void ButtonPlay();
    void ButtonCustomize();
    void ButtonLeaderboard() {}

    const std::shared_ptr<TaskOfficialRanked>& SelectedTask() const { return selectedTask; }
    // The clip waiting for preparation to finish; null when the task has none.
    const engine::VideoClipPtr& PendingPreviewClip() const { return pendingPreviewClip; }

    // The preview clip of a task: its definition's clip, else "clips/<task id>.mp4" when that
    // file is packaged; empty when there is none.
    static std::string PreviewClipPath(const TaskOfficialRanked& task);

    // Wires the buttons and switches the endless toggle off (scene builders call it once
    // the fields are set; the component does it itself when it wakes with fields set).
    void Wire();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }

private:
    void RefreshDetail();
    void StartPreview();

    bool initialized = false;
    bool wired = false;
    std::shared_ptr<TaskOfficialRanked> selectedTask;
    engine::VideoClipPtr pendingPreviewClip;
    int prepareListener = 0;
};
