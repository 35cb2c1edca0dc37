// CustomSharePanel: the slide in and out, and the two share controls.
#include "content/customtasks/CustomSharePanel.h"

#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/BackNavigation.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/tasks/TaskOfficialCustom.h"
#include "menus/training/TrainingUI.h"
#include "menus/widgets/LayoutFitters.h"

// Slides a panel in from the right over a fading background and holds the task to share while it
// is open. Both showing and hiding run through SetVisible, which switches input at once and then
// builds one sequence for the movement. OpenPanel stores the task before it shows the panel;
// ClosePanel and ShareOnline hide first and then drop it. Awake wires the three buttons and ends
// with an instant hide, so the panel starts off screen.
void CustomSharePanel::Awake() {
    engine::Ref<CustomSharePanel> self(this);
    auto bind = [self](engine::ui::Button* button, void (CustomSharePanel::*operation)()) {
        if (button)
            button->OnClick().AddListener([self, operation] {
                if (self) (self.Get()->*operation)();
            });
    };
    bind(buttonBackground.Get(), &CustomSharePanel::ClosePanel);
    bind(buttonTaskCode.Get(), &CustomSharePanel::ShareViaCode);
    bind(buttonOnline.Get(), &CustomSharePanel::ShareOnline);
    SetVisible(false, true);
}

void CustomSharePanel::OnDestroy() {
    // A slide still under way is stopped here, since it animates the panel that is going away.
    if (sequencePanel.IsActive()) sequencePanel.Kill();
}

engine::ui::CanvasGroup* CustomSharePanel::Group() {
    // Looked up on first use and kept. When there is no group, SetVisible skips the input and
    // alpha steps and still slides.
    if (!group) group = GetGameObject()->GetComponent<engine::ui::CanvasGroup>();
    return group.Get();
}

void CustomSharePanel::OpenPanel(std::shared_ptr<TaskOfficialCustom> task) {
    customTask = std::move(task);
    SetVisible(true, false);
}

void CustomSharePanel::ClosePanel() {
    SetVisible(false, false);
    customTask.reset();
}

void CustomSharePanel::ShareOnline() {
    // Without a training screen nothing opens, but the panel still closes and the task is
    // released.
    if (TrainingUI* training = TrainingUI::instance.Get()) training->OpenUploadWindow();
    SetVisible(false, false);
    customTask.reset();
}

void CustomSharePanel::SetVisible(bool visible, bool instant) {
    engine::ui::RectTransform* panel = rectPanel.Get();
    engine::ui::CanvasGroup* canvasGroup = Group();
    if (!panel) return;
    // In from beyond the right edge: shown, the panel's width inside it; hidden, past the
    // right safe-area margin.
    float target = visible ? -panel->GetRect().width
                           : SafeAreaCanvasExtension::GetSafeAreaSizeMax(panel).x + 50.0f;
    if (canvasGroup) {
        // Input follows the requested state at once, not the end of the slide, so a panel on its
        // way out no longer takes taps.
        canvasGroup->SetInteractable(visible);
        canvasGroup->SetBlocksRaycasts(visible);
        // Escape closes it through its background, as a tap beside the panel does.
        if (visible)
            engine::ui::BackNavigation::PanelShown(canvasGroup);
        else
            engine::ui::BackNavigation::PanelHidden(canvasGroup);
    }
    // Each call replaces the running slide, so quick open/close/open ends open.
    if (sequencePanel.IsActive()) sequencePanel.Kill();
    // An earlier hide leaves the alpha at 0 through its last callback, so it must be raised before
    // the slide in or the panel would move unseen.
    if (visible && canvasGroup) canvasGroup->SetAlpha(1.0f);
    sequencePanel = engine::Sequence::Create();
    if (engine::ui::CanvasGroup* background = canvasBackground.Get())
        sequencePanel.Join(
            engine::UiTweens::Fade(background, visible ? 1.0f : 0.0f, FadeTimeBackground));
    // Joined to the fade, so both start together: the background takes 0.15 s, the panel 0.2 s.
    // Only x changes.
    sequencePanel.Join(
        engine::UiTweens::AnchorPos(panel, {target, panel->AnchoredPosition().y}, FadeTimePanel));
    if (!visible) {
        engine::Ref<engine::ui::CanvasGroup> ref(canvasGroup);
        // Appended, not joined: the panel has to stay visible until it has left the screen.
        sequencePanel.AppendCallback([ref] {
            if (ref) ref->SetAlpha(0.0f);
        });
    }
    if (instant) sequencePanel.Complete();
}
