// SettingsGeneral: the general tab: view and HUD toggles, player transparency, frame-rate
// limit, countdown, language and the on-screen button layout editor.
#pragma once

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/l10n/Locale.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/widgets/HorizontalSelector.h"

class SettingsGeneral : public engine::Component {
public:
    engine::Ref<engine::ui::Toggle> showWeapon, showMissMarkers, showHitEffect, tps, showAccuracy,
        showScore, showTime, showFps, holdToAds, enableVsync, aimWhileHoldingButton, limitFps,
        enableReplay, showRank;
    engine::Ref<engine::ui::Slider> playerTransparency, preferredFps, countDown;
    engine::Ref<engine::ui::HorizontalSelector> language;

    // The available locales in selector order.
    const std::vector<engine::Locale>& Locales() const { return locales; }

    void OnLanguageChanged(int index);
    // The remap button: the on-screen button layout editor.
    void OpenButtonLayout();

protected:
    void Start() override;

private:
    std::vector<engine::Locale> locales;
};
