// TaskListControllerOnlineSearch: selection, the detail texts, play and favourite.
#include "content/online/TaskListControllerOnlineSearch.h"

#include <cstdio>

#include "content/online/ModRequestManager.h"
#include "content/online/OnlineCacheManager.h"
#include "content/online/TaskDownloader.h"
#include "content/online/TaskOnlineBase.h"
#include "content/online/TaskOnlineOfficialCustom.h"
#include "content/online/TextFilter.h"
#include "engine/core/Log.h"
#include "engine/l10n/Format.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/results/ResultManager.h"
#include "game/tasks/GameList.h"
#include "menus/result/StarRating.h"
#include "menus/title/LoadingUI.h"
#include "menus/training/TaskListGeneratorBase.h"
#include "menus/training/TrainingUI.h"
#include "menus/widgets/ScrollTextField.h"
#include "menus/widgets/SelectorButtonTask.h"

namespace {

// Holds the selected online task, shows its details and acts on it through the play and favourite
// buttons. Playing and adding a favourite both go through PrepareTask, which passes on a cached
// task at once or starts a download that ends in TaskDownloader. UpdateDescription redraws the
// details from selectedTask, so it has to follow each change of the selection or of the favourite
// mark. The list is first filled on sign-in, not when the window opens.
std::string DateText(const engine::DateTime& date) {
    engine::CivilTime t = date.ToCivilUtc();
    // A date such as 2024-03-05 needs 10 characters and the terminator; snprintf cuts anything
    // over 15.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", t.year, t.month, t.day);
    return buf;
}

}  // namespace

void TaskListControllerOnlineSearch::Awake() {
    if (buttonPlay) Wire();
}

void TaskListControllerOnlineSearch::Wire() {
    if (wired) return;
    wired = true;
    if (StarRating* stars = starRating.Get()) stars->Initialize(true, nullptr);
    engine::Ref<TaskListControllerOnlineSearch> self(this);
    // Gives both buttons the same null check and the same test that the controller still exists,
    // with the action passed as a member pointer.
    auto bind = [self](engine::ui::Button* button, void (TaskListControllerOnlineSearch::*op)()) {
        if (button)
            button->OnClick().AddListener([self, op] {
                if (self) (self.Get()->*op)();
            });
    };
    bind(buttonPlay.Get(), &TaskListControllerOnlineSearch::ButtonPlay);
    bind(buttonFavorite.Get(), &TaskListControllerOnlineSearch::ButtonFavorite);
    if (toggleEndless) {
        toggleEndless->GetGameObject()->SetActive(true);
        toggleEndless->SetIsOn(false);
    }
    // Nothing is selected yet, so play stays disabled until OnTaskSelected gets an online task,
    // and the call below draws the empty details.
    if (buttonPlay) buttonPlay->SetInteractable(false);
    UpdateDescription();
}

void TaskListControllerOnlineSearch::OnWindowOpened() {
    TaskListGeneratorBase* generator = Generator();
    if (!generator) return;
    // Opening the window again restores the earlier choice instead of jumping back to the default
    // row.
    if (selectedTask) {
        generator->SelectButtonOfTask(selectedTask);
        return;
    }
    // With no row to select, the null selection disables play and clears the details.
    if (SelectorButtonTask* first = generator->GetDefaultTaskButton())
        first->Select();
    else
        OnTaskSelected(nullptr);
}

void TaskListControllerOnlineSearch::OnTaskSelected(std::shared_ptr<TaskBase> newTask) {
    auto online = std::dynamic_pointer_cast<TaskOnlineBase>(newTask);
    // Null is a real request to clear the selection, while a task of another kind is ignored and
    // leaves the current one in place.
    if (newTask && !online) return;
    if (selectedTask && selectedTask != online)
        if (TaskListGeneratorBase* generator = Generator())
            if (SelectorButtonTask* previous = generator->GetButtonOfTask(selectedTask))
                previous->Deselect();
    selectedTask = std::move(online);
    if (buttonPlay) buttonPlay->SetInteractable(selectedTask != nullptr);
    UpdateDescription();
}

void TaskListControllerOnlineSearch::ForceSelectTask(std::shared_ptr<TaskBase> task) {
    if (TaskListGeneratorBase* generator = Generator()) generator->SelectButtonOfTask(task);
}

void TaskListControllerOnlineSearch::OnUserAuthenticated() {
    // Only the first sign-in fills the list; ForceUpdateTaskList has no such guard and can be
    // called again at will.
    if (initialized) return;
    initialized = true;
    ForceUpdateTaskList();
}

void TaskListControllerOnlineSearch::ForceUpdateTaskList() {
    if (TaskListGeneratorBase* generator = Generator()) generator->UpdateTaskList();
}

