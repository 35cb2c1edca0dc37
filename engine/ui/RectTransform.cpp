// RectTransform layout math: anchors, pivot, offsets and corners.
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/internal/LayoutVersion.h"

namespace engine::ui {
namespace {

Vector2 Mul(Vector2 a, Vector2 b) {
    return {a.x * b.x, a.y * b.y};
}

}  // namespace

void RectTransform::SetAnchorMin(Vector2 v) {
    if (anchorMin == v) return;
    anchorMin = v;
    LayoutChanged();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (anchorMax == v) return;
    anchorMax = v;
    LayoutChanged();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (anchorMin == min && anchorMax == max) return;
    anchorMin = min;
    anchorMax = max;
    LayoutChanged();
}

void RectTransform::SetPivot(Vector2 v) {
    if (pivot == v) return;
    pivot = v;
    LayoutChanged();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    if (anchoredPosition == v) return;
    anchoredPosition = v;
    Moved();
}

void RectTransform::Moved() {
    // Layout reads no rect's place, only sizes; a layout group sets its children's places, so
    // a child of one moved by hand is laid out again to be put back. Any other rect is placed
    // at once, and its children's reference points depend on its size, not its place.
    if (PlacedByLayoutGroup()) internal::LayoutVersion::MarkChanged();
    SyncLocalPosition();
}

bool RectTransform::PlacedByLayoutGroup() const {
    const Transform* parent = Parent();
    return parent && parent->GetGameObject()->GetComponent<ILayoutGroup>();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (sizeDelta == v) return;
    sizeDelta = v;
    LayoutChanged();
}

Vector2 RectTransform::OffsetMin() const {
    return anchoredPosition - Mul(sizeDelta, pivot);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - OffsetMin();
    if (offset == Vector2::zero()) return;
    sizeDelta -= offset;
    anchoredPosition += Mul(offset, Vector2::one() - pivot);
    LayoutChanged();
}

Vector2 RectTransform::OffsetMax() const {
    return anchoredPosition + Mul(sizeDelta, Vector2::one() - pivot);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - OffsetMax();
    if (offset == Vector2::zero()) return;
    sizeDelta += offset;
    anchoredPosition += Mul(offset, pivot);
    LayoutChanged();
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
    LayoutChanged();
}

void RectTransform::SetAnchorsSizeAndPosition(Vector2 min, Vector2 max, Vector2 size,
                                              Vector2 position) {
    const bool resized = anchorMin != min || anchorMax != max || sizeDelta != size;
    const bool moved = anchoredPosition != position;
    anchorMin = min;
    anchorMax = max;
    sizeDelta = size;
    anchoredPosition = position;
    if (resized) {
        LayoutChanged();
    } else if (moved) {
        Moved();
    }
}

RectTransform* RectTransform::ParentRect() const {
    return CachedCast<RectTransform>(Parent());
}

Vector2 RectTransform::ParentSize() const {
    RectTransform* p = ParentRect();
    return p ? p->GetRect().size() : Vector2::zero();
}

Rect RectTransform::GetRect() const {
    if (!sizeValid) {
        cachedSize = Mul(ParentSize(), anchorMax - anchorMin) + sizeDelta;
        sizeValid = true;
    }
    return {-pivot.x * cachedSize.x, -pivot.y * cachedSize.y, cachedSize.x, cachedSize.y};
}

Vector2 RectTransform::AnchorReference() const {
    RectTransform* p = ParentRect();
    if (!p) return Vector2::zero();
    Rect pr = p->GetRect();
    Vector2 a = anchorMin + Mul(anchorMax - anchorMin, pivot);
    return pr.min() + Mul(pr.size(), a);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = GetRect();
    return {Vector3(r.xMin(), r.yMin(), 0), Vector3(r.xMin(), r.yMax(), 0),
            Vector3(r.xMax(), r.yMax(), 0), Vector3(r.xMax(), r.yMin(), 0)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    const Matrix4x4& m = LocalToWorldMatrix();
    for (auto& v : c) v = m.MultiplyPoint3x4(v);
    return c;
}

Rect RectTransform::WorldRect() const {
    auto c = GetWorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& v : c) {
        x0 = std::fmin(x0, v.x);
        x1 = std::fmax(x1, v.x);
        y0 = std::fmin(y0, v.y);
        y1 = std::fmax(y1, v.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Vector2 RectTransform::ScreenPointToLocal(Vector2 p) const {
    // The screen ray runs along +z; meet the rectangle's plane, then go to local space.
    auto c = GetWorldCorners();
    Vector3 n = Vector3::Cross(c[1] - c[0], c[3] - c[0]);
    Vector3 origin(p.x, p.y, 0.0f);
    Vector3 hit = origin;
    if (std::fabs(n.z) > 1e-12f) {
        float t = Vector3::Dot(c[0] - origin, n) / n.z;
        hit = origin + Vector3(0, 0, t);
    } else {
        // Seen edge on (or a zero-size rect): use the plane z of the pivot.
        hit.z = Position().z;
    }
    Vector3 local = InverseTransformPoint(hit);
    return {local.x, local.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
    Rect r = GetRect();
    if (r.width <= 0 || r.height <= 0) return false;
    // The rectangle's world image is the parallelogram c0 + a (c3 - c0) + b (c1 - c0); the
    // screen ray along +z meets it where x and y agree, which a 2 x 2 system gives without
    // going back up the parents. The point is inside for a and b in [0, 1].
    auto c = GetWorldCorners();
    const float ux = c[3].x - c[0].x, uy = c[3].y - c[0].y;
    const float vx = c[1].x - c[0].x, vy = c[1].y - c[0].y;
    const float det = ux * vy - uy * vx;
    // Scaled to nothing along an axis (an underline at scale 0) or seen edge on, the rectangle
    // covers no screen point.
    if (std::fabs(det) <= 1e-12f) return false;
    const float dx = screenPoint.x - c[0].x, dy = screenPoint.y - c[0].y;
    const float a = (dx * vy - dy * vx) / det;
    const float b = (ux * dy - uy * dx) / det;
    return a >= 0.0f && a <= 1.0f && b >= 0.0f && b <= 1.0f;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = int(axis);
    sizeDelta[i] = size - ParentSize()[i] * (anchorMax[i] - anchorMin[i]);
    LayoutChanged();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchorValue = end ? 1.0f : 0.0f;
    anchorMin[axis] = anchorValue;
    anchorMax[axis] = anchorValue;
    sizeDelta[axis] = size;
    anchoredPosition[axis] =
        end ? -inset - size * (1.0f - pivot[axis]) : inset + size * pivot[axis];
    LayoutChanged();
}

void RectTransform::SyncLocalPosition() {
    Vector2 target = AnchorReference() + anchoredPosition;
    syncedLocal = target;
    Vector3 lp = LocalPosition();
    if (lp.x != target.x || lp.y != target.y) {
        syncing = true;
        SetLocalPosition({target.x, target.y, lp.z});
        syncing = false;
    }
}

// Sizes are read only by the layout group of a rect's parent and by the controllers of the
// rects whose rectangle changed (a group sizing its children, a fitter its own rect); with
// none of them, the placing below has done all a layout pass would. The rects below that kept
// their rectangle stop the placing, and what hangs from them lays out as before.
void RectTransform::LayoutChanged() {
    if (PlacedByLayoutGroup() || GetGameObject()->GetComponent<ILayoutController>())
        internal::LayoutVersion::MarkChanged();
    sizeValid = false;
    SyncLocalPosition();
    const Rect before = laidOutRect;
    laidOutRect = GetRect();
    PlaceChildren(before);
}

void RectTransform::PlaceChildren(const Rect& before) {
    for (Transform* child : Children())
        if (auto* rt = CachedCast<RectTransform>(child); rt && !rt->PlacedAlikeIn(before, laidOutRect))
            rt->ParentRectChanged();
}

bool RectTransform::PlacedAlikeIn(const Rect& a, const Rect& b) const {
    // A rect reads its parent's rectangle through its anchored span (its size) and its anchor
    // reference point, worked out here as GetRect and AnchorReference work them out.
    const Vector2 span = anchorMax - anchorMin;
    if (Mul(a.size(), span) != Mul(b.size(), span)) return false;
    const Vector2 at = anchorMin + Mul(span, pivot);
    return a.min() + Mul(a.size(), at) == b.min() + Mul(b.size(), at);
}

void RectTransform::ParentRectChanged() {
    sizeValid = false;
    SyncLocalPosition();
    // Children are placed against this rectangle's size and pivot alone: when it is what they
    // were last placed against, they stay where they are.
    Rect r = GetRect();
    if (r == laidOutRect) return;
    const Rect before = laidOutRect;
    laidOutRect = r;
    if (GetGameObject()->GetComponent<ILayoutController>()) internal::LayoutVersion::MarkChanged();
    PlaceChildren(before);
}

void RectTransform::OnTransformChanged() {
    if (syncing) return;
    internal::LayoutVersion::MarkChanged();
    sizeValid = false;  // the parent may be another one
    Vector3 lp = LocalPosition();
    if (lp.x != syncedLocal.x || lp.y != syncedLocal.y) {
        // Moved through the Transform (local or world position): keep the rectangle there.
        anchoredPosition = Vector2(lp.x, lp.y) - AnchorReference();
        syncedLocal = {lp.x, lp.y};
        // Under a new parent the size may be another one too.
        if (Rect r = GetRect(); r != laidOutRect) {
            const Rect before = laidOutRect;
            laidOutRect = r;
            PlaceChildren(before);
        }
    } else {
        // The parent changed (a new parent or sibling order): the reference point may have
        // moved, and with a new parent's size this rect's size and its children's points.
        LayoutChanged();
    }
}

}  // namespace engine::ui
