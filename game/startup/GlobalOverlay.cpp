// GlobalOverlay: keeps the first overlay and destroys later ones.
#include "game/startup/GlobalOverlay.h"

#include "engine/core/GameObject.h"

engine::Ref<GlobalOverlay> GlobalOverlay::instance;

void GlobalOverlay::Start() {
    if (instance && instance.Get() != this) {
        engine::Object::Destroy(GetGameObject());
        return;
    }
    instance = this;
    engine::Object::DontDestroyOnLoad(GetGameObject());
}

void GlobalOverlay::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}
