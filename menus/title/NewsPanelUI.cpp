// NewsPanelUI and InfoPanelUI: fades, news text and dismissal.
#include "menus/title/NewsPanelUI.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/ui/LayoutUtility.h"
#include "game/startup/Properties.h"

// Fades panels by using the canvas group's interactable flag as the target: SetVisible sets the
// flags at once and Update moves the alpha after them. The news panel adds its text and a
// dismissal that is noted in Properties.
engine::Ref<NewsPanelUI> NewsPanelUI::instance;

void FadingPanel::SetVisible(bool visible) {
    if (!canvas) return;
    canvas->SetInteractable(visible);
    canvas->SetBlocksRaycasts(visible);
}

void FadingPanel::Update() {
    if (!canvas) return;
    // A frame of 0.05 s gives 0.05 / 0.2 = 0.25, so a full fade takes four such frames.
    float step = engine::Time::DeltaTime() / FADE_TIME;
    float alpha = canvas->Alpha() + (canvas->Interactable() ? step : -step);
    canvas->SetAlpha(std::clamp(alpha, 0.0f, 1.0f));
}

void NewsPanelUI::Awake() {
    instance = engine::Ref<NewsPanelUI>(this);
}

void NewsPanelUI::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void NewsPanelUI::UpdateText(const std::string& text) {
    if (!textNews) return;
    textNews->SetText(text);
    if (auto* rect = textNews->GetRectTransform())
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

void NewsPanelUI::ButtonDismiss() {
    SetVisible(false);
    if (Properties::instance) Properties::instance->showNewsOnStartup = false;
}

void InfoPanelUI::OnEnable() {
    if (hiddenOnce || !canvas) return;
    hiddenOnce = true;
    // Alpha is zeroed directly, so the panel starts hidden instead of fading out; later enables
    // leave its state alone.
    canvas->SetAlpha(0.0f);
    canvas->SetInteractable(false);
    canvas->SetBlocksRaycasts(false);
}
