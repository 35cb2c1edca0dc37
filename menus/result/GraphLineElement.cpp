// GraphLineElement: length and angle of a segment from its parent's size.
#include "menus/result/GraphLineElement.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/RectTransform.h"

// Places a segment at its first point and stretches and turns it to reach the second. Initialize
// stores the points and sets what does not depend on the parent's size, then Draw works out length
// and angle, and LateUpdate calls Draw again when the parent's rectangle changes.
void GraphLineElement::Initialize(engine::ui::RectTransform* parent, float fromX, float fromY,
                                  float toX, float toY, float lineWidth) {
    parentRect = parent;
    anchorFrom = {fromX, fromY};
    anchorTo = {toX, toY};
    auto* rect = GetGameObject()->GetTransformAs<engine::ui::RectTransform>();
    // Both anchors sit on the same point, so the sizes set later are absolute and do not stretch
    // with the parent.
    rect->SetAnchors(anchorFrom, anchorFrom);
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical, lineWidth);
    Draw();
}

void GraphLineElement::Draw() {
    engine::ui::RectTransform* parent = parentRect.Get();
    if (!parent) return;
    engine::Rect r = parent->GetRect();
    // Returning here leaves previousRect untouched, so LateUpdate goes on comparing with the last
    // rectangle drawn for.
    if (r.width == 0 || r.height == 0) return;
    // Offsets are scaled before the angle is taken, as the parent need not be square. In a 200 by
    // 100 parent, offsets of 0.2 and 0.3 become 40 and 30: length 50, angle about 36.9 degrees.
    float dx = r.width * (anchorTo.x - anchorFrom.x);
    float dy = r.height * (anchorTo.y - anchorFrom.y);
    auto* rect = GetGameObject()->GetTransformAs<engine::ui::RectTransform>();
    rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Horizontal,
                                    std::sqrt(dx * dx + dy * dy));
    rect->SetLocalRotation(
        engine::Quaternion::Euler(0, 0, std::atan2(dy, dx) * engine::Mathf::Rad2Deg));
    previousRect = parent->WorldRect();
}

void GraphLineElement::LateUpdate() {
    engine::ui::RectTransform* parent = parentRect.Get();
    if (!parent) return;
    engine::Rect now = parent->WorldRect();
    if (now.x != previousRect.x || now.y != previousRect.y || now.width != previousRect.width ||
        now.height != previousRect.height)
        Draw();
}
