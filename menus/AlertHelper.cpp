// AlertHelper: each overload forwards to AlertManager with its list of buttons.
#include "menus/AlertHelper.h"

#include "menus/AlertManager.h"

using PlatformManagers::AlertManager;

// Turns alert calls with separate button arguments into AlertManager's form with one button list.
// The order of the arguments becomes the order of the list, and so the index the callback
// receives.
void AlertHelper::Alert(const std::string& title, const std::string& message) {
    AlertManager::Alert(title, message);
}

// The empty list is passed on as it is; unlike the overload without a callback, this one adds no
// "OK" label.
void AlertHelper::Alert(const std::string& title, const std::string& message, Callback callback) {
    AlertManager::Alert(title, message, std::move(callback), {});
}

void AlertHelper::Alert(const std::string& title, const std::string& message,
                        const std::string& button, Callback callback) {
    AlertManager::Alert(title, message, std::move(callback), {button});
}

void AlertHelper::Alert(const std::string& title, const std::string& message,
                        const std::string& button1, const std::string& button2, Callback callback) {
    AlertManager::Alert(title, message, std::move(callback), {button1, button2});
}

void AlertHelper::Alert(const std::string& title, const std::string& message,
                        const std::string& button1, const std::string& button2,
                        const std::string& button3, Callback callback) {
    // The callback gets 0 for button1, 1 for button2 and 2 for button3, so swapping labels at a
    // call site also changes what its callback must test.
    AlertManager::Alert(title, message, std::move(callback), {button1, button2, button3});
}
