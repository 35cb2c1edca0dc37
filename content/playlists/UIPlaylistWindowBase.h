// UIPlaylistWindowBase: one window of the playlist panel, shown and hidden by the panel's tabs.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class UIPlaylistWindowBase : public engine::Component {
public:
    // Activates or deactivates the window's object; calls OnWindowOpened when it is shown.
    void SetVisible(bool visible) {
        GetGameObject()->SetActive(visible);
        if (visible) OnWindowOpened();
    }
    // The window has just been shown.
    virtual void OnWindowOpened() = 0;

protected:
    bool WantsUpdates() const override { return false; }
};
