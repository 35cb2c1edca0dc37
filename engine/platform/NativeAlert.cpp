// The alert dialog stack and its answers.
#include "engine/platform/NativeAlert.h"

#include <algorithm>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Keeps the open dialogs in one vector, oldest first, so the back is the top of the stack. Show
// appends an entry and tells the presenter, if one is set. Press, PressOn and Dismiss go through
// Answer, which checks the index, removes the entry, tells the presenter and then runs the
// callback. State lives in a single function-local static, which a runtime reset empties.
struct Entry {
    AlertDialog dialog;
    std::function<void(int)> callback;
};

struct AlertState {
    std::vector<Entry> open;
    int nextId = 1;
    NativeAlert::Presenter presenter;
    bool listening = false;
};

AlertState& A() {
    static AlertState s;
    if (!s.listening) {
        s.listening = true;
        // A reset drops open dialogs without running their callbacks. nextId is left alone, so ids
        // from before the reset don't match later dialogs.
        Runtime::AddResetListener([] {
            A().open.clear();
            A().presenter = {};
        });
    }
    return s;
}

// Removes the dialog, then answers: the callback may show the next dialog.
bool Answer(int id, int index, bool allowNoButton) {
    auto& open = A().open;
    auto it =
        std::find_if(open.begin(), open.end(), [id](const Entry& e) { return e.dialog.id == id; });
    if (it == open.end()) return false;
    int count = int(it->dialog.buttons.size());
    // Button presses need an index in range, so a dialog with no buttons refuses them. Dismiss
    // takes the other branch and refuses a dialog that has buttons.
    bool valid = allowNoButton ? count == 0 : (index >= 0 && index < count);
    if (!valid) return false;
    auto callback = std::move(it->callback);
    open.erase(it);
    if (A().presenter.close) A().presenter.close(id);
    if (callback) {
        try {
            callback(index);
        } catch (const std::exception& e) {
            Log::Exception(e.what());
        }
    }
    return true;
}

}  // namespace

int NativeAlert::Show(std::string title, std::string message, std::vector<std::string> buttons,
                      std::function<void(int)> onButton) {
    auto& s = A();
    Entry e{{s.nextId++, std::move(title), std::move(message), std::move(buttons)},
            std::move(onButton)};
    // Read now, because the entry is moved from on the next line.
    int id = e.dialog.id;
    s.open.push_back(std::move(e));
    if (s.presenter.open) s.presenter.open(s.open.back().dialog);
    return id;
}

std::vector<AlertDialog> NativeAlert::OpenDialogs() {
    std::vector<AlertDialog> out;
    for (auto& e : A().open) out.push_back(e.dialog);
    return out;
}

int NativeAlert::OpenCount() {
    return int(A().open.size());
}

const AlertDialog* NativeAlert::Top() {
    // Points into the vector, so showing or answering a dialog can invalidate it.
    return A().open.empty() ? nullptr : &A().open.back().dialog;
}

bool NativeAlert::Press(int index) {
    const AlertDialog* top = Top();
    return top && Answer(top->id, index, false);
}

bool NativeAlert::PressOn(int id, int index) {
    return Answer(id, index, false);
}

bool NativeAlert::Dismiss() {
    const AlertDialog* top = Top();
    return top && Answer(top->id, kClosedWithoutButton, true);
}

void NativeAlert::SetPresenter(Presenter presenter) {
    A().presenter = std::move(presenter);
    // Dialogs already open show at once.
    if (A().presenter.open)
        for (auto& e : A().open) A().presenter.open(e.dialog);
}

void NativeAlert::ClearPresenter() {
    A().presenter = {};
}

}  // namespace engine
