// UIOnlineAuthentication: the overlay that signs the device in before an online window opens.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/net/BackendRecords.h"

namespace engine::ui {
class Button;
class CanvasGroup;
class Text;
}  // namespace engine::ui

class UIOnlineAuthentication : public engine::Component {
public:
    static constexpr float TimeFadeCanvas = 0.3f;

    using AuthenticatedCallback = std::function<void(const engine::backend::UserAccountInfo&)>;

    // Editor-set.
    engine::ui::Button* buttonRetryAuth = nullptr;
    engine::ui::CanvasGroup* canvasBlocker = nullptr;
    engine::ui::CanvasGroup* canvasLoadingLoop = nullptr;
    engine::ui::CanvasGroup* canvasAuthWindow = nullptr;
    engine::ui::Text* textErrorCode = nullptr;

    // Shows the overlay and signs in; `callback` (replacing an earlier one) gets the account.
    // With the account cached and the login valid it is called before this returns.
    void StartAuthentication(AuthenticatedCallback callback);
    // Runs the login (also the retry button's action).
    void CheckAuthentication();

    void OnAuthenticationError(const engine::backend::BackendError& error);
    void CloseWindow(const engine::backend::UserAccountInfo& account);

protected:
    void Awake() override;
    bool WantsUpdates() const override { return false; }

private:
    AuthenticatedCallback onUserAuthenticatedCallback;
    int retryListener = 0;
};
