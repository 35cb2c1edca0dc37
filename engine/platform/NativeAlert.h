// NativeAlert: the platform's alert dialog (title, message, ordered buttons), and its test API.
//
// On the desktop the dialog is drawn in-game by a presenter the UI installs; without one it is
// only kept here, where tests read it and press its buttons. Dialogs stack: the newest is on
// top and answered first.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

struct AlertDialog {
    int id = 0;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
};

class NativeAlert {
public:
    // Index passed to the callback when a dialog without buttons is closed.
    static constexpr int kClosedWithoutButton = -1;

    // Shows the dialog and returns at once with its id. Pressing button i closes the dialog
    // and then calls `onButton(i)` once, on the main thread. A null callback is allowed.
    static int Show(std::string title, std::string message, std::vector<std::string> buttons,
                    std::function<void(int)> onButton);

    // Dialogs shown and not answered yet, oldest first.
    static std::vector<AlertDialog> OpenDialogs();
    static int OpenCount();
    // The newest open dialog; null when none is open.
    static const AlertDialog* Top();
    // Presses button `index` of the top dialog (or of dialog `id`); false when there is no
    // such dialog or button.
    static bool Press(int index);
    static bool PressOn(int id, int index);
    // Closes the top dialog when it has no buttons (the only way such a dialog closes);
    // its callback gets kClosedWithoutButton. False otherwise.
    static bool Dismiss();

    // The in-game drawing: told when a dialog opens and when it closes.
    struct Presenter {
        std::function<void(const AlertDialog&)> open;
        std::function<void(int id)> close;
    };
    static void SetPresenter(Presenter presenter);
    static void ClearPresenter();
};

}  // namespace engine
