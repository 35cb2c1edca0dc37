// MissionPanelUI: the mission panel, faded in and out by its interactable flag.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"

class MissionPanelUI : public engine::Component {
public:
    static constexpr float FADE_TIME = 0.2f;

    engine::Ref<engine::ui::CanvasGroup> canvas;

    void SetVisible(bool visible);
    void OnClick() { SetVisible(false); }

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool initialised = false;
};
