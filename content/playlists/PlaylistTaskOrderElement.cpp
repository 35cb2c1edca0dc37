// PlaylistTaskOrderElement: index, name and kind icon.
#include "content/playlists/PlaylistTaskOrderElement.h"

#include "content/online/OnlineCacheManager.h"
#include "engine/core/GameObject.h"
#include "engine/l10n/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/tasks/GameList.h"

// Fills one row of a playlist's task list and picks its icon. SetTask stores the task before
// refreshing the icon, because UpdateTaskStatusIcon works from the stored copy and can be called
// again later without a new task.
void PlaylistTaskOrderElement::SetTask(int index, const GeneralTaskInfo& info) {
    taskInfo = info;
    if (orderIndex) orderIndex->SetText(engine::Format("{0}", index + 1));
    if (textTaskName) textTaskName->SetText(info.TaskName());
    UpdateTaskStatusIcon();
}

void PlaylistTaskOrderElement::UpdateTaskStatusIcon() {
    auto show = [](const engine::Ref<engine::ui::Image>& image, bool on) {
        if (image) image->GetGameObject()->SetActive(on);
    };
    // Both icons go off first, so a reused row does not keep the icon of its previous task.
    show(imageCustomized, false);
    show(imageOnline, false);
    if (!taskInfo) return;
    const std::string& id = taskInfo->TaskId();
    // The order matters. Downloaded ids are settled first, then ranked tasks, and only what is
    // left is checked for an upload. An official id without a ranked task falls through to the
    // upload check.
    if (GameList::IsOnlineTask(id)) {
        show(imageOnline, true);
    } else if (GameList::IsOfficialTask(id) && GameList::GetRankedTask(id)) {
        // a registered ranked task: no icon
    } else if (OnlineCacheManager::IsTaskUploaded(id)) {
        show(imageOnline, true);
    } else {
        show(imageCustomized, true);
    }
}
