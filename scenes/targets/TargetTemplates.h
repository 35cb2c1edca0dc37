// Target templates: the sphere target and the HP bar, and their registration.
#pragma once

#include "engine/core/GameObject.h"
#include "game/targets/TargetManager.h"

namespace scenes {

// Root "SphereTarget" (TargetStaticObject) with the inner object "Body": a unit-diameter sphere
// mesh, a sphere collider of radius 0.5 tagged "Target" on the "Shootable" layer, its
// TargetHitbox and TargetRenderer; and the HP bar point above the sphere.
engine::Prefab SphereTargetTemplate();
// Root "TargetHpBar" with its mask object "Mask".
engine::Prefab HpBarTemplate();
TargetTemplateDefinition BuildTargetTemplateDefinition();
// Names layer 6 "Shootable" (the project's layer table) and registers the templates.
void RegisterTargetTemplates();

}  // namespace scenes
