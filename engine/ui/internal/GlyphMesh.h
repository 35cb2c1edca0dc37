// GlyphMesh: a text's glyph quads as the painter emits them, kept to be drawn again.
#pragma once

#include <imgui.h>

#include <cstddef>
#include <vector>

#include "engine/math/Color.h"

struct ImFont;

namespace engine::ui::internal {

// Vertices in the painter's local space (x, -y) before the object's matrix, with their
// colours; indices counted from the first vertex. What the mesh was made from is kept beside
// it: the same layout in the same colours gives the same glyphs, wherever the text has moved.
struct GlyphMesh {
    std::vector<ImDrawVert> vertices;
    std::vector<ImDrawIdx> indices;
    bool valid = false;
    std::size_t layoutKey = 0;
    const ImFont* font = nullptr;
    Color base, tint;
    float colourAlpha = 0.0f, groupAlpha = 0.0f;
    // The vertices' extent in the same local space, set by Bound.
    ImVec2 boundsMin{0, 0}, boundsMax{0, 0};

    void Bound() {
        boundsMin = boundsMax = vertices.empty() ? ImVec2(0, 0) : vertices.front().pos;
        for (const ImDrawVert& v : vertices) {
            boundsMin = ImVec2(v.pos.x < boundsMin.x ? v.pos.x : boundsMin.x,
                               v.pos.y < boundsMin.y ? v.pos.y : boundsMin.y);
            boundsMax = ImVec2(v.pos.x > boundsMax.x ? v.pos.x : boundsMax.x,
                               v.pos.y > boundsMax.y ? v.pos.y : boundsMax.y);
        }
    }
};

}  // namespace engine::ui::internal
