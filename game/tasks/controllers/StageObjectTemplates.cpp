// StageObjectTemplates: a registry of stage object templates by name.
#include "game/tasks/controllers/StageObjectTemplates.h"

#include <map>
#include <utility>

#include "engine/replay/ReplayObject.h"
#include "engine/replay/ReplayTransform.h"

namespace {
// Holds the stage object templates in one map shared by the whole program. Register wraps each
// build function so that the copies it makes carry replay components, and Find and All return
// copies of the stored prefabs. The map is a function-local static, created on first use, so it
// exists however early a template is registered.
std::map<std::string, engine::Prefab, std::less<>>& Registry() {
    static std::map<std::string, engine::Prefab, std::less<>> registry;
    return registry;
}
}  // namespace

void StageObjectTemplates::Register(const std::string& name, engine::Prefab prefab) {
    auto build = std::move(prefab.build);
    // A prefab without a build function is ignored, and an earlier template of the same name stays
    // in place.
    if (!build) return;
    // The lambda captures `name` and `build` by value because it outlives this call and the
    // caller's string.
    Registry()[name] = engine::Prefab{name, [name, build](engine::Transform* parent) {
                                          engine::GameObject* root = build(parent);
                                          // A root that already has a ReplayObject keeps its own
                                          // id and gets no ReplayTransform here; a null root is
                                          // passed through.
                                          if (root && !root->GetComponent<engine::ReplayObject>()) {
                                              root->AddComponent<engine::ReplayObject>()->prefabId =
                                                  name;
                                              auto* t = root->AddComponent<engine::ReplayTransform>();
                                              t->recordScale = false;
                                          }
                                          return root;
                                      }};
}

std::vector<engine::Prefab> StageObjectTemplates::All() {
    std::vector<engine::Prefab> all;
    // The result is sorted by name, not by order of registration.
    for (const auto& [name, prefab] : Registry()) all.push_back(prefab);
    return all;
}

engine::Prefab StageObjectTemplates::Find(std::string_view name) {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    auto it = Registry().find(name);
    return it == Registry().end() ? engine::Prefab{} : it->second;
}

void StageObjectTemplates::ClearForTests() {
    Registry().clear();
}
