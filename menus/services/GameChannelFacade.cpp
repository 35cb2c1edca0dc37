// GameChannelFacade: login through the account service.
#include "menus/services/GameChannelFacade.h"

namespace com::brisel::rivenmarks {
namespace {

GameChannelFacade::AccountService& Service() {
    static GameChannelFacade::AccountService service;
    return service;
}

}  // namespace

void GameChannelFacade::Login(std::function<void(const std::string&)> onSuccess,
                              std::function<void(const std::string&)> onFail) {
    auto cb = std::make_shared<LoginCallback>();
    cb->onLoginSuccess = std::move(onSuccess);
    cb->onLoginFail = std::move(onFail);
    Login(std::move(cb));
}

void GameChannelFacade::Login(std::shared_ptr<ILoginCallback> pLoginCallback) {
    if (!pLoginCallback) return;
    if (Service()) return Service()(std::move(pLoginCallback));
    // The desktop's own account: the player at this machine is signed in.
    pLoginCallback->OnLoginComplete("desktop");
}

void GameChannelFacade::SetAccountService(AccountService service) {
    Service() = std::move(service);
}

}  // namespace com::brisel::rivenmarks
