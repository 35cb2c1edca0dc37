// StatsTask: builds the task bars once; names and values follow locale changes.
#include "menus/statistics/StatsTask.h"

#include "engine/l10n/LocalizeStringEvent.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/results/ResultManager.h"
#include "game/results/ResultSet.h"
#include "game/tasks/GameList.h"
#include "game/tasks/TaskOfficialRanked.h"
#include "menus/statistics/StatsBarText.h"

namespace {

// Makes one bar per ranked task the first time the tab is enabled. Each bar gets two localized
// strings, the task's name and its play count, and Bind attaches a LocalizeStringEvent to the text
// so that the string is resolved by the binding and not written here. The counts are read during
// that single build.
void Bind(engine::ui::Text* text, engine::LocalizedString value) {
    if (!text) return;
    auto* binding = text->GetGameObject()->AddComponent<engine::LocalizeStringEvent>();
    binding->AddTarget(text);
    binding->SetStringReference(std::move(value));
}

}  // namespace

void StatsTask::OnEnable() {
    // built is set only once template and list are wired; until then each enable tries again.
    if (built || !statsBar || !listLayout) return;
    built = true;
    for (const auto& task : GameList::GetRankedTasks()) {
        engine::GameObject* go = engine::Instantiate(statsBar, listLayout.Get());
        auto* bar = go ? go->GetComponent<StatsBarText>() : nullptr;
        if (!bar) continue;
        const ResultSet* set = ResultManager::GetResultSet(task->TaskId());
        engine::LocalizedString plays("UIText_Stats", "TaskPlays");
        // A task without a result set counts as 0 plays.
        plays.arguments = {engine::FormatArg(set ? set->ResultCount() : 0)};
        Bind(bar->barName.Get(), engine::LocalizedString("GameText_TaskName", task->TaskId()));
        Bind(bar->barValue.Get(), std::move(plays));
    }
    engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(listLayout.Get());
}
