// UIOnlineWindowBase: a window of the online tabs, told when the login is done and when shown.
#pragma once

#include "engine/core/Component.h"
#include "engine/net/BackendRecords.h"

class UIOnlineWindowBase : public engine::Component {
public:
    virtual void OnUserAuthenticated(const engine::backend::UserAccountInfo& account) = 0;
    virtual void OnWindowOpened() = 0;
    // Activates or deactivates the window's object; showing it then calls OnWindowOpened.
    void SetVisible(bool visible);
};
