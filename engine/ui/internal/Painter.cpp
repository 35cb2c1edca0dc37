// Painter: local-space geometry into the UI draw list, carried to window pixels.
#include "engine/ui/internal/Painter.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <cstring>

#include "engine/ui/internal/GlyphMesh.h"

namespace engine::ui::internal {
namespace {

ImU32 Pack(Color c) {
    return c.ToAbgr();
}

// out[i] = in[i] + base, four 16-bit indices to a 64-bit add: a draw list's indices stay
// below 65536 (it starts a new vertex run before), so no lane carries into the next.
void CopyIndices(const ImDrawIdx* in, int count, ImDrawIdx base, ImDrawIdx* out) {
    static_assert(sizeof(ImDrawIdx) == 2);
    const std::uint64_t lanes = std::uint64_t(base) * 0x0001000100010001ULL;
    int i = 0;
    for (; i + 4 <= count; i += 4) {
        std::uint64_t four;
        std::memcpy(&four, in + i, sizeof four);
        four += lanes;
        std::memcpy(out + i, &four, sizeof four);
    }
    for (; i < count; ++i) out[i] = ImDrawIdx(in[i] + base);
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
    // Top-left, top-right, bottom-right, bottom-left in (x, -y).
    list->PrimReserve(6, 4);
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
    if (capture && list->VtxBuffer.Size > first && list->IdxBuffer.Size > firstIndex) {
        // The indices count from the first emitted vertex, which has the lowest.
        const ImDrawIdx* idx = list->IdxBuffer.Data;
        const ImDrawIdx lowest = *std::min_element(idx + firstIndex, idx + list->IdxBuffer.Size);
        const std::size_t offset = capture->vertices.size(), had = capture->indices.size();
        capture->indices.resize(had + std::size_t(list->IdxBuffer.Size - firstIndex));
        ImDrawIdx* out = capture->indices.data() + had;
        for (int i = firstIndex; i < list->IdxBuffer.Size; ++i)
            *out++ = ImDrawIdx(offset + std::size_t(idx[i] - lowest));
        capture->vertices.insert(capture->vertices.end(), list->VtxBuffer.Data + first,
                                 list->VtxBuffer.Data + list->VtxBuffer.Size);
    }
    TransformFrom(first);
}

void Painter::Glyphs(const GlyphMesh& mesh) {
    if (mesh.vertices.empty() || mesh.indices.empty()) return;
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
    const int vertices = int(mesh.vertices.size()), indices = int(mesh.indices.size());
    list->PrimReserve(indices, vertices);
    const ImDrawIdx base = ImDrawIdx(list->_VtxCurrentIdx);
    // As TransformFrom carries freshly emitted vertices.
    ImDrawVert* out = list->_VtxWritePtr;
    if (bx == 0.0f && ay == 0.0f) {
        // Not turned (the usual case): each axis scales and moves on its own.
        std::memcpy(out, mesh.vertices.data(), std::size_t(vertices) * sizeof(ImDrawVert));
        for (ImDrawVert* v = out; v != out + vertices; ++v)
            v->pos = ImVec2(ax * v->pos.x + cx, by * v->pos.y + cy);
    } else {
        for (const ImDrawVert& v : mesh.vertices) {
            out->pos = ImVec2(ToScreenX(v.pos.x, v.pos.y), ToScreenY(v.pos.x, v.pos.y));
            out->uv = v.uv;
            out->col = v.col;
            ++out;
        }
    }
    CopyIndices(mesh.indices.data(), indices, base, list->_IdxWritePtr);
    list->_VtxWritePtr += vertices;
    list->_IdxWritePtr += indices;
    list->_VtxCurrentIdx += unsigned(vertices);
}

}  // namespace engine::ui::internal
