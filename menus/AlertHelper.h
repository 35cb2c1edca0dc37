// AlertHelper: the fixed-arity alert overloads the screens call (zero to three buttons).
#pragma once

#include <functional>
#include <string>

class AlertHelper {
public:
    using Callback = std::function<void(int)>;

    // One "OK" button; nothing is called.
    static void Alert(const std::string& title, const std::string& message);
    // No buttons: the callback runs when the dialog is closed.
    static void Alert(const std::string& title, const std::string& message, Callback callback);
    static void Alert(const std::string& title, const std::string& message,
                      const std::string& button, Callback callback);
    // Yes/no questions put the confirming label first and act on index 0.
    static void Alert(const std::string& title, const std::string& message,
                      const std::string& button1, const std::string& button2, Callback callback);
    static void Alert(const std::string& title, const std::string& message,
                      const std::string& button1, const std::string& button2,
                      const std::string& button3, Callback callback);
};
