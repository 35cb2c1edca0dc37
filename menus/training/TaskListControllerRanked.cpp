// TaskListControllerRanked: selection, the detail view and the preview clip.
#include "menus/training/TaskListControllerRanked.h"

#include "engine/io/AppPaths.h"
#include "engine/io/Files.h"
#include "engine/l10n/Format.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/results/ResultManager.h"
#include "game/tasks/TaskOfficialRanked.h"
#include "game/tasks/TaskTypeManager.h"
#include "menus/training/TaskListGeneratorBase.h"
#include "menus/training/TrainingUI.h"
#include "menus/widgets/SelectorButtonTask.h"
#include "menus/widgets/SelectorListTask.h"

// Handles the selected ranked task: it shows its best score, accuracy and type, plays its preview
// clip, and passes it on to play or customize. Awake wires the buttons only if the fields are
// already set; otherwise whoever builds the scene calls Wire afterwards. The first opening has the
// generator build its rows and selects the default one. Selections arrive in OnTaskSelected, which
// stores the task before RefreshDetail and StartPreview, as both dereference it unchecked.
void TaskListControllerRanked::Awake() {
    if (buttonPlay) Wire();
}

void TaskListControllerRanked::Wire() {
    // A second call would add every click listener again, and one click would then act twice.
    if (wired) return;
    wired = true;
    if (buttonPlay) buttonPlay->OnClick().AddListener([this] { ButtonPlay(); });
    if (buttonCustomize) buttonCustomize->OnClick().AddListener([this] { ButtonCustomize(); });
    if (buttonLeaderboard)
        buttonLeaderboard->OnClick().AddListener([this] { ButtonLeaderboard(); });
    if (toggleEndless) {
        toggleEndless->GetGameObject()->SetActive(true);
        toggleEndless->SetIsOn(false);
    }
}

void TaskListControllerRanked::OnWindowOpened() {
    if (initialized) return;
    if (TaskListGeneratorBase* generator = Generator()) {
        generator->UpdateTaskList();
        // Building the list may already have selected this row; if the same task is reported
        // twice, OnTaskSelected drops the repeat.
        if (SelectorButtonTask* row = generator->GetDefaultTaskButton()) row->Select();
    }
    initialized = true;
}

void TaskListControllerRanked::OnTaskSelected(std::shared_ptr<TaskBase> newTask) {
    if (!newTask || newTask == selectedTask) return;
    auto ranked = std::dynamic_pointer_cast<TaskOfficialRanked>(newTask);
    if (!ranked) return;
    // The old row has to be found before selectedTask is overwritten, because the lookup goes by
    // the old task.
    if (selectedTask)
        if (TaskListGeneratorBase* generator = Generator())
            if (SelectorButtonTask* previous = generator->GetButtonOfTask(selectedTask))
                previous->Deselect();
    selectedTask = std::move(ranked);
    RefreshDetail();
}

void TaskListControllerRanked::ForceSelectTask(std::shared_ptr<TaskBase> task) {
    if (TaskListGeneratorBase* generator = Generator()) generator->SelectButtonOfTask(task);
}

void TaskListControllerRanked::ButtonPlay() {
    if (!selectedTask) return;
    // A missing toggle counts as endless off.
    if (TrainingUI* training = TrainingUI::instance.Get())
        training->StartTask(selectedTask, toggleEndless && toggleEndless->IsOn());
}

void TaskListControllerRanked::ButtonCustomize() {
    if (!selectedTask || !TrainingUI::openCustomTaskEditor) return;
    TrainingUI::openCustomTaskEditor(selectedTask, [](std::shared_ptr<TaskOfficialCustom> created) {
        // The instance is read when the editor reports back, not captured beforehand, since the
        // training screen may be gone by then.
        if (TrainingUI* t = TrainingUI::instance.Get()) t->OnCustomTaskCreated(std::move(created));
    });
}

std::string TaskListControllerRanked::PreviewClipPath(const TaskOfficialRanked& task) {
    // The task's own clip takes precedence. Otherwise a task with id "abc" yields "clips/abc.mp4":
    // the file is looked for under the assets path, but the relative path is returned.
    if (!task.PreviewVideo().empty()) return task.PreviewVideo();
    // Clips are recorded after the tasks are made; a task without one shows no preview.
    std::string relative = "clips/" + task.TaskId() + ".mp4";
    if (engine::Files::Exists(engine::AppPaths::Combine(engine::AppPaths::AssetsPath(), relative)))
        return relative;
    return {};
}

void TaskListControllerRanked::StartPreview() {
    engine::VideoPlayer* player = trainingVideo.Get();
    if (!player) return;
    // Stopped before the new path is known, so a task without a clip does not leave the previous
    // preview playing.
    player->Stop();
    std::string path = PreviewClipPath(*selectedTask);
    if (path.empty()) {
        // A listener from the previous selection may still be registered; with no pending clip it
        // will not start playback.
        pendingPreviewClip.reset();
        return;
    }
    pendingPreviewClip = engine::VideoClip::FromPath(path);
    player->SetClip(pendingPreviewClip);
    // Keeps at most one listener of this controller on the player; handle 0 means none is
    // registered.
    if (prepareListener) player->prepareCompleted.RemoveListener(prepareListener);
    engine::Ref<TaskListControllerRanked> self(this);
    prepareListener = player->prepareCompleted.AddListener([self](engine::VideoPlayer* p) {
        TaskListControllerRanked* c = self.Get();
        if (!c) return;
        p->prepareCompleted.RemoveListener(c->prepareListener);
        c->prepareListener = 0;
        // A quicker change of selection replaced the clip: only the last one plays.
        if (c->pendingPreviewClip && p->Clip() == c->pendingPreviewClip) p->Play();
    });
    // Called last, so the clip and listener are in place even if preparation completes at once.
    player->Prepare();
}

void TaskListControllerRanked::RefreshDetail() {
    StartPreview();

    int score = 0;
    float accuracy = 0;
    // A task without results shows score 0 and accuracy 0.00%. The score is the best of the set,
    // whereas the accuracy covers only the latest results.
    if (const ResultSet* set = ResultManager::GetResultSet(selectedTask->TaskId());
        set && set->ResultCount() > 0) {
        score = set->MaxScore();
        accuracy = set->AverageMovingAccuracy(AccuracyMovingRange);
    }
    if (textScore) textScore->SetText(engine::Format("{0}", score));
    if (textAccuracy) textAccuracy->SetText(engine::Format("{0:f2}%", accuracy));

    if (TaskTypeManager* types = TaskTypeManager::instance) {
        const TaskTypeManager::Property& property =
            types->GetRankTypeProperty(selectedTask->RankType());
        if (imageTaskTypeBackground) imageTaskTypeBackground->SetColor(property.color);
        if (textTaskType)
            textTaskType->SetText(
                engine::LocalizationSettings::GetLocalizedString("GlobalTerms", property.name));
    }
}

void TaskListControllerRanked::OnDestroy() {
    if (engine::VideoPlayer* player = trainingVideo.Get()) {
        // The listener is taken off before the player is stopped, so a late preparation cannot
        // call back into this controller.
        if (prepareListener) player->prepareCompleted.RemoveListener(prepareListener);
        prepareListener = 0;
        player->Stop();
    }
}
