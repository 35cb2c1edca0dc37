// MainCamera: view container placement (first person) and the view direction.
#include "game/play/MainCamera.h"

#include "game/play/Player.h"

engine::Ref<MainCamera> MainCamera::instance;

MainCamera::MainCamera() {
    instance = this;
}

void MainCamera::Start() {
    if (engine::GameObject* go = engine::GameObject::FindWithTag("Player"))
        player = go->GetComponent<Player>();
}

void MainCamera::Update() {
    Player* p = player.Get();
    if (!p || !container) return;
    container->SetPosition(p->GetTransform()->Position() + engine::Vector3(0, p->playerHeight, 0));
}

engine::Vector3 MainCamera::LookDirection() const {
    if (container) return container->Forward();
    return GetTransform()->Forward();
}
