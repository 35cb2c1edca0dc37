// Target templates: the sphere target and the HP bar, and their registration.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/replay/ReplayTransform.h"
#include "game/targets/TargetManager.h"

namespace scenes {

// Root "SphereTarget" (TargetStaticObject) with the inner object "Body": a unit-diameter sphere
// mesh, a sphere collider of radius 0.5 tagged "Target" on the "Shootable" layer, its
// TargetHitbox and TargetRenderer; and the HP bar point above the sphere.
engine::Prefab SphereTargetTemplate();
// Root "TargetHpBar" with its mask object "Mask".
engine::Prefab HpBarTemplate();
// Replay parts of a target template: on the root the replay object under the template's name,
// its transform (position and rotation) and the target's replay part.
void AddTargetReplayParts(engine::GameObject* root, const char* templateName);
// The material switch of a visible part, recorded.
void AddReplayMaterial(engine::GameObject* part);
// A replay transform recording nothing, or only the position; the target's behaviour flags
// switch on what it needs.
engine::ReplayTransform* AddReplayTransform(engine::GameObject* part, bool position);
TargetTemplateDefinition BuildTargetTemplateDefinition();
// Names layer 6 "Shootable" (the project's layer table) and registers the templates.
void RegisterTargetTemplates();

}  // namespace scenes
