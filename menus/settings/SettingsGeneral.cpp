// SettingsGeneral: loads its controls from the save record and writes every change back.
#include "menus/settings/SettingsGeneral.h"

#include "engine/l10n/LocalizationSettings.h"
#include "engine/l10n/StringTable.h"
#include "game/play/ButtonLayoutUI.h"
#include "game/startup/Properties.h"
#include "menus/locale/SavedLocaleSelector.h"
#include "menus/settings/SettingsControls.h"

// Fills the controls of a settings tab from the shared Properties record and installs listeners
// that write later changes straight back into it. The toggles and two of the sliders go through
// the settings::Bind helpers, while the countdown slider and the language selector are wired by
// hand. Nothing is bound when no record exists yet, so the record must be there before this runs.
// The locale list cached here is what OnLanguageChanged later uses to turn a selector index into a
// locale code.
void SettingsGeneral::Start() {
    Properties* p = Properties::instance.get();
    if (!p) return;
    using settings::BindToggle;
    BindToggle(showWeapon.Get(), &Properties::showWeapon);
    BindToggle(showMissMarkers.Get(), &Properties::showMissMarkers);
    BindToggle(showHitEffect.Get(), &Properties::hitEffect);
    BindToggle(tps.Get(), &Properties::tps);
    BindToggle(showAccuracy.Get(), &Properties::showAccuracy);
    BindToggle(showScore.Get(), &Properties::showScore);
    BindToggle(showTime.Get(), &Properties::showTime);
    BindToggle(showFps.Get(), &Properties::showFps);
    BindToggle(holdToAds.Get(), &Properties::holdToAds);
    BindToggle(enableVsync.Get(), &Properties::enableVsync);
    BindToggle(aimWhileHoldingButton.Get(), &Properties::aimWhileHoldingButton);
    BindToggle(limitFps.Get(), &Properties::limitFps);
    BindToggle(enableReplay.Get(), &Properties::enableReplay);
    BindToggle(showRank.Get(), &Properties::showRankOnTitle);
    settings::BindSlider(playerTransparency.Get(), &Properties::playerTransparency);
    // Shown as the rate the limit gives; with no limit, the slider's top.
    settings::BindSlider(preferredFps.Get(), &Properties::preferredFps, [](const Properties& r) {
        return r.limitFps ? float(settings::RoundHalfToEven(r.preferredFps))
                          : float(Properties::FRAME_MAX);
    });
    if (countDown) {
        // Attached before SetValue below, so a start value that the slider clamps can come back
        // through this listener into the record.
        countDown->OnValueChanged().AddListener([](float v) {
            if (Properties::instance) Properties::instance->countDown = settings::Truncate(v);
        });
        countDown->SetValue(float(p->countDown));
    }

    if (language) {
        locales = engine::LocalizationSettings::AvailableLocales();
        std::vector<std::string> titles;
        for (const engine::Locale& locale : locales) {
            // Each language shows its own name.
            const engine::StringTable* table =
                engine::LocalizationSettings::GetTable("LocaleNames", locale.code);
            const std::string* name = table ? table->GetEntry("localeName") : nullptr;
            // A title is pushed for every locale, with or without a table entry, because the
            // selector index must point at the same position in locales.
            titles.push_back(name ? *name : locale.name);
        }
        language->SetOptions(titles);
        // Loading must not count as a choice by the player. An index of -1 shows the first item.
        language->SetValueWithoutNotify(
            std::max(0, engine::LocalizationSettings::SelectedLocaleIndex()));
        engine::Ref<SettingsGeneral> self(this);
        language->OnValueChanged().AddListener([self](int i) {
            if (self) self->OnLanguageChanged(i);
        });
    }
}

void SettingsGeneral::OnLanguageChanged(int index) {
    // With three locales, 0 to 2 pass; -1 and 3 return before anything is written.
    if (index < 0 || index >= int(locales.size())) return;
    if (Properties::instance) Properties::instance->languageIndex = index;
    const std::string code = locales[size_t(index)].code;
    // A locale that could not be selected never reaches SaveLocale.
    if (!engine::LocalizationSettings::SetSelectedLocale(code)) return;
    SavedLocaleSelector::SaveLocale(code);
}

void SettingsGeneral::OpenButtonLayout() {
    if (ButtonLayoutUI* layout = ButtonLayoutUI::instance.Get()) layout->Open();
}
