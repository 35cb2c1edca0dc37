// CustomTaskValues: what the legacy game modes read of an old custom-task record: its stored
// float and 2D-vector values, in the order of the mode's parameter descriptor.
#pragma once

#include <vector>

#include "engine/math/Vector.h"

struct CustomTaskValues {
    std::vector<float> varFloat;
    std::vector<engine::Vector2> varVector;
};
