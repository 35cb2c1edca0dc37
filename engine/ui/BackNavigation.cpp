// BackNavigation: Escape and Enter on the top-most dialog or panel.
#include "engine/ui/BackNavigation.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/Frame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/NativeAlert.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace engine::ui {
namespace {

// After the UI event system (0), before the play scene's mouse mapping (50).
constexpr int kHookOrder = 20;

// An id of 0 means not registered, and an `escapeFrame` of -1 means no frame yet. The panels are
// held as Refs, so a destroyed one tests false and can be swept out.
struct BackState {
    std::vector<Ref<CanvasGroup>> panels;  // oldest shown first
    int hookId = 0;
    int resetListener = 0;
    int escapeFrame = -1;
};

BackState& B() {
    static BackState s;
    return s;
}

// Alpha is the group's own, while raycast blocking is also checked through the ancestors. A panel
// that is fading out therefore counts as open until its alpha reaches 0 or it stops blocking
// raycasts.
bool IsOpen(CanvasGroup* g) {
    GameObject* go = g ? g->GetGameObject() : nullptr;
    return go && go->ActiveInHierarchy() && g->IsEnabled() && g->Alpha() > 0 &&
           g->BlocksRaycasts() && CanvasGroup::BlocksRaycastsAt(go);
}

// Matches the start of the name, case included: "ButtonCloseSmall" passes, "CloseButton" does not.
bool IsCloseButtonName(std::string_view name) {
    for (std::string_view prefix : {"ButtonClose", "ButtonBack", "ButtonCancel"})
        if (name.starts_with(prefix)) return true;
    return false;
}

// Needs a non-null group with a game object; TopPanel makes sure of this by calling IsOpen first.
// An unusable match is passed over and the search goes on with the next child.
Button* CloseButtonOf(CanvasGroup* g) {
    Transform* t = g->GetGameObject()->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i) {
        GameObject* child = t->GetChild(i)->GetGameObject();
        if (!child->ActiveInHierarchy() || !IsCloseButtonName(child->Name())) continue;
        Button* b = child->GetComponent<Button>();
        if (b && b->IsActiveAndEnabled() && b->IsInteractable()) return b;
    }
    return nullptr;
}

void Step() {
    const bool escape = Input::GetKeyDown(KeyCode::Escape);
    const bool enter =
        Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter);
    // When both keys go down in one frame, Escape wins and Enter is dropped.
    if (enter && !escape) {
        const AlertDialog* top = NativeAlert::Top();
        if (top && !top->buttons.empty()) NativeAlert::Press(0);
        return;
    }
    // The frame is marked here and not in Back, so a Back called from other code does not count as
    // a used Escape.
    if (escape && BackNavigation::Back()) B().escapeFrame = Time::FrameCount();
}

}  // namespace

void BackNavigation::Install() {
    BackState& s = B();
    // This id is not zeroed by the reset, so the listener is added once, while the zeroed `hookId`
    // lets the next Install add the hook again.
    if (s.resetListener == 0)
        s.resetListener = Runtime::AddResetListener([] {
            B().hookId = 0;  // the reset cleared the hooks
            B().panels.clear();
            B().escapeFrame = -1;
        });
    if (s.hookId == 0) s.hookId = Frame::AddHook(FramePhase::Input, Step, kHookOrder);
}

void BackNavigation::PanelShown(CanvasGroup* group) {
    if (!group) return;
    auto& panels = B().panels;
    // Removing before appending moves a panel shown again to the top without a duplicate: [A, B]
    // becomes [B, A] when A is shown.
    std::erase_if(panels, [group](const Ref<CanvasGroup>& r) { return !r || r.Get() == group; });
    panels.emplace_back(group);
}

void BackNavigation::PanelHidden(CanvasGroup* group) {
    std::erase_if(B().panels,
                  [group](const Ref<CanvasGroup>& r) { return !r || r.Get() == group; });
}

CanvasGroup* BackNavigation::TopPanel() {
    auto& panels = B().panels;
    // Walks from the newest. A panel that is closed or has no usable close button is skipped, not
    // removed, so one beneath it can be chosen.
    for (auto it = panels.rbegin(); it != panels.rend(); ++it)
        if (IsOpen(it->Get()) && CloseButtonOf(it->Get())) return it->Get();
    return nullptr;
}

bool BackNavigation::Back() {
    if (const AlertDialog* top = NativeAlert::Top()) {
        if (!top->buttons.empty()) NativeAlert::Press(int(top->buttons.size()) - 1);
        return true;
    }
    CanvasGroup* panel = TopPanel();
    if (!panel) return false;
    // The click may destroy the panel, so the Ref is tested before the panel is looked at again.
    Ref<CanvasGroup> keep(panel);
    CloseButtonOf(panel)->OnClick().Invoke();
    // A panel still open after the click stays listed, and the next Escape can reach it.
    if (keep && !IsOpen(keep.Get())) PanelHidden(keep.Get());
    return true;
}

bool BackNavigation::EscapeUsedThisFrame() {
    return B().escapeFrame == Time::FrameCount();
}

}  // namespace engine::ui
