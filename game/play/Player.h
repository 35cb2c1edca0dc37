// Player: turns presses of the shoot buttons into shots (single or full-auto) and sets up the
// run's weapon.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"

namespace engine {
class Renderer;
}
class Weapon;

class Player : public engine::Component {
public:
    // Physics steps between two full-auto shots.
    static constexpr int FullAutoWaitFrame = 4;
    static constexpr engine::Vector3 WeaponSpawnPosition{0, 2.95f, 0};

    static engine::Ref<Player> instance;

    Player();

    // Once at the start of a run.
    void InitWeapon(bool fullAuto);
    // From the HUD's shoot buttons, with the pressing finger's pointer id.
    void ShootDown(int pointerId);
    void ShootUp(int pointerId);
    // One shot: effects, cadence, and the shot ray from the eye along the view.
    void Shoot();
    // The shot's effects without a shot (replay playback).
    void AnimateWeaponShoot();
    // The camera's world position.
    engine::Vector3 EyePos() const;

    bool FullAutoWeapon() const { return fullAutoWeapon; }
    int ShootCounter() const { return shootCounter; }
    const std::vector<int>& PressedButtons() const { return pressedButtons; }
    Weapon* GetWeapon() const;

    // Editor-set.
    float playerHeight = 1.7f;  // view height above the player in first person, metres
    std::vector<engine::Ref<engine::Renderer>> playerModels;

protected:
    void FixedUpdate() override;

private:
    engine::Ref<Weapon> weapon;
    std::vector<int> pressedButtons;
    int shootCounter = 0;
    bool fullAutoWeapon = false;
    bool modelsShown = true;  // so renderers are only touched when the view changes
};
