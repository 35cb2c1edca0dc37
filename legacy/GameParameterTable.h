// GameParameterTable: the names and ranges of every legacy mode's stored values, in the order
// old custom tasks store them. Old records are migrated by these names, so they never change.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math/Vector.h"
#include "legacy/GameParameters.h"

class GameParameterTable {
public:
    struct Value {
        const char* name;
        engine::Vector2 range;
    };
    struct Row {
        const char* mode;
        std::vector<Value> floats;
        std::vector<Value> vectors;
    };

    // Every mode, in alphabetical order of its class name.
    static const std::vector<Row>& Rows();
    // Null for a name that is not a legacy mode.
    static const Row* Find(std::string_view mode);
    // The descriptor of `mode` with the given current values (one per name, in order).
    static GameParameters Build(std::string_view mode, std::vector<float> floatDefault,
                                std::vector<engine::Vector2> vectorDefault);
};
