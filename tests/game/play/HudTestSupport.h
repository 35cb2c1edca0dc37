// Test support for the HUD: a "Play" scene with the HUD built on it, and finding its buttons.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/play/GameButton.h"
#include "scenes/PlayScene.h"
#include "scenes/hud/HudBuilder.h"

// Registers "Play" (the play scene with its HUD), "Result" and "Title".
inline void RegisterPlaySceneWithHud() {
    scenes::RegisterPlayScenes();
    engine::SceneManager::RegisterScene("Play", [] {
        scenes::BuildPlayScene();
        scenes::BuildHud(engine::GameObject::Find("GameUI"));
    });
    engine::SceneManager::RegisterScene("Title", [] {});
}

// One press and release of an on-screen button by `finger`, within the current frame.
inline void PressButton(ButtonType type, int finger = 0) {
    GameButton* b = GameButton::Find(type);
    b->PointerDown(finger);
    b->PointerUp(finger);
}
