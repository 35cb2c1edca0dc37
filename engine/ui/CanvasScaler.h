// CanvasScaler: chooses a canvas's scale factor from the screen size.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine::ui {

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode UiScaleMode() const { return scaleMode; }
    void SetUiScaleMode(ScaleMode m) { scaleMode = m; }
    // Used by ConstantPixelSize.
    float ScaleFactor() const { return scaleFactor; }
    void SetScaleFactor(float f) { scaleFactor = f; }
    Vector2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vector2 r) { referenceResolution = r; }
    ScreenMatchMode GetScreenMatchMode() const { return matchMode; }
    void SetScreenMatchMode(ScreenMatchMode m) { matchMode = m; }
    // 0 matches the width, 1 the height; in between blends them logarithmically.
    float MatchWidthOrHeight() const { return match; }
    void SetMatchWidthOrHeight(float m);
    float ReferencePixelsPerUnit() const { return referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float v) { referencePixelsPerUnit = v; }

    // The scale factor for a screen of this size (pixels).
    float ComputeScaleFactor(Vector2 screenSize) const;

protected:
    bool WantsUpdates() const override { return false; }

private:
    ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1.0f;
    Vector2 referenceResolution{800.0f, 600.0f};
    ScreenMatchMode matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float match = 0.0f;
    float referencePixelsPerUnit = 100.0f;
};

}  // namespace engine::ui
