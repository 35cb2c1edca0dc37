// GridLayoutGroup: places children in cells of a fixed size, row by row or column by column.
#pragma once

#include "engine/math/Vector.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/internal/LayoutVersion.h"

namespace engine::ui {

// The setters write through LayoutVersion::Assign instead of setting the field directly, so a new
// property that affects the layout should do the same.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize() const { return cellSize; }
    void SetCellSize(Vector2 s) { internal::LayoutVersion::Assign(cellSize, s); }
    Vector2 Spacing() const { return spacing; }
    void SetSpacing(Vector2 s) { internal::LayoutVersion::Assign(spacing, s); }
    Corner StartCorner() const { return startCorner; }
    void SetStartCorner(Corner c) { internal::LayoutVersion::Assign(startCorner, c); }
    Axis StartAxis() const { return startAxis; }
    void SetStartAxis(Axis a) { internal::LayoutVersion::Assign(startAxis, a); }
    Constraint GetConstraint() const { return constraint; }
    void SetConstraint(Constraint c) { internal::LayoutVersion::Assign(constraint, c); }
    int ConstraintCount() const { return constraintCount; }
    void SetConstraintCount(int n) {
        // A count below 1 is stored as 1, so SetConstraintCount(0) reads back as 1 and code that
        // divides by the count cannot meet a zero.
        internal::LayoutVersion::Assign(constraintCount, n < 1 ? 1 : n);
    }

    // Measuring and placing are separate overrides, each split by axis, so the widths can be
    // settled before anything that depends on them.
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    // Takes the axis as a number so that both placing passes can share one routine.
    void SetCellsAlongAxis(int axis);
    // A new grid starts with cells of 100 by 100 and zero or default spacing until the setters are
    // called.
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
};

}  // namespace engine::ui
