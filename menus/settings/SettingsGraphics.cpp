// SettingsGraphics: the quality controls; they take effect when the window is left.
#include "menus/settings/SettingsGraphics.h"

#include "engine/l10n/LocalizeStringEvent.h"
#include "game/startup/Properties.h"
#include "menus/settings/SettingsControls.h"
#include "menus/settings/SettingsExtensions.h"

// Loads the graphics controls from the Properties record and writes each change back at once,
// without touching the renderer itself. Shadows, anti-aliasing and the pixel light count also
// raise this static flag, which SettingsPanel::Exit reads to decide whether to call
// UpdateGraphicSettings and then clears. Title blur goes into the record alone and leaves the flag
// as it is.
bool SettingsGraphics::changed = false;

void SettingsGraphics::Start() {
    Properties* p = Properties::instance.get();
    if (!p) return;
    engine::Ref<SettingsGraphics> self(this);
    if (toggleEnableShadows) {
        // Set without notifying and before the listener exists; otherwise just loading the tab
        // would mark the quality settings as changed.
        toggleEnableShadows->SetIsOnWithoutNotify(p->enableShadows);
        toggleEnableShadows->OnValueChanged().AddListener([self](bool v) {
            if (self) self->OnEnableShadowsChanged(v);
        });
    }
    if (toggleBlurTitle) {
        toggleBlurTitle->SetIsOnWithoutNotify(p->blurTitle);
        toggleBlurTitle->OnValueChanged().AddListener([self](bool v) {
            if (self) self->OnBlurTitleChanged(v);
        });
    }
    if (sliderPixelLightCount) {
        settings::ShowValue(sliderPixelLightCount.Get(), float(p->pixelLightCount));
        sliderPixelLightCount->OnValueChanged().AddListener([self](float v) {
            if (self) self->OnPixelLightCountChanged(v);
        });
    }
    if (selectorAntiAliasing) {
        // The item of the highest level not above the stored one.
        int index = 0;
        // The last match wins, so the levels must stand in ascending order. With 0, 2, 4, 8 a
        // stored 4 gives item 2, and a stored 3 gives item 1.
        for (size_t i = 0; i < antiAliasingLevels.size(); ++i)
            if (antiAliasingLevels[i] <= p->antiAliasing) index = int(i);
        selectorAntiAliasing->SetValueWithoutNotify(index);
        selectorAntiAliasing->OnValueChanged().AddListener([self](int i) {
            if (self) self->OnAntiAliasingChanged(i);
        });
        // Each level's title is an entry of "SettingsText_AntiAliasing" named by its scene title.
        const std::vector<std::string> titles = selectorAntiAliasing->Options();
        // The titles were copied first because they serve as entry keys; the listeners below
        // overwrite the selector's options with translated text.
        engine::Ref<engine::ui::HorizontalSelector> selector = selectorAntiAliasing;
        for (size_t i = 0; i < titles.size(); ++i) {
            auto* binding = GetGameObject()->AddComponent<engine::LocalizeStringEvent>();
            binding->AddUpdateListener([selector, i](const std::string& title) {
                // Checked on every update, since the selector may be gone or its list shorter by
                // the time a text arrives.
                if (!selector || i >= selector->Options().size()) return;
                std::vector<std::string> options = selector->Options();
                options[i] = title;
                selector->SetOptions(options);
            });
            // Set after the listener is attached, so a text delivered as soon as the reference is
            // set is not missed.
            binding->SetStringReference(
                engine::LocalizedString("SettingsText_AntiAliasing", titles[i]));
        }
    }
}

void SettingsGraphics::OnEnableShadowsChanged(bool value) {
    if (Properties::instance) Properties::instance->enableShadows = value;
    changed = true;
}

void SettingsGraphics::OnAntiAliasingChanged(int index) {
    // Item 3 stores 8 samples; an index outside the list leaves the stored count alone.
    if (Properties::instance && index >= 0 && index < int(antiAliasingLevels.size()))
        Properties::instance->antiAliasing = antiAliasingLevels[size_t(index)];
    changed = true;
}

void SettingsGraphics::OnPixelLightCountChanged(float value) {
    // The slider gives a float but the record keeps a whole count: 2.5 becomes 2 and 3.5 becomes
    // 4.
    if (Properties::instance)
        Properties::instance->pixelLightCount = SettingsExtensions::RoundToInt(value);
    changed = true;
}

void SettingsGraphics::OnBlurTitleChanged(bool value) {
    if (Properties::instance) Properties::instance->blurTitle = value;
}
