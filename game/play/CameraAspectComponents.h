// CameraAspectComponents: fits the camera's viewport to the design aspect (letterbox or
// pillarbox) once, then removes itself.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Rect.h"

class CameraAspectComponents : public engine::Component {
public:
    float _sizeH = 1136;  // design size in pixels
    float _sizeW = 640;

    // The viewport for a screen of that size: the design ratio centred, each value rounded to
    // 2 decimals (halves to even); the full screen when the ratios match or a size is 0.
    static engine::Rect FitViewport(float designH, float designW, float screenH, float screenW);

protected:
    void Awake() override;
    bool WantsUpdates() const override { return false; }
};
