// Vectors: the direction tables the crosshair places its arms and hit markers along.
#pragma once

#include <array>

#include "engine/math/Vector.h"

struct Vectors {
    // Right, up, left, down: the four arms (even entries horizontal).
    static constexpr std::array<engine::Vector2, 4> dir4{
        engine::Vector2{1, 0}, engine::Vector2{0, 1}, engine::Vector2{-1, 0},
        engine::Vector2{0, -1}};
    // The four diagonals of the hit markers.
    static constexpr std::array<engine::Vector2, 4> diagDir4{
        engine::Vector2{1, 1}, engine::Vector2{1, -1}, engine::Vector2{-1, 1},
        engine::Vector2{-1, -1}};
};
