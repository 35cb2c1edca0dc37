// Player: shot cadence and weapon set-up.
#include "game/play/Player.h"

#include <algorithm>

#include "engine/render/MeshRenderer.h"
#include "game/play/AudioManager.h"
#include "game/play/GameController.h"
#include "game/play/MainCamera.h"
#include "game/play/Weapon.h"
#include "game/play/WeaponProfileData.h"
#include "game/startup/Properties.h"

// Turns shoot-button presses into shots and keeps the full-auto cadence. ShootDown fires at once
// when it may, while FixedUpdate repeats the shot as long as a finger is held; both go through
// Shoot, which restarts the shootCounter they check. Shoot plays the weapon's effects and hands
// the ray from EyePos to the GameController. InitWeapon picks the profile, model, sound and light
// beforehand.
engine::Ref<Player> Player::instance;

Player::Player() {
    instance = this;
}

void Player::InitWeapon(bool fullAuto) {
    const Properties& p = *Properties::instance;
    const WeaponProfileData* profile =
        fullAuto ? WeaponProfileData::GetFullAutoWeapon(p.selectedFullAutoWeapon)
                 : WeaponProfileData::GetWeapon(p.selectedWeapon);
    fullAutoWeapon = fullAuto;
    if (!profile) return;  // no weapon skins: shots still work, without a model
    engine::GameObject* model = nullptr;
    if (profile->weaponTemplate) {
        model = engine::Instantiate(profile->weaponTemplate, WeaponSpawnPosition);
        weapon = model ? model->GetComponentInChildren<Weapon>(true) : nullptr;
        if (MainCamera* cam = MainCamera::instance.Get(); cam && model)
            cam->SetPistolTransform(model->GetTransform());
    }
    AudioManager::SwapSound("PistolShot", profile->weaponSound);
    if (engine::GameObject* light = engine::GameObject::FindWithTag("WeaponLight")) {
        light->GetTransform()->SetEulerAngles(profile->lightDirection);
        if (model) light->GetTransform()->SetParent(model->GetTransform());
    }
}

void Player::ShootDown(int pointerId) {
    pressedButtons.push_back(pointerId);
    // Single fire ignores the counter, so each press shoots. A full-auto press during the wait
    // fires later from FixedUpdate, provided the finger is still down.
    if (!fullAutoWeapon || shootCounter <= 0) Shoot();
}

void Player::ShootUp(int pointerId) {
    auto it = std::find(pressedButtons.begin(), pressedButtons.end(), pointerId);
    if (it != pressedButtons.end()) pressedButtons.erase(it);
}

void Player::FixedUpdate() {
    // Counting down before the check sets the cadence: a shot leaves 4, the next steps make it 3,
    // 2, 1, 0, and the fourth step fires again.
    if (shootCounter > 0) --shootCounter;
    if (fullAutoWeapon && !pressedButtons.empty() && shootCounter <= 0) Shoot();

    bool tps = Properties::instance && Properties::instance->tps;
    // In third person the loop runs every step, so a changed transparency shows at once; a setting
    // of 60 gives alpha 0.6.
    if (!tps && !modelsShown) return;
    for (const auto& ref : playerModels) {
        engine::Renderer* r = ref.Get();
        if (!r) continue;
        r->SetEnabled(tps);
        if (tps)
            if (auto m = r->GetMaterial())
                m->color.a = Properties::instance->playerTransparency / 100.0f;
    }
    modelsShown = tps;
}

void Player::Shoot() {
    if (Weapon* w = weapon.Get()) w->Shoot();
    shootCounter = FullAutoWaitFrame;
    if (GameController* gc = GameController::instance.Get()) {
        MainCamera* cam = MainCamera::instance.Get();
        engine::Vector3 direction = cam ? cam->LookDirection() : GetTransform()->Forward();
        gc->ShootWeapon(EyePos(), direction);
    }
}

void Player::AnimateWeaponShoot() {
    // Leaves shootCounter alone and sends no ray, so playback cannot score.
    if (Weapon* w = weapon.Get()) w->Shoot();
}

engine::Vector3 Player::EyePos() const {
    if (MainCamera* cam = MainCamera::instance.Get()) return cam->GetTransform()->Position();
    return GetTransform()->Position();
}

Weapon* Player::GetWeapon() const {
    return weapon.Get();
}
