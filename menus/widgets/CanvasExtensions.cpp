// CanvasExtensions: instant and faded panel visibility.
#include "menus/widgets/CanvasExtensions.h"

#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/BackNavigation.h"
#include "engine/ui/CanvasGroup.h"

namespace {

// Shown panels are what Escape closes, top-most first.
void Track(engine::ui::CanvasGroup* group, bool visible) {
    if (visible)
        engine::ui::BackNavigation::PanelShown(group);
    else
        engine::ui::BackNavigation::PanelHidden(group);
}

}  // namespace

void CanvasExtensions::SetVisible(engine::ui::CanvasGroup* group, bool visible) {
    if (!group) return;
    // A fade still running would otherwise overwrite the alpha set here.
    engine::Tweens::Kill(group);
    group->SetAlpha(visible ? 1.0f : 0.0f);
    group->SetInteractable(visible);
    group->SetBlocksRaycasts(visible);
    Track(group, visible);
}

void CanvasExtensions::SetVisible(engine::ui::CanvasGroup* group, bool visible, float time) {
    if (!group) return;
    engine::Tweens::Kill(group);
    group->SetInteractable(visible);
    group->SetBlocksRaycasts(visible);
    Track(group, visible);
    engine::UiTweens::Fade(group, visible ? 1.0f : 0.0f, time);
}
