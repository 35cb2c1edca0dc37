// StatsReplay: the replay list, built when the tab is first shown and after a delete.
#include "menus/statistics/StatsReplay.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/l10n/LocalizationSettings.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/results/Replays.h"
#include "game/startup/Properties.h"
#include "menus/statistics/StatsReplayBar.h"

// Keeps one row object per replay that Replays returns, and publishes itself through instance so
// that a row can ask for a rebuild after a delete. The first OnEnable prepares the folder and
// builds the list; later ones only renew instance. RebuildReplayList starts from nothing each
// time: old rows go, files are read, rows are made and filled, then the layout and the count text
// follow.
engine::Ref<StatsReplay> StatsReplay::instance;

StatsReplay::StatsReplay() {
    instance = this;
}

void StatsReplay::OnEnable() {
    instance = this;
    if (built) return;
    built = true;
    try {
        Replays::CreateFolder();
    } catch (const std::exception& e) {
        // Logged only: the list is still built, so the tab shows its count even without the
        // folder.
        engine::Log::Exception(e.what());
    }
    RebuildReplayList();
}

void StatsReplay::RebuildReplayList() {
    for (const auto& row : replayBars)
        if (engine::GameObject* go = row.Get()) engine::Object::DestroyImmediate(go);
    replayBars.clear();
    std::vector<ReplayMetadata> replays;
    try {
        // If this throws, replays stays empty: no rows are made and the count shows 0.
        replays = Replays::GetReplayFilesFromNew();
    } catch (const std::exception& e) {
        engine::Log::Exception(e.what());
    }
    if (listLayout && replayBar)
        for (const ReplayMetadata& metadata : replays) {
            engine::GameObject* go = engine::Instantiate(replayBar, listLayout.Get());
            if (!go) continue;
            replayBars.emplace_back(go);
            if (auto* bar = go->GetComponent<StatsReplayBar>()) bar->Initialize(metadata);
        }
    engine::Log::Info("Replays: " + std::to_string(replays.size()));
    if (listLayout) engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(listLayout.Get());
    if (engine::ui::Text* count = textReplayCount.Get())
        count->SetText(engine::LocalizationSettings::GetLocalizedString(
            "UIText_Stats", "ReplayCount", int(replays.size()), Properties::REPLAY_MAX));
}
