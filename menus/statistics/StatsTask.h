// StatsTask: the task tab: one bar per ranked task with the number of results stored for it.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine::ui {
class RectTransform;
}

class StatsTask : public engine::Component {
public:
    // Editor-set: the bar template (a StatsBarText on its root) and the list that holds the bars.
    engine::Prefab statsBar;
    engine::Ref<engine::ui::RectTransform> listLayout;

protected:
    void OnEnable() override;
    bool WantsUpdates() const override { return false; }

private:
    bool built = false;
};
