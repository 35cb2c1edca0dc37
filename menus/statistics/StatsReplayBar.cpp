// StatsReplayBar: a replay row and its three actions.
#include "menus/statistics/StatsReplayBar.h"

#include <cstdio>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/l10n/Format.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/io/Files.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/play/GameController.h"
#include "game/results/Replays.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskBase.h"
#include "menus/AlertHelper.h"
#include "menus/statistics/StatsReplay.h"
#include "menus/title/TitleUI.h"
#include "menus/training/TrainingUI.h"

namespace {

// Fills one replay row from its metadata and carries out its three buttons. Initialize writes the
// texts and registers a callback with the task, so the name can be set again later;
// RemoveNameSetter undoes that on refill and on destruction. Watching hands task and metadata to
// GameController and loads the play scene, the favourite button renames through Replays, and
// deleting goes through an alert and ends in a rebuild of the whole StatsReplay list.
void Show(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

// A watch started from this screen is loading "Play": a second click must not load it again.
bool watchStarted = false;

}  // namespace

StatsReplayBar::~StatsReplayBar() = default;

void StatsReplayBar::Initialize(const ReplayMetadata& m) {
    metadata = m;
    // Shared by all rows: filling any row allows watching again, which releases the lock left by
    // an earlier watch.
    watchStarted = false;
    if (metadata.IsCorrupted()) {
        // The row goes before any text is set or callback registered, so nothing needs undoing.
        engine::Object::Destroy(GetGameObject());
        return;
    }
    engine::CivilTime t = metadata.TimeCreated();
    char when[40];
    std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute);
    Show(textTime, when);
    // Must run before task is replaced, because the id belongs to the old task.
    RemoveNameSetter();
    task = GameList::GetTask(metadata.TaskId());
    if (engine::ui::Button* watch = buttonReplay.Get())
        watch->SetInteractable(!metadata.IsOld() && task != nullptr);
    if (task) {
        // The callback is stored in the task, which can outlive the row, so it holds a Ref and
        // checks it instead of using a bare this.
        engine::Ref<StatsReplayBar> self(this);
        nameSetterId = task->AddTaskNameSetter([self](const std::string& name) {
            if (StatsReplayBar* bar = self.Get()) Show(bar->textTaskName, name);
        });
    } else {
        Show(textTaskName, TaskNotFound);
    }
    Show(textScore, engine::Format("{0}", metadata.Score()));
    Show(textAccuracy, engine::Format("{0}%", metadata.Accuracy()));
    ShowHeart();
}

void StatsReplayBar::ShowHeart() {
    if (engine::ui::Image* heart = imageFavorite.Get())
        heart->SetSprite(metadata.IsFavorite() ? spriteHeartFilled : spriteHeart);
}

void StatsReplayBar::ButtonReplayStart() {
    // Repeats the conditions that disable the button, as this method can be called without it.
    if (watchStarted || !task || metadata.IsOld() || metadata.IsCorrupted()) return;
    watchStarted = true;
    // The game info is set before the load starts, so it is in place when the scene comes up.
    GameController::SetGameInfo(task, metadata, false);
    if (TrainingUI::onClearPlaylist) TrainingUI::onClearPlaylist();
    TitleUI::firstCanvas = TitleUI::TitleCanvasState::None;
    StartCoroutine(TrainingUI::LoadSceneAsync("Play"));
}

void StatsReplayBar::ButtonFavorite() {
    std::optional<std::string> file = Replays::GetFileOfReplay(metadata);
    if (!file || !engine::Files::Exists(*file)) return;
    // Taken before the flip: ReplayMetadataUpdated needs the old name to find the file that gets
    // the new one.
    std::string oldName = metadata.ToString();
    metadata.SetIsFavorite(!metadata.IsFavorite());
    try {
        Replays::ReplayMetadataUpdated(oldName, metadata);
    } catch (const std::exception& e) {
        // The file keeps its name: so does the row.
        engine::Log::Exception(e.what());
        // A second flip restores the old value, keeping metadata in step with the name on disk.
        metadata.SetIsFavorite(!metadata.IsFavorite());
    }
    ShowHeart();
}

void StatsReplayBar::ButtonDelete() {
    using engine::LocalizationSettings;
    // The answer comes through a callback, so it works on its own copy and never touches this row.
    ReplayMetadata toDelete = metadata;
    AlertHelper::Alert(LocalizationSettings::GetLocalizedString("NativeText", "DeleteReplay"),
                       LocalizationSettings::GetLocalizedString("NativeText",
                                                                "DeleteReplayConfirm"),
                       LocalizationSettings::GetLocalizedString("GlobalTerms", "Yes"),
                       LocalizationSettings::GetLocalizedString("GlobalTerms", "No"),
                       [toDelete](int index) {
                           // Index 0 is "Yes", the first button text; a higher index leaves the
                           // file alone.
                           if (index > 0) return;
                           try {
                               Replays::DeleteReplay(toDelete);
                           } catch (const std::exception& e) {
                               engine::Log::Exception(e.what());
                           }
                           // Also runs after a failed delete, so the list shows what is really
                           // stored. The rebuild destroys the row that asked.
                           if (StatsReplay* list = StatsReplay::instance.Get())
                               list->RebuildReplayList();
                       });
}

void StatsReplayBar::RemoveNameSetter() {
    // -1 means no callback is registered, which makes repeated calls harmless.
    if (task && nameSetterId >= 0) task->RemoveTaskNameSetter(nameSetterId);
    nameSetterId = -1;
}

void StatsReplayBar::OnDestroy() {
    RemoveNameSetter();
}
