// StageObjectTemplates: the stage object templates (platforms) task files name, by name.
#pragma once

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"

class StageObjectTemplates {
public:
    // The scene set-up registers its templates; a later one of the same name replaces it.
    static void Register(const std::string& name, engine::Prefab prefab);
    // An empty prefab when nothing of that name is registered.
    static engine::Prefab Find(std::string_view name);
    static void ClearForTests();
};
