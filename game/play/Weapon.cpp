// Weapon: per-frame bob and view following of the weapon model.
#include "game/play/Weapon.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/ParticleSystem.h"
#include "game/play/AudioManager.h"
#include "game/play/MainCamera.h"
#include "game/startup/Properties.h"

void Weapon::Start() {
    parent = GetTransform()->Parent();
    if (parent) parentDefaultPosition = parent->Position();
}

void Weapon::Update() {
    // The model (the children) is shown or hidden rather than this object, so that this
    // component keeps running and can show it again when the setting changes.
    bool show = Properties::instance && Properties::instance->showWeapon;
    for (engine::Transform* child : GetTransform()->Children())
        if (child->GetGameObject()->ActiveSelf() != show) child->GetGameObject()->SetActive(show);
    if (engine::GameObject* p = particle.Get(); p && p->ActiveSelf() != show) p->SetActive(show);

    float dt = engine::Time::DeltaTime();
    angle += dt * 360.0f / BOB_TIME;
    if (!parent) return;
    parent->SetPosition(
        parentDefaultPosition +
        engine::Vector3(0, std::sin(angle * engine::Mathf::Deg2Rad) * BOB_RANGE, 0));
    if (MainCamera* cam = MainCamera::instance.Get(); cam && cam->container)
        parent->SetRotation(
            engine::Quaternion::Slerp(parent->Rotation(), cam->container->Rotation(), dt * 40.0f));
}

void Weapon::Shoot() {
    AudioManager::Play("PistolShot", AudioManager::WeaponPitchRange);
    if (engine::GameObject* p = particle.Get())
        if (auto* burst = p->GetComponent<engine::ParticleSystem>()) burst->Play();  // from 0
    if (engine::Animator* a = animator.Get();
        a && a->GetGameObject()->ActiveInHierarchy() && a->IsEnabled())
        a->Play("Fire");
}
