// StatsReplay: the replay tab: one row per stored replay, newest first, and the count.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

class StatsReplay : public engine::Component {
public:
    static engine::Ref<StatsReplay> instance;

    // Editor-set: the row template (a StatsReplayBar on its root), the list, the count text.
    engine::Prefab replayBar;
    engine::Ref<engine::ui::RectTransform> listLayout;
    engine::Ref<engine::ui::Text> textReplayCount;

    StatsReplay();

    // Destroys the rows and makes one per stored replay.
    void RebuildReplayList();
    // The rows of the last build (corrupted replays remove their own).
    const std::vector<engine::Ref<engine::GameObject>>& ReplayBars() const { return replayBars; }

protected:
    void OnEnable() override;
    bool WantsUpdates() const override { return false; }

private:
    std::vector<engine::Ref<engine::GameObject>> replayBars;
    bool built = false;
};
