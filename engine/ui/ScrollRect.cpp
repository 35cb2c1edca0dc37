// ScrollRect: content bounds against the viewport, drag, wheel, inertia and elasticity.
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {
namespace {

// Moves a content rectangle inside a viewport, measuring both in the viewport's local space. Drag
// and wheel handlers write the content's anchored position at once; LateUpdate then runs the
// spring or the glide, estimates velocity during a drag, fires onValueChanged and places the
// scrollbar. CalculateOffset is the shared limit: it returns the correction that brings a proposed
// move back within bounds, and the movement type decides where that is applied. Velocity carries
// over between frames until it decays or something such as a new press, ScrollIntoView or
// OnDisable clears it.
float RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    // Resistance grows with distance and the result tends towards viewSize. With over 100 and
    // viewSize 200 the fraction is 1 - 1/1.275, so about 43 units are returned.
    return (1 - (1 / ((std::fabs(over) * 0.55f / viewSize) + 1))) * viewSize * Mathf::Sign(over);
}

// Damped spring step that carries its speed between calls through velocity; dt must be above zero
// because the overshoot branch divides by it. From 0 towards 10 at rest, with smoothTime 0.1 and
// dt 0.05, x is 1, e is about 0.368, and the result is about 2.63 with velocity about 73.7.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step reached past the target from either side; landing on the target also
    // makes the velocity zero, so the spring does not swing back.
    if ((target - current > 0.0f) == (out > target)) {
        out = target;
        velocity = (out - target) / dt;
    }
    return out;
}

// Bounds of `rt` in the local space of `space`.
Rect BoundsIn(const RectTransform* rt, const RectTransform* space) {
    // The content hangs from the viewport: its own local matrix carries its corners there,
    // with no trip through the world and back up the viewport's parents.
    const bool child = rt->Parent() == space;
    auto c = child ? rt->GetLocalCorners() : rt->GetWorldCorners();
    const Matrix4x4 local =
        child ? Matrix4x4::TRS(rt->LocalPosition(), rt->LocalRotation(), rt->LocalScale())
              : Matrix4x4();
    // The limits start inverted so the first corner replaces them. Taking the extremes of the
    // transformed corners gives an axis-aligned box even when the content is rotated.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& w : c) {
        Vector3 l = child ? local.MultiplyPoint3x4(w) : space->InverseTransformPoint(w);
        x0 = std::min(x0, l.x);
        y0 = std::min(y0, l.y);
        x1 = std::max(x1, l.x);
        y1 = std::max(y1, l.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

}  // namespace

void ScrollRect::SetContent(RectTransform* r) {
    // The old content loses its mark before the new one gains it; setting the same content again
    // skips the clearing.
    if (RectTransform* old = content.Get(); old && old != r) old->SetHoldsRows(false);
    content = r;
    if (r) r->SetHoldsRows(true);
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = viewport.Get()) return v;
    return CachedCast<RectTransform>(GetTransform());
}

Rect ScrollRect::ViewBounds() const {
    RectTransform* v = Viewport();
    return v ? v->GetRect() : Rect();
}

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content.Get();
    RectTransform* v = Viewport();
    if (!c || !v) return {};
    Rect b = BoundsIn(c, v);
    // Content smaller than the view is treated as view-sized, placed by its pivot.
    Rect view = v->GetRect();
    Vector2 pivot = c->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float size = b.size()[axis], viewSize = view.size()[axis];
        float excess = viewSize - size;
        if (excess > 0) {
            // Padding keeps the pivot's edge where it was. For a view of 200, content of 50 and
            // pivot 1, the centre moves down by 75, so the padded top (centre + 100 - 75) equals
            // the old top (centre + 25).
            float centre = b.center()[axis] - excess * (pivot[axis] - 0.5f);
            if (axis == 0) {
                b.x = centre - viewSize / 2;
                b.width = viewSize;
            } else {
                b.y = centre - viewSize / 2;
                b.height = viewSize;
            }
        }
    }
    return b;
}

// Takes a move that has not been applied yet and returns what must be added to it to leave no gap
// at the view's edges. Passing zero measures how far the content is out of bounds now.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Rect cb = ContentBounds(), vb = ViewBounds();
    Vector2 min = cb.min(), max = cb.max();
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        float maxOffset = vb.xMax() - max.x;
        float minOffset = vb.xMin() - min.x;
        // A negative minOffset is a gap on the left. With the view at 0..200, content at 0..500
        // and delta 30, minOffset is -30, which cancels the move. The small tolerance ignores
        // rounding noise.
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        float maxOffset = vb.yMax() - max.y;
        float minOffset = vb.yMin() - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    // A switched-off axis keeps its present coordinate, so callers may pass a full 2D position.
    if (!horizontal) p.x = c->AnchoredPosition().x;
    if (!vertical) p.y = c->AnchoredPosition().y;
    c->SetAnchoredPosition(p);
}

