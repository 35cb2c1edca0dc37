// SensitivityIndicatorUI: bars showing how far the pointer travels for a full turn (a full,
// a half and a quarter turn) at the current sensitivity.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

class SensitivityIndicatorUI : public engine::Component {
public:
    static engine::Ref<SensitivityIndicatorUI> instance;

    engine::Ref<engine::ui::Image> imageBarFull, imageBarHalf, imageBarQuart;
    float canvasPixelWidth = 1920.0f;  // read from the parent canvas when first enabled

    void SetVisible(bool visible);
    // Width of the full-turn bar in canvas units at the current settings.
    static float FullTurnWidth(float canvasPixelWidth);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool enabledOnce = false;
};
