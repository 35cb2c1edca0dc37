// RectTransform: a Transform with a rectangle placed by anchors, pivot and offsets in its parent.
#pragma once

#include <array>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine::ui {

// The rectangle is laid out in the parent RectTransform's rectangle:
//   anchor area   = parent rect scaled by anchorMin..anchorMax
//   size          = anchor area size + sizeDelta
//   pivot point   = anchor reference point + anchoredPosition, where the reference point is
//                   the anchor area interpolated by the pivot
//   rect (local)  = (-pivot * size, size), relative to the pivot point
// The pivot point is the Transform's local position (x, y; z is kept), so rotation and scale
// from Transform apply about the pivot. Units are canvas units (screen pixels / scale factor).
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform() = default;

    Vector2 AnchorMin() const { return anchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return anchorMax; }
    void SetAnchorMax(Vector2 v);
    // Both anchors at once.
    void SetAnchors(Vector2 min, Vector2 max);
    Vector2 Pivot() const { return pivot; }
    // Keeps anchoredPosition, so the rectangle moves around the new pivot.
    void SetPivot(Vector2 v);
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vector2 v);
    Vector2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vector2 v);
    // Lower-left corner relative to the lower-left anchor; upper-right relative to upper-right.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 v);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 v);
    // Fills the parent: anchors 0..1, offsets 0.
    void Stretch();
    // Anchors, size and position at once, as the three setters in turn would leave them; the
    // rect and its children are placed once (layout groups place every child this way).
    void SetAnchorsSizeAndPosition(Vector2 min, Vector2 max, Vector2 size, Vector2 position);

    // The local rectangle, relative to the pivot point.
    Rect GetRect() const;
    // Corners in world space (screen pixels, y up, for a screen-space canvas): bottom-left,
    // top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;
    // Axis-aligned bounds of the world corners.
    Rect WorldRect() const;
    // True when the screen point falls inside the rectangle (edges included).
    bool ContainsScreenPoint(Vector2 screenPoint) const;
    // The screen point in this rectangle's local space (relative to the pivot).
    Vector2 ScreenPointToLocal(Vector2 screenPoint) const;

    // Sets sizeDelta so that the size along `axis` is `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors to one parent edge and places the rect `inset` from it with `size` along it.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // True when the parent holds a layout group, which sets this rect's size and place.
    bool PlacedByLayoutGroup() const;

    // A scroll view's content: its children are rows that mostly move with it, and the UI keeps
    // what it found drawing each of them for as long as the row stays as it was.
    bool HoldsRows() const { return holdsRows; }
    void SetHoldsRows(bool v) { holdsRows = v; }

    // The parent as a RectTransform, or null.
    RectTransform* ParentRect() const;
    // Size of the parent's rectangle (zero without a RectTransform parent).
    Vector2 ParentSize() const;

protected:
    void OnTransformChanged() override;
    // An ancestor moved, turned or scaled: this rect keeps its local place. Its reference
    // point depends on its parent's rectangle, whose changes reach it through LayoutChanged.
    void OnAncestorTransformChanged() override {}

private:
    Vector2 AnchorReference() const;
    // Places the Transform at the pivot point, then this rect's children (their reference
    // points depend on this rect).
    void SyncLocalPosition();
    // This rect changed: it is placed again, and its children against it.
    void LayoutChanged();
    // Only this rect's place changed.
    void Moved();
    // The children placed against `before` are placed again against laidOutRect, all but
    // those that read the same from both.
    void PlaceChildren(const Rect& before);
    // Whether this rect, placed in a parent rectangle `a` or `b`, ends up the same.
    bool PlacedAlikeIn(const Rect& a, const Rect& b) const;
    // The parent's rect changed: this rect is placed again, and its children only when its own
    // rect changed with it.
    void ParentRectChanged();

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100.0f, 100.0f};
    Vector2 syncedLocal;  // the local x, y this rect last placed itself at
    // The rectangle's size as last worked out from the parent's. Every change to this rect or
    // an ancestor's rect places the rects below it again, down to where the rects stay as
    // they were, and a new parent runs OnTransformChanged; both clear it.
    mutable Vector2 cachedSize;
    mutable bool sizeValid = false;
    // The rectangle the children were last placed against; none at first.
    Rect laidOutRect{std::numeric_limits<float>::quiet_NaN(), 0, 0, 0};
    bool syncing = false;
    bool holdsRows = false;
};

}  // namespace engine::ui
