// UIOnlineWindowBase: showing and hiding an online window.
#include "content/online/UIOnlineWindowBase.h"

#include "engine/core/GameObject.h"

void UIOnlineWindowBase::SetVisible(bool visible) {
    GetGameObject()->SetActive(visible);
    if (visible) OnWindowOpened();
}
