// AppRateLibrary: the desktop rating question.
#include "menus/services/AppRateLibrary.h"

#include "engine/platform/Application.h"
#include "menus/AlertHelper.h"

namespace com::brisel::rivenmarks {

bool DesktopAppRateLibrary::ShowRateDialogIfMeetsConditions() {
    if (!bound || rated || askedThisProcess) return false;
    askedThisProcess = true;
    AlertHelper::Alert("Rate this game",
                       "Enjoying your training? Please take a moment to rate the game.", "Rate now",
                       "Later", [this](int index) {
                           if (index != 0) return;
                           rated = true;
                           if (!storeUrl.empty()) engine::Application::OpenURL(storeUrl);
                       });
    return true;
}

}  // namespace com::brisel::rivenmarks
