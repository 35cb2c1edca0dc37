// The layer that target hitboxes live on, and its mask for physics queries.
#pragma once

#include "engine/core/Layers.h"

struct TargetLayers {
    // Layer number of "Shootable" in the project's layer table (mask 64).
    static constexpr int Shootable = 6;
    static constexpr const char* ShootableName = "Shootable";

    // 1 << the layer named "Shootable"; layer 6 when the table does not name it.
    static int ShootableMask() {
        int layer = engine::LayerMask::NameToLayer(ShootableName);
        return 1 << (layer >= 0 ? layer : Shootable);
    }
};
