// RivenmarksAdPCStub: immediate success, and the interstitial panel with its pause.
#include "menus/services/ads/RivenmarksAdPCStub.h"

#include "engine/l10n/LocalizationSettings.h"
#include "engine/platform/NativeAlert.h"
#include "framework/RivenmarksSystem.h"

namespace com::brisel::rivenmarks {

void RivenmarksAdPCStub::ShowRewardAd(std::function<void()> successCallback,
                                      std::function<void()>) {
    if (successCallback) successCallback();
}

void RivenmarksAdPCStub::ShowInterstitial(std::function<void()> successCallback,
                                          std::function<void()>) {
    // One panel at a time: a second show while one is open only succeeds. (A panel dropped
    // without an answer, as a reset of the dialogs does, counts as closed.)
    bool open = false;
    for (const auto& d : engine::NativeAlert::OpenDialogs()) open |= d.id == openPanel;
    if (!open) {
        RivenmarksSystem::SetGamePauseActive(true);
        using engine::LocalizationSettings;
        openPanel = engine::NativeAlert::Show(
            LocalizationSettings::GetLocalizedString("NativeText", "DesktopAdTitle"),
            LocalizationSettings::GetLocalizedString("NativeText", "DesktopAdMessage"),
            {LocalizationSettings::GetLocalizedString("NativeText", "DesktopAdClose")}, [](int) {
                openPanel = 0;
                RivenmarksSystem::SetGamePauseActive(false);
            });
    }
    if (successCallback) successCallback();
}

}  // namespace com::brisel::rivenmarks
