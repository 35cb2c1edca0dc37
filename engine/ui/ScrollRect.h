// ScrollRect: moves a content rectangle inside a viewport by drag and wheel, with inertia.
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

// Normalized positions: 0 shows the content's left / bottom edge, 1 its right / top edge. A
// vertical list anchored at its top starts at verticalNormalizedPosition 1.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    RectTransform* Content() const { return content.Get(); }
    void SetContent(RectTransform* r);
    // Defaults to this object's rectangle.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* r) { viewport = r; }
    bool Horizontal() const { return horizontal; }
    void SetHorizontal(bool v) { horizontal = v; }
    bool Vertical() const { return vertical; }
    void SetVertical(bool v) { vertical = v; }
    MovementType GetMovementType() const { return movementType; }
    void SetMovementType(MovementType t) { movementType = t; }
    float Elasticity() const { return elasticity; }
    void SetElasticity(float e) { elasticity = e; }
    bool Inertia() const { return inertia; }
    void SetInertia(bool v) { inertia = v; }
    float DecelerationRate() const { return decelerationRate; }
    void SetDecelerationRate(float r) { decelerationRate = r; }
    // Canvas units per wheel step.
    float ScrollSensitivity() const { return scrollSensitivity; }
    void SetScrollSensitivity(float s) { scrollSensitivity = s; }
    Vector2 Velocity() const { return velocity; }
    void SetVelocity(Vector2 v) { velocity = v; }
    void StopMovement() { velocity = {}; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);
    float HorizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    // Fires with the normalized position whenever the content moves.
    UiEvent<Vector2>& OnValueChanged() { return onValueChanged; }

    // Moves the content the least distance that shows `child` (a descendant of the content)
    // wholly inside the viewport (or as much of it as fits, its top / left edge first).
    void ScrollIntoView(RectTransform* child);

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    // A vertical scrollbar drawn beside the content: `track` is shown only while the content is
    // taller than the viewport, and `handle` (a child of the track) spans the visible share of
    // the content at its scroll position. Both are kept in step after each frame's updates.
    void SetVerticalScrollbar(RectTransform* track, RectTransform* handle);
    RectTransform* VerticalScrollbarHandle() const { return scrollbarHandle.Get(); }

    // Content and viewport bounds in the viewport's local space (after layout).
    Rect ContentBounds() const;
    Rect ViewBounds() const;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void SetContentAnchoredPosition(Vector2 p);
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetNormalizedAxis(int axis, float value);
    void UpdateScrollbar();
    float NormalizedAxis(int axis) const;

    Ref<RectTransform> content;
    Ref<RectTransform> viewport;
    Ref<RectTransform> scrollbarTrack;
    Ref<RectTransform> scrollbarHandle;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 1.0f;
    Vector2 velocity;
    bool dragging = false;
    Vector2 pointerStartLocal;
    Vector2 contentStartPosition;
    Vector2 prevPosition;
    bool hasPrev = false;
    UiEvent<Vector2> onValueChanged;
};

}  // namespace engine::ui
