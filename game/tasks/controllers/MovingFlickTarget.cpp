// Helpers of the moving-target flicking tasks.
#include "game/tasks/controllers/MovingFlickTarget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/targets/TargetStaticObject.h"
#include "game/tasks/controllers/StageObjectTemplates.h"

// Builds the one-entry sphere definition of a moving target and places scenery by template name.
// The behaviours are held by unique_ptr, so ownership passes from the caller into the definition.
std::vector<TargetSpawnData> MovingFlickTarget::Definition(
    TargetParameters parameters,
    std::vector<std::unique_ptr<TargetBehaviourParameterBase>> behaviours) {
    std::vector<TargetSpawnData> list;
    list.emplace_back(TargetShape::Sphere, parameters,
                      std::make_unique<TargetStaticObject::Settings>(1), std::move(behaviours));
    return list;
}

void MovingFlickTarget::PlaceScenery(const std::string& templateName, engine::Vector3 position) {
    engine::Prefab prefab = StageObjectTemplates::Find(templateName);
    // Find answers an unknown name with an empty prefab, which has to be caught before
    // Instantiate; the task goes on without that piece of scenery.
    if (!prefab) {
        engine::Log::Error("Stage object template not found: " + templateName);
        return;
    }
    engine::Instantiate(prefab, position);
}
