// TargetManager: the target templates by shape, target creation, and the live target list.
#pragma once

#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/targets/TargetSpawnData.h"

class TargetBase;
class TargetHpBar;
struct TargetTemplateDefinition;

class TargetManager {
public:
    struct TargetTemplate {
        TargetShape shape = TargetShape::Sphere;
        // Builds the target; its root carries the TargetBase kind of the shape.
        engine::Prefab targetTemplate;
    };

    // Registers each template under its shape (a later one of the same shape wins) and the
    // HP bar template. Earlier registrations are dropped.
    static void Initialize(const TargetTemplateDefinition& definition);
    // A new target from the shape's template at `position`; the caller calls Initialize next.
    // Null (and an error logged) when no template is registered for the shape.
    static TargetBase* CreateTarget(TargetShape shape, engine::Vector3 position);
    // Null when no HP bar template is registered.
    static TargetHpBar* CreateHpBar(engine::Transform* followPoint, int maxHp);

    static bool HasTemplate(TargetShape shape);
    // Every registered target template and the HP bar template (replay playback recreates
    // recorded targets from them by name).
    static std::vector<engine::Prefab> AllTemplates();
    // Every live target that has not been destroyed yet, in spawn order. A snapshot: valid
    // for the current frame, safe to keep while targets are spawned or destroyed.
    static std::vector<TargetBase*> ActiveTargets();

    // Internal: targets enter and leave the live list.
    static void Register(TargetBase* target);
    static void Unregister(TargetBase* target);
};

// Editor data: the templates of every shape and the HP bar template.
struct TargetTemplateDefinition {
    engine::Prefab hpBarTemplate;
    std::vector<TargetManager::TargetTemplate> templates;
};
