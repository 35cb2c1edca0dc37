// GameChannelFacade: signs the player in with the store channel's account service. The
// desktop has no store channel: its account service answers success at once.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace com::brisel::rivenmarks {

class ILoginCallback {
public:
    virtual ~ILoginCallback() = default;
    virtual void OnLoginComplete(const std::string& msg) = 0;
    virtual void OnLoginFailed(const std::string& error) = 0;
};

class GameChannelFacade {
public:
    class LoginCallback : public ILoginCallback {
    public:
        std::function<void(const std::string&)> onLoginSuccess, onLoginFail;
        void OnLoginComplete(const std::string& msg) override {
            if (onLoginSuccess) onLoginSuccess(msg);
        }
        void OnLoginFailed(const std::string& error) override {
            if (onLoginFail) onLoginFail(error);
        }
    };

    static void Login(std::function<void(const std::string&)> onSuccess,
                      std::function<void(const std::string&)> onFail);
    static void Login(std::shared_ptr<ILoginCallback> pLoginCallback);

    // The channel's account service; the desktop one by default.
    using AccountService = std::function<void(std::shared_ptr<ILoginCallback>)>;
    static void SetAccountService(AccountService service);
};

}  // namespace com::brisel::rivenmarks
