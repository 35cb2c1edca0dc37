// NewsPanelUI and InfoPanelUI: two small information panels that fade with their input flags.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

// Alpha moves towards 1 while the group is interactable and towards 0 otherwise, at
// 1 / fadeTime per second: the fade that follows SetVisible.
class FadingPanel : public engine::Component {
public:
    static constexpr float FADE_TIME = 0.2f;

    engine::Ref<engine::ui::CanvasGroup> canvas;

    // Input flags only; the alpha follows over FADE_TIME.
    void SetVisible(bool visible);

protected:
    void Update() override;
};

class NewsPanelUI : public FadingPanel {
public:
    static engine::Ref<NewsPanelUI> instance;

    engine::Ref<engine::ui::Text> textNews;

    void UpdateText(const std::string& text);
    // Hides the panel and stops showing news at start-up.
    void ButtonDismiss();

protected:
    void Awake() override;
    void OnDestroy() override;
};

class InfoPanelUI : public FadingPanel {
public:
    void OnClick() { SetVisible(false); }

protected:
    void OnEnable() override;

private:
    bool hiddenOnce = false;
};
