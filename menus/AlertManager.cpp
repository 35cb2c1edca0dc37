// AlertManager: forwards alert requests to the native alert dialog.
#include "menus/AlertManager.h"

#include "engine/platform/NativeAlert.h"

namespace PlatformManagers {

void AlertManager::Alert(const std::string& title, const std::string& message) {
    Alert(title, message, [](int) {}, {"OK"});
}

void AlertManager::Alert(const std::string& title, const std::string& message,
                         std::function<void(int)> callback,
                         const std::vector<std::string>& buttons) {
    engine::NativeAlert::Show(title, message, buttons, std::move(callback));
}

}  // namespace PlatformManagers