float ScrollRect::NormalizedAxis(int axis) const {
    Rect cb = ContentBounds(), vb = ViewBounds();
    float cs = cb.size()[axis], vs = vb.size()[axis];
    // Nothing is hidden here and the division below would be by about zero, so the answer is just
    // one end or the other.
    if (cs <= vs || Mathf::Approximately(cs, vs))
        return vb.min()[axis] > cb.min()[axis] ? 1.0f : 0.0f;
    // Content 500 long starting 150 before a 200 long view gives 150 / 300 = 0.5.
    return (vb.min()[axis] - cb.min()[axis]) / (cs - vs);
}

void ScrollRect::SetNormalizedAxis(int axis, float value) {
    RectTransform* c = content.Get();
    if (!c) return;
    // The bounds below depend on current sizes, so layout has to run before they are read.
    UiSystem::UpdateLayout();
    Rect cb = ContentBounds(), vb = ViewBounds();
    float hidden = cb.size()[axis] - vb.size()[axis];
    // Inverse of NormalizedAxis: with 300 hidden and value 0.5, the content's minimum belongs 150
    // before the view's. The value is not clamped here.
    float contentMin = vb.min()[axis] - value * hidden;
    Vector2 ap = c->AnchoredPosition();
    // The anchored position shifts by the distance between the wanted and the measured minimum.
    float next = ap[axis] + contentMin - cb.min()[axis];
    if (std::fabs(ap[axis] - next) > 0.01f) {
        ap[axis] = next;
        c->SetAnchoredPosition(ap);
        velocity[axis] = 0;
    }
}

