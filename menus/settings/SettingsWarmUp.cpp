// SettingsWarmUp: the window is active but hidden for two frames: in the first its components
// start (they read the record), in the second its rects are laid out with the values shown.
#include "menus/settings/SettingsWarmUp.h"

#include "engine/ui/CanvasGroup.h"

namespace {

bool Hidden(const engine::ui::CanvasGroup& group) {
    return group.Alpha() == 0 && !group.Interactable() && !group.BlocksRaycasts();
}

}  // namespace

void SettingsWarmUp::Update() {
    engine::GameObject* go = window.Get();
    auto* group = go ? go->GetComponent<engine::ui::CanvasGroup>() : nullptr;
    const int step = frame++ - kFramesBefore;
    if (!group || step > 2) {
        SetEnabled(false);
        return;
    }
    if (step == 0 && !go->ActiveSelf() && Hidden(*group)) {
        go->SetActive(true);
        woken = true;
    } else if (step == 2 && woken && go->ActiveSelf() && Hidden(*group)) {
        // Still unseen: nothing opened it meanwhile.
        go->SetActive(false);
    }
}
