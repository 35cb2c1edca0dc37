// CanvasScaler: scale factor from the screen size and the reference resolution.
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine::ui {

void CanvasScaler::SetMatchWidthOrHeight(float m) {
    match = Mathf::Clamp01(m);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    float rw = screen.x / referenceResolution.x;
    float rh = screen.y / referenceResolution.y;
    switch (matchMode) {
        case ScreenMatchMode::Expand:
            return std::min(rw, rh);
        case ScreenMatchMode::Shrink:
            return std::max(rw, rh);
        case ScreenMatchMode::MatchWidthOrHeight:
        default: {
            // Blending in log space keeps a 2x wider and a 2x taller screen symmetric.
            float logW = std::log2(rw), logH = std::log2(rh);
            return std::pow(2.0f, logW + (logH - logW) * match);
        }
    }
}

}  // namespace engine::ui
