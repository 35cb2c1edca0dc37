// UIOnlineMyTasksWindow: the signed-in account and its deletion.
#include "content/online/UIOnlineMyTasksWindow.h"

#include "engine/core/Log.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/net/BackendClient.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/AlertHelper.h"

namespace {

// Shows the signed-in account's id and leads the player through deleting the account. The button
// opens a question, "Yes" sends the request, and the answer opens a second alert for success or
// failure. None of the callbacks in that chain captures the window, so they work even if it is
// gone when the answer arrives. Texts come from two string tables, one for the online screens and
// one for general terms.
std::string Online(const char* entry) {
    return engine::LocalizationSettings::GetLocalizedString("UIText_Training_Online", entry);
}

std::string Term(const char* entry) {
    return engine::LocalizationSettings::GetLocalizedString("GlobalTerms", entry);
}

}  // namespace

void UIOnlineMyTasksWindow::Awake() {
    // The id is 0 until a listener is added, so a second call does not connect the button again
    // and one press opens one question.
    if (buttonDeleteAccount && !deleteListener)
        deleteListener =
            buttonDeleteAccount->OnClick().AddListener([this] { ButtonDeleteAccount(); });
}

void UIOnlineMyTasksWindow::OnUserAuthenticated(const engine::backend::UserAccountInfo& account) {
    // The id goes in as an argument of the localized text, which lets each language place it where
    // it fits.
    if (textLoggedInAs)
        textLoggedInAs->SetText(engine::LocalizationSettings::GetLocalizedString(
            "UIText_Training_Online", "LoggedInAs", account.PlayFabId));
}

void UIOnlineMyTasksWindow::ButtonDeleteAccount() {
    AlertHelper::Alert(
        Online("DeleteAccount"), Online("DeleteAccountPrompt"), Term("Yes"), Term("No"),
        [](int index) {
            // Index 0 is the first button label, "Yes"; any other index ends here with no request
            // sent.
            if (index != 0) return;
            engine::backend::BackendClient::Delete(
                [] {
                    // Quitting waits in the alert's own callback, so the player can read the
                    // message first.
                    AlertHelper::Alert(Online("AccountDeleted"), Online("AccountDeletedMessage"),
                                       Term("OK"), [](int) { engine::Application::Quit(); });
                },
                [](const engine::backend::BackendError& error) {
                    // The hosted service lets no player token delete an
                    // account: the player sees the refusal, not only a log.
                    engine::Log::Error(error.GenerateErrorReport());
                    // No button labels or callback are passed: nothing follows this message and
                    // the game keeps running.
                    AlertHelper::Alert(Online("DeleteAccountFailed"),
                                       engine::LocalizationSettings::GetLocalizedString(
                                           "UIText_Training_Online", "DeleteAccountFailedMessage",
                                           error.HttpCode));
                });
        });
}
