// StageObjectTemplates: the stage object templates (platforms) task files name, by name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

class StageObjectTemplates {
public:
    // The scene set-up registers its templates; a later one of the same name replaces it. Each
    // copy's root is marked for replays under the template's name, so a recorded run shows it.
    static void Register(const std::string& name, engine::Prefab prefab);
    // An empty prefab when nothing of that name is registered.
    static engine::Prefab Find(std::string_view name);
    // Every registered template, named as registered (for replay playback).
    static std::vector<engine::Prefab> All();
    static void ClearForTests();
};
