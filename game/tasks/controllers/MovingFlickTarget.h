// Helpers shared by the moving-target flicking tasks: their sphere target kind and scenery.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "game/targets/TargetSpawnData.h"

struct MovingFlickTarget {
    // One sphere definition with damage multiplier 1, the given parameters and behaviours.
    static std::vector<TargetSpawnData> Definition(
        TargetParameters parameters,
        std::vector<std::unique_ptr<TargetBehaviourParameterBase>> behaviours);
    // Places a copy of the stage object template registered as `templateName`; the copy lives
    // until the scene ends. Logs and places nothing when no such template is registered.
    static void PlaceScenery(const std::string& templateName, engine::Vector3 position);
};
