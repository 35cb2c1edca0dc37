// Failed online requests shown to the player.
#include "content/online/OnlineAlerts.h"

#include "engine/l10n/LocalizationSettings.h"
#include "menus/AlertHelper.h"

// Looks up both texts in the same table and shows them in one alert; the code goes only into the
// message.
void OnlineAlerts::BackendFailed(const char* titleEntry, const char* messageEntry, int httpCode) {
    using engine::LocalizationSettings;
    AlertHelper::Alert(
        LocalizationSettings::GetLocalizedString("NativeText", titleEntry),
        LocalizationSettings::GetLocalizedString("NativeText", messageEntry, httpCode));
}
