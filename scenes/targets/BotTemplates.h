// Target templates of the capsule target and the humanoid bot, and their registration.
#pragma once

#include "engine/core/GameObject.h"
#include "game/targets/TargetManager.h"

namespace scenes {

// Root "CapsuleTarget" (TargetStaticObject) with the inner object "Body": a capsule of height 2
// and radius 0.5 centred on the root, with one hitbox tagged "Target".
engine::Prefab CapsuleTargetTemplate();
// Root "BotTarget" (TargetBotObject), placed 1 above the bot's feet; inner object "Bot" at the
// root, and under it "Feet" 1 lower holding "Body" (capsule, 1.6 tall, 0.7 wide) and "Head"
// (sphere, 0.5 across, its centre 0.25 above the body's top) as siblings, so that the crouch
// shrinks the body from the ground up and carries the head down with it.
engine::Prefab BotTargetTemplate();
// Adds the capsule and bot templates to a template definition.
void AddBotTemplates(TargetTemplateDefinition& definition);

}  // namespace scenes
