// UIOnlineMyTasksWindow: who is signed in, and deletion of the account.
#pragma once

#include "content/online/UIOnlineWindowBase.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class UIOnlineMyTasksWindow : public UIOnlineWindowBase {
public:
    // Editor-set.
    engine::ui::Button* buttonDeleteAccount = nullptr;
    engine::ui::Text* textLoggedInAs = nullptr;

    void OnUserAuthenticated(const engine::backend::UserAccountInfo& account) override;
    void OnWindowOpened() override {}
    // Asks first; only "Yes" sends the deletion. A refusal is shown with its code and changes
    // nothing on the device; a success is shown and then the game quits.
    void ButtonDeleteAccount();

protected:
    void Awake() override;
    bool WantsUpdates() const override { return false; }

private:
    int deleteListener = 0;
};
