// AlertManager: shows the platform's native alert dialog with a title, a message and buttons.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace PlatformManagers {

class AlertManager {
public:
    // One "OK" button; pressing it only closes the dialog.
    static void Alert(const std::string& title, const std::string& message);
    // The buttons in order; pressing button i calls `callback(i)` once, later, on the main
    // thread. Returns at once. A null callback means nothing is called.
    static void Alert(const std::string& title, const std::string& message,
                      std::function<void(int)> callback, const std::vector<std::string>& buttons);
};

}  // namespace PlatformManagers
