// SensitivityIndicatorUI: bar widths from the sensitivity and the profile's multiplier.
#include "menus/settings/SensitivityIndicatorUI.h"

#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/play/GameProfileData.h"
#include "game/startup/Properties.h"

// Turns the current sensitivity into the widths of three bars and recomputes them on each update,
// so that a changed setting shows without any notification. The canvas width that the formula
// needs is read once, from the nearest parent canvas, when the object is first enabled. The object
// registers itself as the static instance and hides itself on waking; SetVisible then switches it
// on and off.
engine::Ref<SensitivityIndicatorUI> SensitivityIndicatorUI::instance;

void SensitivityIndicatorUI::Awake() {
    instance = this;
    GetGameObject()->SetActive(false);
}

void SensitivityIndicatorUI::OnDestroy() {
    // Clears the pointer only while it still refers to this object, so destroying an older one
    // does not drop a newer registration.
    if (instance.Get() == this) instance.Reset();
}

void SensitivityIndicatorUI::OnEnable() {
    if (enabledOnce) return;
    enabledOnce = true;
    // Stops at the nearest canvas even when its width is not positive. In that case, or with no
    // canvas above, the default of 1920 stays.
    for (engine::Transform* t = GetTransform()->Parent(); t; t = t->Parent())
        if (auto* canvas = t->GetGameObject()->GetComponent<engine::ui::Canvas>()) {
            if (auto* r = t->GetGameObject()->GetTransformAs<engine::ui::RectTransform>())
                if (r->GetRect().width > 0) canvasPixelWidth = r->GetRect().width;
            break;
        }
}

void SensitivityIndicatorUI::SetVisible(bool visible) {
    if (GetGameObject()->ActiveSelf() != visible) GetGameObject()->SetActive(visible);
}

float SensitivityIndicatorUI::FullTurnWidth(float canvasPixelWidth) {
    GameProfileData& profile = GameProfileData::Current();
    const float sensitivity = Properties::instance ? Properties::instance->sensitivity : 0.0f;
    const float m = profile.GetSensitivityMultiplier();
    // The floor of 0.1 keeps the factor positive when the sensitivity is at or below the profile's
    // offset. With multiplier 1, offset 0 and sensitivity 50 this is 0.1705, so a full turn is
    // about 2111 units wide on a 1920 canvas and half that on a 3840 one.
    const float turnPerPixel = (m * (std::max(sensitivity - profile.sensitivityOffset, 0.1f) * 0.341f)) / 100.0f;
    // A multiplier or canvas width of zero or less gives width 0 and avoids a division by zero.
    if (turnPerPixel <= 0 || canvasPixelWidth <= 0) return 0.0f;
    return 360.0f / turnPerPixel * 1920.0f / canvasPixelWidth;
}

void SensitivityIndicatorUI::Update() {
    const float w = FullTurnWidth(canvasPixelWidth);
    auto set = [](engine::ui::Image* bar, float width) {
        if (!bar) return;
        auto* r = bar->GetGameObject()->GetTransformAs<engine::ui::RectTransform>();
        // Only the width changes; the bar keeps its own height.
        if (r) r->SetSizeDelta({width, r->SizeDelta().y});
    };
    set(imageBarFull.Get(), w);
    set(imageBarHalf.Get(), w * 0.5f);
    set(imageBarQuart.Get(), w * 0.25f);
}
