// StatsGeneral: the general tab: total play time, runs, runs per task type, coins, missions.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

class StatsGeneral : public engine::Component {
public:
    // Editor-set.
    engine::Ref<engine::ui::Text> totalPlayTime, totalTasksPlayed, flickingPlayed, trackingPlayed,
        precisionPlayed, customPlayed, coinsEarned, missionsCleared;

    // "hh:mm:ss" of whole seconds; the hours are not limited to two digits.
    static std::string FormatPlayTime(float seconds);

protected:
    void OnEnable() override;
    void FixedUpdate() override;

private:
    bool shown = false;
};
