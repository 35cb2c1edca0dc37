// Small value types shared by the UI toolkit: text anchors and rectangle insets.
#pragma once

namespace engine::ui {

// Nine-way alignment; the integer value is row * 3 + column (upper row first).
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// 0 for left / upper, 0.5 for centre, 1 for right / lower.
inline float AnchorColumn(TextAnchor a) {
    return float(int(a) % 3) * 0.5f;
}
inline float AnchorRow(TextAnchor a) {
    return float(int(a) / 3) * 0.5f;
}

// Insets in canvas units.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int Horizontal() const { return left + right; }
    int Vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

}  // namespace engine::ui
