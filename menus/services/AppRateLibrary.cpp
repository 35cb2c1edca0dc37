// AppRateLibrary: the desktop rating question.
#include "menus/services/AppRateLibrary.h"

#include "engine/l10n/LocalizationSettings.h"
#include "engine/platform/Application.h"
#include "menus/AlertHelper.h"

namespace com::brisel::rivenmarks {

// Asks for a rating through the alert dialog and returns true when it did, provided With was
// called first and this object has neither asked before nor recorded a rating.
bool DesktopAppRateLibrary::ShowRateDialogIfMeetsConditions() {
    if (!bound || rated || askedThisProcess) return false;
    // Set before the answer is known, so a declined or ignored question is not repeated either.
    askedThisProcess = true;
    using engine::LocalizationSettings;
    AlertHelper::Alert(LocalizationSettings::GetLocalizedString("NativeText", "RateTitle"),
                       LocalizationSettings::GetLocalizedString("NativeText", "RateMessage"),
                       LocalizationSettings::GetLocalizedString("NativeText", "RateNow"),
                       LocalizationSettings::GetLocalizedString("NativeText", "RateLater"),
                       [this](int index) {
                           // Index 0 is the first choice, RateNow; other answers leave rated
                           // false.
                           if (index != 0) return;
                           rated = true;
                           if (!storeUrl.empty()) engine::Application::OpenURL(storeUrl);
                       });
    return true;
}

}  // namespace com::brisel::rivenmarks
