// Painter: local-space geometry into the UI draw list, carried to window pixels.
#include "engine/ui/internal/Painter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/ui/internal/GlyphMesh.h"

namespace engine::ui::internal {
namespace {

ImU32 Pack(Color c) {
    return c.ToAbgr();
}

// The font's order for a glyph's two triangles: 0 1 2, 0 2 3 from its first vertex.
void WriteQuadIndices(ImDrawIdx* out, ImDrawIdx base) {
    out[0] = base;
    out[1] = ImDrawIdx(base + 1);
    out[2] = ImDrawIdx(base + 2);
    out[3] = base;
    out[4] = ImDrawIdx(base + 2);
    out[5] = ImDrawIdx(base + 3);
}

// An upright rectangle in window pixels, corner (x0, y0) to (x1, y1) with texture coordinates
// uvA to uvB, as the draw list writes one: four vertices from the first corner round, then
// its two triangles.
inline void WriteRect(ImDrawVert* out, ImDrawIdx* idx, ImDrawIdx base, float x0, float y0,
                      float x1, float y1, ImVec2 uvA, ImVec2 uvB, ImU32 col) {
    out[0] = ImDrawVert{ImVec2(x0, y0), uvA, col};
    out[1] = ImDrawVert{ImVec2(x1, y0), ImVec2(uvB.x, uvA.y), col};
    out[2] = ImDrawVert{ImVec2(x1, y1), uvB, col};
    out[3] = ImDrawVert{ImVec2(x0, y1), ImVec2(uvA.x, uvB.y), col};
    WriteQuadIndices(idx, base);
}

}  // namespace

Painter::Painter(ImDrawList* l, float h, std::uintptr_t whiteTexture, Vector2 uv)
    : list(l), screenHeight(h), white(whiteTexture), whiteUv(uv), cy(h) {}

void Painter::Begin(const Matrix4x4& m, float a) {
    // World (x, y) = rows 0 and 1 of m applied to (x, -y, 0, 1); the window's y runs down.
    ax = m(0, 0);
    bx = -m(0, 1);
    cx = m(0, 3);
    ay = -m(1, 0);
    by = m(1, 1);
    cy = screenHeight - m(1, 3);
    alpha = a;
}

void Painter::SetTexture(std::uintptr_t texture) {
    std::uintptr_t want = texture ? texture : white;
    if (textureSet && want == currentTexture) return;
    // The draw list's texture stack: replace the top so the stack never grows.
    list->PopTextureID();
    list->PushTextureID(reinterpret_cast<ImTextureID>(want));
    currentTexture = want;
    textureSet = true;
}

void Painter::TransformFrom(int first) {
    // Emitted as (x, -y) in local units; through the matrix to world (y up), then flipped.
    ImDrawVert* v = list->VtxBuffer.Data + first;
    ImDrawVert* const end = list->VtxBuffer.Data + list->VtxBuffer.Size;
    for (; v != end; ++v) v->pos = ImVec2(ToScreenX(v->pos.x, v->pos.y), ToScreenY(v->pos.x, v->pos.y));
}

void Painter::Quad(Vector2 a, Vector2 b, Color c, std::uintptr_t texture, Vector2 uvMin,
                   Vector2 uvMax) {
    if (c.a <= 0.0f) return;
    SetTexture(texture);
    int first = list->VtxBuffer.Size;
    ImVec2 uv0 = texture ? ImVec2(uvMin.x, uvMin.y) : ImVec2(whiteUv.x, whiteUv.y);
    ImVec2 uv1 = texture ? ImVec2(uvMax.x, uvMax.y) : ImVec2(whiteUv.x, whiteUv.y);
    list->PrimReserve(6, 4);
    if (bx == 0.0f && ay == 0.0f) {
        // Not turned: the top-left and bottom-right corners in window pixels give all four.
        WriteRect(list->_VtxWritePtr, list->_IdxWritePtr, ImDrawIdx(list->_VtxCurrentIdx),
                  ax * a.x + cx, -by * b.y + cy, ax * b.x + cx, -by * a.y + cy, uv0, uv1, Pack(c));
        list->_VtxWritePtr += 4;
        list->_IdxWritePtr += 6;
        list->_VtxCurrentIdx += 4;
        return;
    }
    // Top-left, top-right, bottom-right, bottom-left in (x, -y).
    list->PrimQuadUV(ImVec2(a.x, -b.y), ImVec2(b.x, -b.y), ImVec2(b.x, -a.y), ImVec2(a.x, -a.y),
                     uv0, ImVec2(uv1.x, uv0.y), uv1, ImVec2(uv0.x, uv1.y), Pack(c));
    TransformFrom(first);
}

void Painter::Polygon(const Vector2* pts, const Vector2* uvs, int n, Color c,
                      std::uintptr_t texture) {
    if (n < 3 || c.a <= 0.0f) return;
    SetTexture(texture);
    int first = list->VtxBuffer.Size;
    list->PrimReserve((n - 2) * 3, n);
    ImDrawIdx base = ImDrawIdx(list->_VtxCurrentIdx);
    ImU32 col = Pack(c);
    for (int i = 0; i < n; ++i) {
        ImVec2 uv = texture ? ImVec2(uvs[i].x, uvs[i].y) : ImVec2(whiteUv.x, whiteUv.y);
        list->PrimWriteVtx(ImVec2(pts[i].x, -pts[i].y), uv, col);
    }
    for (int i = 1; i + 1 < n; ++i) {
        list->PrimWriteIdx(base);
        list->PrimWriteIdx(ImDrawIdx(base + i));
        list->PrimWriteIdx(ImDrawIdx(base + i + 1));
    }
    TransformFrom(first);
}

void Painter::Glyphs(ImFont* font, float pixelSize, Vector2 topLeft, Color c, const char* begin,
                     const char* end, GlyphMesh* capture) {
    if (!font || begin == end || c.a <= 0.0f) return;
    // Glyphs live in the font atlas, which is the untextured ("white") texture.
    SetTexture(0);
    const int first = list->VtxBuffer.Size, firstIndex = list->IdxBuffer.Size;
    ImVec4 clip(-FLT_MAX, -FLT_MAX, FLT_MAX, FLT_MAX);
    font->RenderText(list, pixelSize, ImVec2(topLeft.x, -topLeft.y), Pack(c), clip, begin, end,
                     0.0f, false);
    if (capture) Capture(*capture, first, firstIndex);
    TransformFrom(first);
}

void Painter::Capture(GlyphMesh& mesh, int first, int firstIndex) const {
    // What the font just wrote, still in local space: kept only as upright quads in its own
    // vertex and index order, which is all a glyph run gives.
    const ImDrawVert* v = list->VtxBuffer.Data + first;
    const int vertices = list->VtxBuffer.Size - first;
    const ImDrawIdx* idx = list->IdxBuffer.Data + firstIndex;
    const int indices = list->IdxBuffer.Size - firstIndex;
    if (vertices % 4 != 0 || indices != vertices / 4 * 6) {
        mesh.quadsOnly = false;
        return;
    }
    mesh.quads.reserve(mesh.quads.size() + std::size_t(vertices / 4));
    ImDrawIdx base = ImDrawIdx(list->_VtxCurrentIdx - unsigned(vertices));
    for (int i = 0; i < vertices; i += 4, v += 4, idx += 6, base = ImDrawIdx(base + 4)) {
        ImDrawIdx expected[6];
        WriteQuadIndices(expected, base);
        const bool upright = v[1].pos.x == v[2].pos.x && v[1].pos.y == v[0].pos.y &&
                             v[3].pos.x == v[0].pos.x && v[3].pos.y == v[2].pos.y &&
                             v[1].uv.x == v[2].uv.x && v[1].uv.y == v[0].uv.y &&
                             v[3].uv.x == v[0].uv.x && v[3].uv.y == v[2].uv.y &&
                             v[1].col == v[0].col && v[2].col == v[0].col && v[3].col == v[0].col;
        if (!upright || std::memcmp(expected, idx, sizeof expected) != 0) {
            mesh.quadsOnly = false;
            return;
        }
        mesh.quads.push_back(GlyphQuad{v[0].pos, v[2].pos, v[0].uv, v[2].uv, v[0].col});
    }
}

void Painter::Glyphs(const GlyphMesh& mesh) {
    if (mesh.quads.empty()) return;
    // A text scrolled out of its mask's rectangle draws nothing: its corners' window extent
    // against the clip rectangle, which the draw list would cut it to.
    float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
    for (float x : {mesh.boundsMin.x, mesh.boundsMax.x})
        for (float y : {mesh.boundsMin.y, mesh.boundsMax.y}) {
            const float sx = ToScreenX(x, y), sy = ToScreenY(x, y);
            x0 = std::min(x0, sx);
            y0 = std::min(y0, sy);
            x1 = std::max(x1, sx);
            y1 = std::max(y1, sy);
        }
    const ImVec2 clipMin = list->GetClipRectMin(), clipMax = list->GetClipRectMax();
    if (x1 <= clipMin.x || x0 >= clipMax.x || y1 <= clipMin.y || y0 >= clipMax.y) return;
    SetTexture(0);
    const int quads = int(mesh.quads.size());
    list->PrimReserve(quads * 6, quads * 4);
    ImDrawIdx base = ImDrawIdx(list->_VtxCurrentIdx);
    ImDrawVert* out = list->_VtxWritePtr;
    ImDrawIdx* idx = list->_IdxWritePtr;
    if (bx == 0.0f && ay == 0.0f) {
        // Not turned (the usual case): each axis scales and moves on its own, so two corners
        // give all four. Locals, so that the stores into the draw list cannot be taken to
        // change them.
        const float sx = ax, tx = cx, sy = by, ty = cy;
#if defined(__SSE2__)
        // Both corners in one register, and each vertex's position and texture coordinates
        // picked from the two registers into one store. The indices go four and two at a
        // time, one 16-bit lane each: the draw list keeps them below 65536 (it starts a new
        // vertex run before), so no lane carries into the next.
        static_assert(sizeof(ImDrawVert) == 5 * sizeof(float) && sizeof(ImDrawIdx) == 2);
        const __m128 scale = _mm_setr_ps(sx, sy, sx, sy), move = _mm_setr_ps(tx, ty, tx, ty);
        std::uint64_t first4 = std::uint64_t(base) * 0x0001000100010001ULL + 0x0000000200010000ULL;
        std::uint32_t last2 = std::uint32_t(base) * 0x00010001U + 0x00030002U;
        for (const GlyphQuad& q : mesh.quads) {
            const __m128 p = _mm_add_ps(_mm_mul_ps(_mm_loadu_ps(&q.min.x), scale), move);
            const __m128 t = _mm_loadu_ps(&q.uvMin.x);
            float* o = reinterpret_cast<float*>(out);
            _mm_storeu_ps(o, _mm_movelh_ps(p, t));                             // x0 y0 u0 v0
            _mm_storeu_ps(o + 5, _mm_shuffle_ps(p, t, _MM_SHUFFLE(1, 2, 1, 2)));  // x1 y0 u1 v0
            _mm_storeu_ps(o + 10, _mm_movehl_ps(t, p));                        // x1 y1 u1 v1
            _mm_storeu_ps(o + 15, _mm_shuffle_ps(p, t, _MM_SHUFFLE(3, 0, 3, 0)));  // x0 y1 u0 v1
            out[0].col = out[1].col = out[2].col = out[3].col = q.col;
            std::memcpy(idx, &first4, sizeof first4);
            std::memcpy(idx + 4, &last2, sizeof last2);
            out += 4;
            idx += 6;
            first4 += 4 * 0x0001000100010001ULL;
            last2 += 4 * 0x00010001U;
        }
#else
        for (const GlyphQuad& q : mesh.quads) {
            WriteRect(out, idx, base, sx * q.min.x + tx, sy * q.min.y + ty, sx * q.max.x + tx,
                      sy * q.max.y + ty, q.uvMin, q.uvMax, q.col);
            out += 4;
            idx += 6;
            base = ImDrawIdx(base + 4);
        }
#endif
    } else {
        for (const GlyphQuad& q : mesh.quads) {
            const ImVec2 corner[4] = {q.min, ImVec2(q.max.x, q.min.y), q.max,
                                      ImVec2(q.min.x, q.max.y)};
            const ImVec2 uv[4] = {q.uvMin, ImVec2(q.uvMax.x, q.uvMin.y), q.uvMax,
                                  ImVec2(q.uvMin.x, q.uvMax.y)};
            for (int i = 0; i < 4; ++i)
                out[i] = ImDrawVert{ImVec2(ToScreenX(corner[i].x, corner[i].y),
                                           ToScreenY(corner[i].x, corner[i].y)),
                                    uv[i], q.col};
            out += 4;
            WriteQuadIndices(idx, base);
            idx += 6;
            base = ImDrawIdx(base + 4);
        }
    }
    list->_VtxWritePtr = out;
    list->_IdxWritePtr = idx;
    list->_VtxCurrentIdx += unsigned(quads * 4);
}

}  // namespace engine::ui::internal
