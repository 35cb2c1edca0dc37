// Target templates of every legacy target kind: spheres for the single-part kinds, a capsule
// body under a sphere head for the human kinds; our own materials.
#pragma once

#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace scenes {

// The template of a legacy kind by its class name ("TargetStatic", "TargetHumanStrafeTrack"
// ...); an empty template for a name that is no legacy kind.
engine::Prefab LegacyTargetTemplate(std::string_view kind);
// Every legacy kind that has a template.
std::vector<std::string_view> LegacyTargetKinds();

}  // namespace scenes
