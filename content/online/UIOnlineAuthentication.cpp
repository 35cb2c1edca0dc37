// UIOnlineAuthentication: waiting loop, error code and retry around the device login.
#include "content/online/UIOnlineAuthentication.h"

#include "content/online/LoginManager.h"
#include "engine/core/GameObject.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "menus/widgets/CanvasExtensions.h"

// Signs the device in behind a blocking overlay and passes the account to a stored callback.
// StartAuthentication stores the callback and either fetches the account directly or runs
// CheckAuthentication, which shows the loading loop. Success ends in CloseWindow, failure in
// OnAuthenticationError, whose window offers the retry button connected here. The listener id, 0
// until set, keeps the button from being connected twice.
void UIOnlineAuthentication::Awake() {
    if (buttonRetryAuth && !retryListener)
        retryListener = buttonRetryAuth->OnClick().AddListener([this] { CheckAuthentication(); });
}

void UIOnlineAuthentication::StartAuthentication(AuthenticatedCallback callback) {
    GetGameObject()->SetActive(true);
    onUserAuthenticatedCallback = std::move(callback);
    // With the account known and the login valid, the canvases are left alone, so no loading loop
    // flashes up.
    if (LoginManager::HasAccountInfo() && LoginManager::IsLoggedIn()) {
        engine::Ref<UIOnlineAuthentication> self(this);
        LoginManager::RetrieveUserAccountInfo(
            [self](const auto& account) {
                if (self) self->CloseWindow(account);
            },
            [self](const auto& error) {
                if (self) self->OnAuthenticationError(error);
            });
        return;
    }
    CheckAuthentication();
}

void UIOnlineAuthentication::CheckAuthentication() {
    // The blocker fades over TimeFadeCanvas; a retry also comes through here, so the error window
    // has to be hidden again.
    CanvasExtensions::SetVisible(canvasBlocker, true, TimeFadeCanvas);
    CanvasExtensions::SetVisible(canvasLoadingLoop, true);
    CanvasExtensions::SetVisible(canvasAuthWindow, false);
    // Answers arrive in later frames: the overlay may be gone by then.
    engine::Ref<UIOnlineAuthentication> self(this);
    auto done = [self](const engine::backend::UserAccountInfo& account) {
        if (self) self->CloseWindow(account);
    };
    auto failed = [self](const engine::backend::BackendError& error) {
        if (self) self->OnAuthenticationError(error);
    };
    // A valid login only needs its account fetched; otherwise the silent login runs first. Both
    // paths end in the same two handlers.
    if (LoginManager::IsLoggedIn())
        LoginManager::RetrieveUserAccountInfo(done, failed);
    else
        LoginManager::PerformSilentLogin(done, failed);
}

// Swaps the loading loop for the retry window and leaves the blocker as it is. The HTTP code fills
// the localized message.
void UIOnlineAuthentication::OnAuthenticationError(const engine::backend::BackendError& error) {
    CanvasExtensions::SetVisible(canvasLoadingLoop, false);
    CanvasExtensions::SetVisible(canvasAuthWindow, true);
    if (textErrorCode)
        textErrorCode->SetText(engine::LocalizationSettings::GetLocalizedString(
            "UIText_Training_Online", "FailedToSignIn", error.HttpCode));
}

void UIOnlineAuthentication::CloseWindow(const engine::backend::UserAccountInfo& account) {
    CanvasExtensions::SetVisible(canvasBlocker, false, TimeFadeCanvas);
    // The callback stays stored after the call, so a later successful sign-in runs it again.
    if (onUserAuthenticatedCallback) onUserAuthenticatedCallback(account);
}
