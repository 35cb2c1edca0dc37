// GameParameters: the descriptor of a legacy mode's stored values: how many floats and 2D
// vectors an old custom task holds for it, their names (the keys that migrate them), their
// ranges and the mode's current values.
#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"

class GameParameters {
public:
    GameParameters() = default;
    // A mode without vector values passes 0 and empty arrays for the vector part.
    GameParameters(int floatNum, std::vector<engine::Vector2> floatRange,
                   std::vector<std::string> floatDesc, int vectorNum,
                   std::vector<engine::Vector2> vectorRange, std::vector<std::string> vectorDesc,
                   std::vector<float> floatDefault, std::vector<engine::Vector2> vectorDefault);

    int FloatNum = 0;
    int VectorNum = 0;
    std::vector<engine::Vector2> FloatRange;   // (min, max) of each float value
    std::vector<engine::Vector2> VectorRange;  // (min, max) of both components of each vector
    std::vector<std::string> FloatDesc;
    std::vector<std::string> VectorDesc;
    std::vector<float> FloatDefault;
    std::vector<engine::Vector2> VectorDefault;
};
