// GraphLineElement: one line segment of a result graph, between two points of its parent.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine::ui {
class RectTransform;
}

// The segment's pivot is on its left edge, centred vertically; it is stretched to the
// distance between the points and turned towards the second one.
class GraphLineElement : public engine::Component {
public:
    // Points are in 0..1 of the parent's rectangle.
    void Initialize(engine::ui::RectTransform* parentRect, float fromX, float fromY, float toX,
                    float toY, float lineWidth);

    engine::Vector2 AnchorFrom() const { return anchorFrom; }
    engine::Vector2 AnchorTo() const { return anchorTo; }

protected:
    // Redraws after every frame's updates when the parent's rectangle moved or changed size.
    void LateUpdate() override;

private:
    void Draw();

    engine::Ref<engine::ui::RectTransform> parentRect;
    engine::Vector2 anchorFrom;
    engine::Vector2 anchorTo;
    engine::Rect previousRect;
};