void TaskListControllerOnlineSearch::ButtonPlay() {
    if (!selectedTask) return;
    // Read at the press, so switching the toggle during a download doesn't change how this task
    // starts.
    bool endless = toggleEndless && toggleEndless->IsOn();
    // The callback may run before this call returns, or much later after a download. It therefore
    // looks up TrainingUI when it runs and keeps no pointer to this controller.
    PrepareTask(selectedTask, [endless](std::shared_ptr<TaskBase> task) {
        if (TrainingUI* training = TrainingUI::instance.Get())
            training->StartTask(std::move(task), endless);
    });
}

void TaskListControllerOnlineSearch::ButtonFavorite() {
    if (!selectedTask) return;
    // A copy, so a download that ends after the selection has moved still marks the task that was
    // chosen at the press.
    const std::string onlineId = selectedTask->OnlineId();
    if (OnlineCacheManager::IsTaskFavorite(onlineId)) {
        OnlineCacheManager::RemoveTaskFromFavorite(onlineId);
    } else {
        engine::Ref<TaskListControllerOnlineSearch> self(this);
        // The favourite is added only once the task is ready, so a failed download leaves it
        // unmarked. The details are redrawn inside the callback because the call at the end of
        // this method may have run before the download finished.
        PrepareTask(selectedTask, [self, onlineId](std::shared_ptr<TaskBase>) {
            if (LoadingUI* overlay = LoadingUI::instance.Get()) overlay->CloseWindow();
            OnlineCacheManager::AddTaskToFavorite(onlineId);
            if (self) self->UpdateDescription();
        });
    }
    UpdateDescription();
}

void TaskListControllerOnlineSearch::PrepareTask(
    const std::shared_ptr<TaskOnlineBase>& task,
    std::function<void(std::shared_ptr<TaskBase>)> onPrepared) {
    if (!task) return;
    std::shared_ptr<TaskBase> cached;
    // Both a true result and a non-null task are needed; otherwise the task is downloaded. In the
    // cached case onPrepared runs at once, before this method returns.
    if (GameList::IsOnlineOfficialTaskCached(task->TaskId(), &cached) && cached) {
        onPrepared(std::move(cached));
        return;
    }
    engine::Log::Info("Downloading task...");
    if (LoadingUI* overlay = LoadingUI::instance.Get())
        overlay->OpenWindow(LoadingUI::State::DownloadingTask);
    // The item is copied so that the callbacks don't depend on the task object, which may be
    // dropped while the download runs.
    engine::backend::CatalogItem item = task->CatalogProfile();
    auto progress = [](float p) {
        // The overlay gets a percentage: a progress of 0.25 is passed as 25.
        if (LoadingUI* overlay = LoadingUI::instance.Get()) overlay->SetProgress(p * 100.0f);
    };
    // On failure the overlay is closed here, after OnDownloadComplete has raised its alert. On
    // success it is left to onPrepared, which is why the favourite callback closes it itself.
    auto complete = [item, onPrepared](const std::optional<std::vector<uint8_t>>& bytes,
                                       const std::optional<std::string>& typeTag) {
        TaskDownloader::OnDownloadComplete(
            bytes, typeTag, item,
            [onPrepared](std::shared_ptr<TaskOnlineOfficialCustom> downloaded) {
                if (downloaded) onPrepared(std::move(downloaded));
            },
            [] {
                if (LoadingUI* overlay = LoadingUI::instance.Get()) overlay->CloseWindow();
            });
    };
    StartCoroutine(ModRequestManager::DownloadCatalogItem(item, progress, complete));
}

void TaskListControllerOnlineSearch::UpdateDescription() {
    // These defaults are also the cleared view: with no selection the fields show zeros, no text
    // and no favourite mark.
    float score = 0;
    float accuracy = 0;
    std::string description;
    float rating = 0;
    int ratingCount = 0;
    bool favorite = false;
    if (selectedTask) {
        // A task that has never been played, or whose result set is empty, keeps a score and
        // accuracy of 0.
        if (const ResultSet* set = ResultManager::GetResultSet(selectedTask->TaskId());
            set && set->ResultCount() > 0) {
            score = float(set->MaxScore());
            accuracy = set->AverageMovingAccuracy(AccuracyMovingRange);
        }
        description = engine::LocalizationSettings::GetLocalizedString(
            "UIText_Training_Online", "DescriptionTemplate", DateText(selectedTask->UploadDate()),
            selectedTask->Description());
        rating = selectedTask->AverageRating();
        ratingCount = selectedTask->RatingCount();
        favorite = OnlineCacheManager::IsTaskFavorite(selectedTask->OnlineId());
    }
    if (textScore) textScore->SetText(engine::Format("{0}", score));
    if (textAccuracy) textAccuracy->SetText(engine::Format("{0:f2}%", accuracy));
    // The filter gets the finished text, with the template and date already filled in, and not the
    // raw description alone.
    SenticasFilter::SetFilteredText(textDescription.Get(), description);
    if (textRatingCount) textRatingCount->SetText(engine::Format("({0})", ratingCount));
    if (StarRating* stars = starRating.Get()) stars->SetRating(rating);
    if (imageFavoriteFilled) imageFavoriteFilled->SetEnabled(favorite);
}
