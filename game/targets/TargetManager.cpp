// TargetManager: template registry by shape, target and HP bar creation, live targets.
#include "game/targets/TargetManager.h"

#include <algorithm>
#include <map>

#include "engine/core/Frame.h"
#include "engine/core/Log.h"
#include "game/targets/TargetBase.h"
#include "game/targets/TargetHpBar.h"
#include "game/targets/TargetReplayHooks.h"

// Keeps the target prefabs by shape, the HP bar prefab and the list of live targets in one shared
// registry, reached through Get(). Initialize must fill the templates before CreateTarget or
// CreateHpBar can return an object. Both instantiate a prefab and check its root for the expected
// component. CreateTarget does not add to the live list itself: that list changes through
// Register, Unregister and the runtime reset.
std::function<void(engine::GameObject&)> TargetReplayHooks::registerObject;
std::function<void(engine::GameObject&)> TargetReplayHooks::unregisterObject;

namespace {

const char* ShapeName(TargetShape shape) {
    switch (shape) {
        case TargetShape::Sphere:
            return "Sphere";
        case TargetShape::Bot:
            return "Bot";
        case TargetShape::Capsule:
            return "Capsule";
    }
    return "Unknown";
}

struct Registry {
    std::map<TargetShape, engine::Prefab> templates;
    engine::Prefab hpBarTemplate;
    // Spawn order; a target leaves when it is destroyed (or its object goes).
    std::vector<engine::Ref<TargetBase>> live;
};

// Never destroyed: targets leave the live list when the engine deletes them, which may happen
// after static destructors ran.
Registry& Get() {
    static Registry* registry = [] {
        auto* r = new Registry;
        // A runtime reset empties only the live list; the templates stay registered. The listener
        // is added once, when the registry is first used.
        engine::Runtime::AddResetListener([r] { r->live.clear(); });
        return r;
    }();
    return *registry;
}

}  // namespace

void TargetManager::Initialize(const TargetTemplateDefinition& definition) {
    Registry& r = Get();
    r.templates.clear();
    for (const TargetTemplate& entry : definition.templates) {
        if (r.templates.count(entry.shape))
            engine::Log::Warning(std::string("TargetDefinition: Target of shape ") +
                                 ShapeName(entry.shape) + " is defined more than once");
        r.templates[entry.shape] = entry.targetTemplate;
    }
    r.hpBarTemplate = definition.hpBarTemplate;
}

bool TargetManager::HasTemplate(TargetShape shape) {
    auto& t = Get().templates;
    auto it = t.find(shape);
    // A shape can be registered with an empty prefab, so finding its key is not enough.
    return it != t.end() && bool(it->second);
}

std::vector<engine::Prefab> TargetManager::AllTemplates() {
    Registry& r = Get();
    std::vector<engine::Prefab> all;
    // Goes in enum order (Sphere, Bot, Capsule), whatever order the definition listed them in.
    for (const auto& [shape, prefab] : r.templates)
        if (prefab) all.push_back(prefab);
    if (r.hpBarTemplate) all.push_back(r.hpBarTemplate);
    return all;
}

TargetBase* TargetManager::CreateTarget(TargetShape shape, engine::Vector3 position) {
    if (!HasTemplate(shape)) {
        engine::Log::Error(std::string("TargetManager: no target template of shape ") +
                           ShapeName(shape));
        return nullptr;
    }
    // HasTemplate has confirmed the entry, so operator[] cannot insert an empty one here.
    engine::GameObject* go = engine::Instantiate(Get().templates[shape], position);
    TargetBase* target = go ? go->GetComponent<TargetBase>() : nullptr;
    if (!target) {
        engine::Log::Error(std::string("TargetManager: the template of shape ") + ShapeName(shape) +
                           " has no target on its root");
        // Removes the unusable instance, so a failed call does not leave it in the scene.
        if (go) engine::Object::DestroyImmediate(go);
        return nullptr;
    }
    return target;
}

TargetHpBar* TargetManager::CreateHpBar(engine::Transform* followPoint, int maxHp) {
    Registry& r = Get();
    // Unlike CreateTarget, this logs nothing on failure, so callers must check for null.
    if (!r.hpBarTemplate) return nullptr;
    engine::GameObject* go = engine::Instantiate(r.hpBarTemplate);
    TargetHpBar* bar = go ? go->GetComponent<TargetHpBar>() : nullptr;
    if (!bar) {
        if (go) engine::Object::DestroyImmediate(go);
        return nullptr;
    }
    bar->Initialize(followPoint, maxHp);
    return bar;
}

std::vector<TargetBase*> TargetManager::ActiveTargets() {
    std::vector<TargetBase*> out;
    // A handle may be empty, or its target already marked destroyed, while still listed; both are
    // skipped.
    for (const auto& ref : Get().live)
        if (TargetBase* t = ref.Get(); t && !t->IsDestroyed()) out.push_back(t);
    return out;
}

void TargetManager::Register(TargetBase* target) {
    // Duplicates are not checked: a target registered twice appears twice in ActiveTargets, until
    // a single Unregister removes both entries.
    Get().live.emplace_back(target);
}

void TargetManager::Unregister(TargetBase* target) {
    auto& live = Get().live;
    // Dead handles go too, so the list never grows past the live targets.
    std::erase_if(live, [target](const engine::Ref<TargetBase>& r) {
        TargetBase* t = r.Get();
        return !t || t == target;
    });
}
