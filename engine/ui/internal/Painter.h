// Painter: emits a graphic's geometry, given in its local space, into the UI draw list.
#pragma once

#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

struct ImDrawList;
struct ImFont;

namespace engine::ui::internal {

struct GlyphMesh;

// Local space is the graphic's RectTransform space (y up). Emitted vertices are carried
// through the object's local-to-world matrix and flipped to window pixels (y down).
class Painter {
public:
    Painter(ImDrawList* list, float screenHeight, std::uintptr_t whiteTexture, Vector2 whiteUv);

    void Begin(const Matrix4x4& localToWorld, float alpha);
    float Alpha() const { return alpha; }

    // uvMin / uvMax in draw-list convention (0,0 = the texture's first row, left).
    void Quad(Vector2 localMin, Vector2 localMax, Color c, std::uintptr_t texture = 0,
              Vector2 uvMin = {0, 0}, Vector2 uvMax = {1, 1});
    // A convex polygon as a fan from the first point.
    void Polygon(const Vector2* points, const Vector2* uvs, int count, Color c,
                 std::uintptr_t texture);
    // Text with its baseline origin: `topLeft` is the top of the line box (local, y up).
    // With `capture`, the glyphs' quads are also added to it as emitted, before the matrix.
    void Glyphs(ImFont* font, float pixelSize, Vector2 topLeft, Color c, const char* begin,
                const char* end, GlyphMesh* capture = nullptr);
    // Glyph quads captured before, carried through the current matrix.
    void Glyphs(const GlyphMesh& mesh);

    ImDrawList* List() const { return list; }

private:
    void SetTexture(std::uintptr_t texture);
    void TransformFrom(int firstVertex);
    // Adds the glyphs emitted from vertex `first` and index `firstIndex` on to `mesh`.
    void Capture(GlyphMesh& mesh, int first, int firstIndex) const;
    // An emitted (x, -y) point in window pixels: the matrix's x and y rows (a point of the
    // rect's plane has z = 0) with the flip folded in.
    float ToScreenX(float x, float y) const { return ax * x + bx * y + cx; }
    float ToScreenY(float x, float y) const { return ay * x + by * y + cy; }
    ImDrawList* list;
    float screenHeight;
    std::uintptr_t white;
    Vector2 whiteUv;
    float ax = 1, bx = 0, cx = 0, ay = 0, by = 1, cy = 0;
    float alpha = 1.0f;
    std::uintptr_t currentTexture = 0;
    bool textureSet = false;
};

}  // namespace engine::ui::internal