Vector2 ScrollRect::NormalizedPosition() const {
    return {NormalizedAxis(0), NormalizedAxis(1)};
}
void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedAxis(0, p.x);
    SetNormalizedAxis(1, p.y);
}
float ScrollRect::HorizontalNormalizedPosition() const {
    return NormalizedAxis(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalizedAxis(0, v);
}
float ScrollRect::VerticalNormalizedPosition() const {
    return NormalizedAxis(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedAxis(1, v);
}

void ScrollRect::ScrollIntoView(RectTransform* child) {
    RectTransform* c = content.Get();
    RectTransform* v = Viewport();
    if (!c || !v || !child || !child->IsChildOf(c)) return;
    UiSystem::UpdateLayout();
    Rect cb = BoundsIn(child, v), vb = v->GetRect();
    Vector2 delta;
    if (horizontal) {
        // A child at 250..300 in a view of 0..200 takes the second branch and moves by -100. One
        // wider than the view takes the first, whichever side it is on.
        if (cb.width > vb.width || cb.xMin() < vb.xMin())
            delta.x = vb.xMin() - cb.xMin();  // left edge first
        else if (cb.xMax() > vb.xMax())
            delta.x = vb.xMax() - cb.xMax();
    }
    if (vertical) {
        if (cb.height > vb.height || cb.yMax() > vb.yMax())
            delta.y = vb.yMax() - cb.yMax();  // top edge first
        else if (cb.yMin() < vb.yMin())
            delta.y = vb.yMin() - cb.yMin();
    }
    Vector2 pos = c->AnchoredPosition() + delta;
    // Elastic is corrected here as well as Clamped, so the jump does not end out of bounds and get
    // pulled back by the spring.
    if (movementType != MovementType::Unrestricted)
        pos += CalculateOffset(pos - c->AnchoredPosition());
    velocity = {};
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled()) return;
    RectTransform* v = Viewport();
    if (!content || !v) return;
    // Both start points are kept because OnDrag works from the total pointer travel, not from
    // steps; the elastic pull-back of one event therefore does not build up in the next.
    pointerStartLocal = v->ScreenPointToLocal(e.position);
    contentStartPosition = content->AnchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging || e.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled())
        return;
    RectTransform* v = Viewport();
    if (!content || !v) return;
    Vector2 local = v->ScreenPointToLocal(e.position);
    Vector2 pos = contentStartPosition + (local - pointerStartLocal);
    Vector2 offset = CalculateOffset(pos - content->AnchoredPosition());
    // This puts the content exactly on its limit. Elastic then gives back part of the overshoot:
    // offset points inward, so subtracting the rubber distance moves outward.
    pos += offset;
    if (movementType == MovementType::Elastic) {
        Rect vb = ViewBounds();
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, vb.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, vb.height);
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    // Velocity is left alone, so LateUpdate can carry on with the speed gathered during the drag.
    dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!IsActiveAndEnabled() || !content) return;
    Vector2 delta = e.scrollDelta;
    // Wheel up is positive; the content then moves down to show what is above.
    delta.y *= -1;
    if (vertical && !horizontal) {
        // With one axis enabled, the stronger wheel direction drives it, so a sideways wheel can
        // scroll a vertical list. The y sign has already been flipped at this point.
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 pos = content->AnchoredPosition() + delta * scrollSensitivity;
    // Elastic content may pass its edge here; the spring in LateUpdate brings it back.
    if (movementType == MovementType::Clamped)
        pos += CalculateOffset(pos - content->AnchoredPosition());
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnDisable() {
    dragging = false;
    velocity = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (dt > 0.0f) {
        if (!dragging && (offset != Vector2::zero() || velocity != Vector2::zero())) {
            Vector2 pos = c->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                // The spring takes over from the glide on an axis that is out of bounds, starting
                // from the speed it already has.
                if (movementType == MovementType::Elastic && offset[axis] != 0) {
                    float speed = velocity[axis];
                    pos[axis] = SmoothDamp(c->AnchoredPosition()[axis],
                                           c->AnchoredPosition()[axis] + offset[axis], speed,
                                           elasticity, dt);
                    if (std::fabs(speed) < 1) speed = 0;
                    velocity[axis] = speed;
                } else if (inertia) {
                    // Raising the rate to dt makes the decay independent of frame rate: at 0.135,
                    // a speed of 1000 falls to 135 after one second. Speeds below 1 are cut to
                    // zero so the glide ends.
                    velocity[axis] *= std::pow(decelerationRate, dt);
                    if (std::fabs(velocity[axis]) < 1) velocity[axis] = 0;
                    pos[axis] += velocity[axis] * dt;
                } else {
                    velocity[axis] = 0;
                }
            }
            if (movementType == MovementType::Clamped)
                pos += CalculateOffset(pos - c->AnchoredPosition());
            SetContentAnchoredPosition(pos);
        }
        // Must run before prevPosition is updated below. Blending by dt * 10 smooths the estimate:
        // a 0.02 s frame takes 20% of the newest speed.
        if (dragging && inertia && hasPrev) {
            Vector2 nv = (c->AnchoredPosition() - prevPosition) / dt;
            velocity = Vector2::Lerp(velocity, nv, dt * 10);
        }
    }
    // Comparing with the last recorded position catches moves from handlers, setters and outside
    // code alike. The first pass only records, without firing the event.
    if (!hasPrev || c->AnchoredPosition() != prevPosition) {
        prevPosition = c->AnchoredPosition();
        bool first = !hasPrev;
        hasPrev = true;
        if (!first) onValueChanged.Invoke(NormalizedPosition());
    }
    UpdateScrollbar();
}

void ScrollRect::SetVerticalScrollbar(RectTransform* track, RectTransform* handle) {
    scrollbarTrack = track;
    scrollbarHandle = handle;
    UpdateScrollbar();
}

void ScrollRect::UpdateScrollbar() {
    RectTransform* track = scrollbarTrack.Get();
    RectTransform* handle = scrollbarHandle.Get();
    if (!track || !handle || !content) return;
    const float contentHeight = ContentBounds().height, viewHeight = ViewBounds().height;
    // Half a unit of slack keeps rounding differences from showing the track.
    const bool needed = contentHeight > viewHeight + 0.5f && viewHeight > 0;
    if (track->GetGameObject()->ActiveSelf() != needed) track->GetGameObject()->SetActive(needed);
    if (!needed) return;
    const float share = std::clamp(viewHeight / contentHeight, 0.05f, 1.0f);
    // 1 shows the content's top: the handle then sits at the top of the track.
    const float top = std::clamp(VerticalNormalizedPosition(), 0.0f, 1.0f);
    // With content 1000 and view 250 the share is 0.25; at position 1 the handle spans 0.75..1 of
    // the track, at position 0 it spans 0..0.25.
    const float bottom = (1.0f - share) * top;
    handle->SetAnchors({0, bottom}, {1, bottom + share});
    handle->SetOffsetMin({0, 0});
    handle->SetOffsetMax({0, 0});
}

}  // namespace engine::ui
