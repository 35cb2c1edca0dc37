// TaskListControllerOnlineSearch: the detail side of the online search and favourite windows:
// the selected task's texts, rating and favourite mark, and play or favourite (downloading
// the task first when it is not on the device).
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "menus/training/TaskListControllerBase.h"

namespace engine::ui {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace engine::ui
class ScrollTextField;
class StarRating;
class TaskOnlineBase;

class TaskListControllerOnlineSearch : public TaskListControllerBase {
public:
    static constexpr int AccuracyMovingRange = 30;

    // Editor-set.
    engine::Ref<engine::ui::Button> buttonPlay;
    engine::Ref<engine::ui::Button> buttonFavorite;
    engine::Ref<ScrollTextField> textDescription;
    engine::Ref<engine::ui::Text> textScore;
    engine::Ref<engine::ui::Text> textAccuracy;
    engine::Ref<engine::ui::Text> textRatingCount;
    engine::Ref<StarRating> starRating;
    engine::Ref<engine::ui::Toggle> toggleEndless;
    engine::Ref<engine::ui::Image> imageFavoriteFilled;

    // Reselects the selected task's row, else the first row, else nothing.
    void OnWindowOpened() override;
    // Tasks that are not online tasks are ignored; none is accepted.
    void OnTaskSelected(std::shared_ptr<TaskBase> newTask) override;
    void ForceSelectTask(std::shared_ptr<TaskBase> task) override;

    // The first time only: fills the list.
    void OnUserAuthenticated();
    void ForceUpdateTaskList();

    void ButtonPlay();
    void ButtonFavorite();
    // Hands over the downloaded task: at once when it is on the device, else after the
    // download (with the loading overlay); a failed download shows its alert and hands over
    // nothing.
    void PrepareTask(const std::shared_ptr<TaskOnlineBase>& task,
                     std::function<void(std::shared_ptr<TaskBase>)> onPrepared);
    void UpdateDescription();

    const std::shared_ptr<TaskOnlineBase>& SelectedTask() const { return selectedTask; }

    // Binds the controls (scene builders call it once the fields are set).
    void Wire();

protected:
    void Awake() override;
    bool WantsUpdates() const override { return false; }

private:
    std::shared_ptr<TaskOnlineBase> selectedTask;
    bool initialized = false;
    bool wired = false;
};
