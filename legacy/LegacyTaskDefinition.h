// LegacyTaskDefinition: editor data pairing a legacy task id (the game name old custom-task
// records carry, equal to the id of the ranked task whose parameters bear the same names)
// with the mode component of its template, whose descriptor names the record's values.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "legacy/GameMode.h"
#include "legacy/GameParameters.h"

class LegacyTaskDefinition {
public:
    std::string taskId;
    // The GameMode component on the mode's template object.
    engine::Ref<GameMode> taskTemplate;

    // The template's descriptor; null when the definition has no template.
    std::shared_ptr<const GameParameters> GetGameParameters() const;
    // Sets `taskTemplate` to the GameMode component of `templateObject` (null when it has none).
    void SetTaskTemplate(engine::GameObject* templateObject);

    // The definitions of "legacy/LegacyTaskDefinitions.json" under `assetsFolder` (the packaged
    // assets when empty). Each one owns its template component, which is in no scene. An entry
    // with an empty id or an unknown mode is logged and left out; an unreadable file gives none.
    static std::vector<std::shared_ptr<const LegacyTaskDefinition>> LoadFromAssets(
        const std::string& assetsFolder = "");
    static std::vector<std::shared_ptr<const LegacyTaskDefinition>> Parse(std::string_view text);

    // Lookups in the catalogue's definitions (GameList::TaskControllerDatabase); null when none.
    static const LegacyTaskDefinition* Find(std::string_view legacyTaskId);
    static const LegacyTaskDefinition* FindByMode(std::string_view modeName);

    // Makes the task definition collection read the definitions and GameList answer
    // GetLegacyTaskParameters from them.
    static void Install();

private:
    std::shared_ptr<GameMode> ownedTemplate;
};
