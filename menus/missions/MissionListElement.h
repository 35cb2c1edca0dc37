// MissionListElement: one row of the title screen's mission list.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/l10n/LocalizeStringEvent.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Mission;

class MissionListElement : public engine::Component {
public:
    // Scene wiring.
    engine::Ref<engine::ui::Image> imageCheck;
    engine::Ref<engine::ui::Image> imageProgressSlider;  // scaled horizontally by the progress
    engine::Ref<engine::ui::Text> textDescription;
    engine::Ref<engine::ui::Text> textProgress;
    engine::Ref<engine::ui::Text> textCoin;

    // Shows the mission; the description follows later locale changes.
    void SetMission(const Mission& mission);

protected:
    bool WantsUpdates() const override { return false; }

private:
    engine::LocalizeStringEvent* Binding();
    engine::Ref<engine::LocalizeStringEvent> localize;
};
