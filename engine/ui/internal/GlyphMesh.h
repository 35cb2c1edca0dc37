// GlyphMesh: a text's glyph quads as the painter emits them, kept to be drawn again.
#pragma once

#include <imgui.h>

#include <cstddef>
#include <vector>

#include "engine/math/Color.h"

struct ImFont;

namespace engine::ui::internal {

// One glyph as the font emits it: an upright rectangle in the painter's local space (x, -y)
// before the object's matrix, its atlas rectangle and its colour. Four corners rebuild the
// four vertices and six indices the font wrote, at under half the bytes to read back.
struct GlyphQuad {
    ImVec2 min, max;      // first and third corner: (x1, y1) and (x2, y2)
    ImVec2 uvMin, uvMax;  // their texture coordinates
    ImU32 col = 0;
};

// A text's glyphs with what they were made from: the same layout in the same colours gives the
// same glyphs, wherever the text has moved.
struct GlyphMesh {
    std::vector<GlyphQuad> quads;
    // Cleared when the font emitted something other than upright quads: such a mesh is not
    // kept, the text is emitted afresh each time.
    bool quadsOnly = true;
    bool valid = false;
    std::size_t layoutKey = 0;
    const ImFont* font = nullptr;
    Color base, tint;
    float colourAlpha = 0.0f, groupAlpha = 0.0f;
    // The quads' extent in the same local space, set by Bound.
    ImVec2 boundsMin{0, 0}, boundsMax{0, 0};

    void Clear() {
        quads.clear();
        quadsOnly = true;
        valid = false;
    }

    void Bound() {
        boundsMin = boundsMax = quads.empty() ? ImVec2(0, 0) : quads.front().min;
        for (const GlyphQuad& q : quads)
            for (ImVec2 p : {q.min, q.max}) {
                boundsMin = ImVec2(p.x < boundsMin.x ? p.x : boundsMin.x,
                                   p.y < boundsMin.y ? p.y : boundsMin.y);
                boundsMax = ImVec2(p.x > boundsMax.x ? p.x : boundsMax.x,
                                   p.y > boundsMax.y ? p.y : boundsMax.y);
            }
    }
};

}  // namespace engine::ui::internal
