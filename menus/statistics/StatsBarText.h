// StatsBarText: the name and value texts of one bar of the task tab.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Text;
}

class StatsBarText : public engine::Component {
public:
    engine::Ref<engine::ui::Text> barName;
    engine::Ref<engine::ui::Text> barValue;

protected:
    bool WantsUpdates() const override { return false; }
};
