// Graphic: base of everything the UI draws (colour, raycast target, canvas lookup).
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace engine::ui {

class Canvas;
class RectTransform;
namespace internal {
class Painter;
}

class Graphic : public Component {
public:
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    // Only raycast targets are hit by pointer events.
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool v) { raycastTarget = v; }

    RectTransform* GetRectTransform() const;
    // The nearest canvas on this object or above it.
    Canvas* GetCanvas() const;

    // Selectables tint and toggles fade their graphics through these, on top of the colour,
    // so a tween of the colour and a tint never fight. The change is immediate.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color TintColor() const { return tint; }
    // colour * tint, with the alpha of the canvas groups above.
    Color DrawColor() const;
    // The same with the canvas groups' alpha already known (the painter carries it).
    Color DrawColor(float groupAlpha) const;

    // Resizes the rectangle to the content's natural size where there is one.
    virtual void SetNativeSize() {}
    // A further test after the point fell inside the rectangle and the masks.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const { return true; }

    // Emits this graphic's geometry in its local space (internal to the UI).
    virtual void Paint(internal::Painter& painter) const = 0;

protected:
    bool WantsUpdates() const override { return false; }

private:
    Color color = Color::white();
    Color tint = Color::white();
    bool raycastTarget = true;
};

}  // namespace engine::ui
