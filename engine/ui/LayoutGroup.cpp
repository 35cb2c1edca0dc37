// Layout groups: the shared placement math and the horizontal, vertical and grid groups.
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine::ui {

RectTransform* LayoutGroup::Rect() const {
    return CachedCast<RectTransform>(GetTransform());
}

// Rebuilds rectChildren in the order of the transform's children. The vertical input pass and both
// placing passes read the list as it stands, so this must run before them; a child activated later
// is not placed until the next call.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren.clear();
    for (Transform* t : GetTransform()->Children()) {
        auto* rt = CachedCast<RectTransform>(t);
        if (!rt || !rt->GetGameObject()->ActiveInHierarchy()) continue;
        bool ignore = false;
        for (auto& c : rt->GetGameObject()->Components())
            if (auto* ig = CachedCast<ILayoutIgnorer>(c.get());
                ig && c->IsActiveAndEnabled() && ig->IgnoreLayout())
                ignore = true;
        if (!ignore) rectChildren.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    totalMin[axis] = min;
    totalPreferred[axis] = preferred;
    totalFlexible[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    return axis == 0 ? AnchorColumn(childAlignment) : AnchorRow(childAlignment);
}

// The start is the near padding plus the alignment's share of the surplus. With a width of 200, 10
// of padding on each side, content of 100 and alignment 0.5, the surplus is 80 and the start is 10
// + 40 = 50. Content that does not fit makes the surplus negative, which moves the start back.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required =
        requiredSpaceWithoutPadding + float(axis == 0 ? padding.Horizontal() : padding.Vertical());
    float available = Rect()->GetRect().size()[axis];
    float surplus = available - required;
    return float(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float scale) {
    SetChildAlongAxis(child, axis, pos, child->SizeDelta()[axis], scale);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size,
                                    float scale) {
    if (!child) return;
    Vector2 sd = child->SizeDelta();
    sd[axis] = size;
    Vector2 ap = child->AnchoredPosition();
    // The anchored position locates the pivot, so the pivot's share of the scaled size is added to
    // the edge. Anchored y grows upwards while pos grows downwards, hence the negation and 1 -
    // pivot. For pos 10, size 40, scale 1 and pivot 0.25 on both axes, x is 10 + 10 = 20 and y is
    // -10 - 30 = -40.
    ap[axis] = axis == 0 ? pos + size * child->Pivot()[axis] * scale
                         : -pos - size * (1.0f - child->Pivot()[axis]) * scale;
    // Both vectors keep the other axis as it was read, so the horizontal and vertical passes do
    // not undo each other's values.
    child->SetAnchorsSizeAndPosition(Vector2::up(), Vector2::up(), sd, ap);
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis,
                                                    bool controlSize, bool expand, float& min,
                                                    float& preferred, float& flexible) const {
    if (!controlSize) {
        min = child->SizeDelta()[axis];
        preferred = min;
        flexible = 0;
    } else {
        const LayoutUtility::Sizes sizes = LayoutUtility::GetSizes(child, axis);
        min = sizes.min;
        preferred = sizes.preferred;
        flexible = sizes.flexible;
    }
    // This applies to uncontrolled children too: they keep their own size but can get a larger
    // cell, inside which SetChildrenAlongAxis aligns them.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = float(axis == 0 ? padding.Horizontal() : padding.Vertical());
    bool controlSize = control[axis];
    bool scaleOn = useScale[axis];
    bool expand = forceExpand[axis];
    float totalMinV = combinedPadding, totalPrefV = combinedPadding, totalFlexV = 0;
    // True when the axis runs across the line of children: axis 0 of a vertical group or axis 1 of
    // a horizontal one. Sizes then combine by maximum, otherwise by sum.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    int count = int(rectChildren.size());
    std::vector<ChildSizes>& sizes = childSizes[axis];
    sizes.resize(size_t(count));
    for (int i = 0; i < count; ++i) {
        RectTransform* child = rectChildren[size_t(i)];
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, expand, min, preferred, flexible);
        // Stored before scaling, because SetChildrenAlongAxis applies the scale itself and would
        // otherwise count it twice.
        sizes[size_t(i)] = {min, preferred, flexible};
        if (scaleOn) {
            float s = child->LocalScale()[axis];
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (alongOtherAxis) {
            totalMinV = std::max(min + combinedPadding, totalMinV);
            totalPrefV = std::max(preferred + combinedPadding, totalPrefV);
            totalFlexV = std::max(flexible, totalFlexV);
        } else {
            totalMinV += min + spacing;
            totalPrefV += preferred + spacing;
            totalFlexV += flexible;
        }
    }
    // The loop added a gap after each child, which is one too many: three children of 20 with
    // spacing 5 give 75, less 5 is 70, plus padding. An empty group reports just its padding.
    if (!alongOtherAxis && count > 0) {
        totalMinV -= spacing;
        totalPrefV -= spacing;
    }
    totalPrefV = std::max(totalMinV, totalPrefV);
    SetLayoutInputForAxis(totalMinV, totalPrefV, totalFlexV, axis);
    childSizesFresh[axis] = true;
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    float size = Rect()->GetRect().size()[axis];
    bool controlSize = control[axis];
    bool scaleOn = useScale[axis];
    bool expand = forceExpand[axis];
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    int count = int(rectChildren.size());
    auto indexAt = [&](int i) { return size_t(reverse ? count - 1 - i : i); };
    auto childAt = [&](int i) { return rectChildren[indexAt(i)]; };
    // Stored sizes serve a single placing pass. If CalcAlongAxis has not run since the last one,
    // or the child count differs, the children are measured again.
    const bool known = childSizesFresh[axis] && childSizes[axis].size() == size_t(count);
    childSizesFresh[axis] = false;
    auto sizesAt = [&](int i, float& min, float& preferred, float& flexible) {
        if (known) {
            const ChildSizes& c = childSizes[axis][indexAt(i)];
            min = c.min;
            preferred = c.preferred;
            flexible = c.flexible;
        } else {
            GetChildSizes(childAt(i), axis, controlSize, expand, min, preferred, flexible);
        }
    };
    if (alongOtherAxis) {
        float inner = size - float(axis == 0 ? padding.Horizontal() : padding.Vertical());
        for (int i = 0; i < count; ++i) {
            RectTransform* child = childAt(i);
            float min, preferred, flexible;
            sizesAt(i, min, preferred, flexible);
            float scale = scaleOn ? child->LocalScale()[axis] : 1.0f;
            // A child without flexible size stops at its preferred size, while a flexible one
            // fills the inner space. With size 100 and padding 10 on both sides, inner is 80: a
            // child of min 20 and preferred 50 gets 50, or 80 if flexible. A flexible child of min
            // 90 gets 90 and runs into the padding.
            float required = Mathf::Clamp(inner, min, flexible > 0 ? size : preferred);
            float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxis(child, axis, start, required, scale);
            } else {
                float offsetInCell = (required - child->SizeDelta()[axis]) * alignment;
                SetChildAlongAxis(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }
    float pos = float(axis == 0 ? padding.left : padding.top);
    // Surplus per unit of flexible size: a size of 300 against a preferred total of 200 and a
    // flexible total of 4 gives 25, so a child of flexible 3 grows by 75.
    float itemFlexibleMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // No child can absorb the surplus, so the whole line is shifted by the alignment. The
        // preferred total already contains the padding, which GetStartOffset adds again, so it is
        // taken off first.
        if (GetTotalFlexibleSize(axis) == 0)
            pos = GetStartOffset(axis,
                                 GetTotalPreferredSize(axis) -
                                     float(axis == 0 ? padding.Horizontal() : padding.Vertical()));
        else if (GetTotalFlexibleSize(axis) > 0)
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // Below the preferred total, children shrink by a common fraction between min and preferred:
    // size 150 with totals 100 and 200 gives 0.5, so a child of min 20 and preferred 60 gets 40.
    // Equal totals are skipped because they would divide by zero.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp = Mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (int i = 0; i < count; ++i) {
        RectTransform* child = childAt(i);
        float min, preferred, flexible;
        sizesAt(i, min, preferred, flexible);
        float scale = scaleOn ? child->LocalScale()[axis] : 1.0f;
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(child, axis, pos, childSize, scale);
        } else {
            float offsetInCell = (childSize - child->SizeDelta()[axis]) * alignment;
            SetChildAlongAxis(child, axis, pos + offsetInCell, scale);
        }
        pos += childSize * scale + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Must come first: CalcAlongAxis measures the list that this call fills.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

// Takes the same passes as the horizontal group with the axes' roles swapped: widths combine by
// maximum and heights add up.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

// Grid: columns and rows from the constraint and the space available.
void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = int(rectChildren.size());
    int minColumns, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        // Subtracting 0.001 keeps rounding error from adding a column: 6 children in 3 rows give
        // ceil(1.999) = 2, and 7 give ceil(2.332) = 3.
        minColumns = preferredColumns = int(std::ceil(float(n) / float(constraintCount) - 0.001f));
    } else {
        minColumns = 1;
        // Aims at a square: 10 children prefer ceil(3.16) = 4 columns.
        preferredColumns = int(std::ceil(std::sqrt(float(n))));
    }
    float pad = float(padding.Horizontal());
    // There is one gap fewer than there are columns, so one spacing comes off. The -1 leaves the
    // flexible size unset.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * float(minColumns) - spacing.x,
                          pad + (cellSize.x + spacing.x) * float(preferredColumns) - spacing.x, -1,
                          0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = int(rectChildren.size());
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = int(std::ceil(float(n) / float(constraintCount) - 0.001f));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        // In a rebuild the width is already settled here, because widths are placed before heights
        // are asked for.
        float width = Rect()->GetRect().width;
        // Adding one spacing makes up for the last column, which needs no gap after it: width 320
        // with cells of 100, spacing 10 and no padding gives 330 / 110 = 3.
        int cellCountX =
            std::max(1, int(std::floor((width - float(padding.Horizontal()) + spacing.x + 0.001f) /
                                       (cellSize.x + spacing.x))));
        minRows = int(std::ceil(float(n) / float(cellCountX)));
    }
    float minSpace =
        float(padding.Vertical()) + (cellSize.y + spacing.y) * float(minRows) - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}
void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int n = int(rectChildren.size());
    if (axis == 0) {
        // Sizes are set in the horizontal pass, positions in the vertical one.
        for (RectTransform* rt : rectChildren) {
            rt->SetAnchors(Vector2::up(), Vector2::up());
            rt->SetSizeDelta(cellSize);
        }
        // Positions wait because the row count can depend on the group's height, which the
        // horizontal pass has not settled yet.
        return;
    }
    float width = Rect()->GetRect().width, height = Rect()->GetRect().height;
    int cellCountX = 1, cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = constraintCount;
        if (n > cellCountX) cellCountY = n / cellCountX + (n % cellCountX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = constraintCount;
        if (n > cellCountY) cellCountX = n / cellCountY + (n % cellCountY > 0 ? 1 : 0);
    } else {
        // Cells that do not advance would never fill the line, so the count is left unbounded and
        // a division by zero is avoided; the clamps below bring it back to what the children need.
        if (cellSize.x + spacing.x <= 0)
            cellCountX = std::numeric_limits<int>::max();
        else
            cellCountX = std::max(
                1, int(std::floor((width - float(padding.Horizontal()) + spacing.x + 0.001f) /
                                  (cellSize.x + spacing.x))));
        if (cellSize.y + spacing.y <= 0)
            cellCountY = std::numeric_limits<int>::max();
        else
            cellCountY = std::max(
                1, int(std::floor((height - float(padding.Vertical()) + spacing.y + 0.001f) /
                                  (cellSize.y + spacing.y))));
    }
    int cornerX = int(startCorner) % 2;
    int cornerY = int(startCorner) / 2;
    int cellsPerMainAxis, actualCellCountX, actualCellCountY;
    if (startAxis == Axis::Horizontal) {
        cellsPerMainAxis = cellCountX;
        // Alignment works on the cells in use: if 4 columns fit but there are 2 children, the
        // block is 2 columns wide.
        actualCellCountX = Mathf::Clamp(cellCountX, 1, std::max(1, n));
        actualCellCountY =
            Mathf::Clamp(cellCountY, 1, int(std::ceil(float(n) / float(cellsPerMainAxis))));
    } else {
        cellsPerMainAxis = cellCountY;
        actualCellCountY = Mathf::Clamp(cellCountY, 1, std::max(1, n));
        actualCellCountX =
            Mathf::Clamp(cellCountX, 1, int(std::ceil(float(n) / float(cellsPerMainAxis))));
    }
    Vector2 required(
        (float)actualCellCountX * cellSize.x + float(actualCellCountX - 1) * spacing.x,
        (float)actualCellCountY * cellSize.y + float(actualCellCountY - 1) * spacing.y);
    Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < n; ++i) {
        int posX, posY;
        // With 3 cells per line, child 5 lands in column 2, row 1 when filling horizontally, and
        // in column 1, row 2 when filling vertically.
        if (startAxis == Axis::Horizontal) {
            posX = i % cellsPerMainAxis;
            posY = i / cellsPerMainAxis;
        } else {
            posX = i / cellsPerMainAxis;
            posY = i % cellsPerMainAxis;
        }
        // Mirrors inside the occupied block, so with 3 columns, column 0 becomes 2 and the block
        // stays where the alignment put it.
        if (cornerX == 1) posX = actualCellCountX - 1 - posX;
        if (cornerY == 1) posY = actualCellCountY - 1 - posY;
        SetChildAlongAxis(rectChildren[size_t(i)], 0,
                          start.x + (cellSize.x + spacing.x) * float(posX), cellSize.x, 1.0f);
        SetChildAlongAxis(rectChildren[size_t(i)], 1,
                          start.y + (cellSize.y + spacing.y) * float(posY), cellSize.y, 1.0f);
    }
}

}  // namespace engine::ui
