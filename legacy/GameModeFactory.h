// GameModeFactory: the legacy mode classes that editor data may name.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "legacy/GameMode.h"

class GameModeFactory {
public:
    // A new mode component with its class defaults; null for a name that is not a mode.
    static std::unique_ptr<GameMode> Create(std::string_view modeName);
    // Adds the named mode to `object`; null for a name that is not a mode.
    static GameMode* AddTo(engine::GameObject* object, std::string_view modeName);
    // Every mode class name, in alphabetical order.
    static std::vector<std::string_view> ModeNames();
};
