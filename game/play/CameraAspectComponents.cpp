// CameraAspectComponents: the letterbox viewport.
#include "game/play/CameraAspectComponents.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace {
// Computes a centred viewport with the design's height-to-width ratio, gives it to the camera on
// the same object in Awake, and then removes the component, so later changes of screen size are
// not followed.
float Round2(float v) {
    return float(engine::Mathf::RoundHalfEven(double(v) * 100.0) / 100.0);
}
}  // namespace

engine::Rect CameraAspectComponents::FitViewport(float designH, float designW, float screenH,
                                                 float screenW) {
    engine::Rect r{0, 0, 1, 1};
    // No division by zero: a degenerate size keeps the full viewport.
    if (designW <= 0 || screenW <= 0 || designH <= 0 || screenH <= 0) return r;
    // For a 1136 by 640 design on a screen 1080 high and 1920 wide, d is 1.775 and s is 0.5625.
    // The width becomes s / d = 0.32 and x becomes 0.34, leaving bars at both sides.
    const float d = designH / designW, s = screenH / screenW;
    if (d > s)
        r = {(1 - s / d) * 0.5f, 0, s / d, 1};
    else if (d < s)
        r = {0, (1 - d / s) * 0.5f, 1, d / s};
    return {Round2(r.x), Round2(r.y), Round2(r.width), Round2(r.height)};
}

void CameraAspectComponents::Awake() {
    if (auto* camera = GetGameObject()->GetComponent<engine::Camera>())
        camera->rect = FitViewport(_sizeH, _sizeW, float(engine::Screen::Height()),
                                   float(engine::Screen::Width()));
    engine::Object::Destroy(this);
}
