// StageObjectTemplates: a registry of stage object templates by name.
#include "game/tasks/controllers/StageObjectTemplates.h"

#include <map>
#include <utility>

namespace {
std::map<std::string, engine::Prefab, std::less<>>& Registry() {
    static std::map<std::string, engine::Prefab, std::less<>> registry;
    return registry;
}
}  // namespace

void StageObjectTemplates::Register(const std::string& name, engine::Prefab prefab) {
    Registry()[name] = std::move(prefab);
}

engine::Prefab StageObjectTemplates::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? engine::Prefab{} : it->second;
}

void StageObjectTemplates::ClearForTests() {
    Registry().clear();
}
