// Image: simple, sliced and filled sprite drawing; preferred size from the sprite.
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/Painter.h"

namespace engine::ui {
namespace {

// Texture coordinates of a sprite's region: uv0 at its top-left, uv1 at its bottom-right
// (rows bottom first, so the top has the larger v).
void SpriteUv(const Sprite* s, Vector2& uv0, Vector2& uv1) {
    // Without a sprite or a usable texture size the whole 0..1 range is used, which also avoids
    // dividing by zero below.
    if (!s || s->textureSize.x <= 0 || s->textureSize.y <= 0) {
        uv0 = {0, 0};
        uv1 = {1, 1};
        return;
    }
    // A 32x32 region at (64, 0) in a 128x64 texture gives uv0 = (0.5, 0.5) and uv1 = (0.75, 0).
    uv0 = {s->rect.xMin() / s->textureSize.x, s->rect.yMax() / s->textureSize.y};
    uv1 = {s->rect.xMax() / s->textureSize.x, s->rect.yMin() / s->textureSize.y};
}

Vector2 LerpUv(Vector2 uv0, Vector2 uv1, Rect r, Vector2 p) {
    // A rectangle with no width or height would divide by zero, so the fraction becomes 0 there.
    float tx = r.width != 0 ? (p.x - r.xMin()) / r.width : 0.0f;
    float ty = r.height != 0 ? (p.y - r.yMin()) / r.height : 0.0f;
    // uv0 is the top-left (y max), uv1 the bottom-right (y min).
    return {uv0.x + (uv1.x - uv0.x) * tx, uv1.y + (uv0.y - uv1.y) * ty};
}

// Where a ray from `c` at `angleDeg` leaves `r`.
Vector2 RayExit(Rect r, Vector2 c, float angleDeg) {
    float a = angleDeg * Mathf::Deg2Rad;
    Vector2 d(std::cos(a), std::sin(a));
    float t = 1e30f;
    // Each test gives the distance to the edge the ray heads for, and the smallest one is where it
    // leaves. From the centre (50, 25) of a 100x50 rectangle at 45 degrees, x allows about 70.7
    // and y about 35.4, so the exit is (75, 50). The 1e-6 limits matter when c lies on an edge:
    // rounding leaves the sine of 180 degrees slightly off zero, and that edge would otherwise
    // give distance 0.
    if (d.x > 1e-6f) t = std::min(t, (r.xMax() - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.xMin() - c.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.yMax() - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.yMin() - c.y) / d.y);
    // With no edge found, or one behind the ray, the point stays at c.
    if (t > 1e29f || t < 0) t = 0;
    return c + d * t;
}

}  // namespace

void Image::SetFillAmount(float v) {
    fillAmount = Mathf::Clamp01(v);
}

// Without a sprite the preferred size is 0.
float Image::PreferredWidth() const {
    return sprite ? sprite->rect.width : 0.0f;
}
float Image::PreferredHeight() const {
    return sprite ? sprite->rect.height : 0.0f;
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    // Without a sprite there is no natural size, so the rectangle keeps its own.
    if (!rt || !sprite) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->rect.width);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->rect.height);
}

Rect Image::DrawnRect() const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return {};
    Rect r = rt->GetRect();
    if (!preserveAspect || !sprite || sprite->rect.width <= 0 || sprite->rect.height <= 0) return r;
    float spriteRatio = sprite->rect.width / sprite->rect.height;
    float rectRatio = r.height > 0 ? r.width / r.height : 0.0f;
    Vector2 pivot = rt->Pivot();
    // The side that is too long for the sprite is shortened and the freed space is split by the
    // pivot. A 2:1 sprite in a 100x100 rectangle gets a height of 50, and a pivot y of 0.5 moves
    // it up by 25.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::Paint(internal::Painter& painter) const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    Color c = DrawColor(painter.Alpha());
    std::uintptr_t tex = sprite ? sprite->DrawTextureId() : 0;
    Vector2 uv0, uv1;
    SpriteUv(sprite.get(), uv0, uv1);
    // Only simple and filled images honour preserveAspect; the other types cover the full
    // rectangle.
    Rect r = (type == Type::Simple || type == Type::Filled) ? DrawnRect() : rt->GetRect();

    // A sliced sprite whose borders are all zero has nothing to slice and is drawn as one quad
    // further down.
    if (type == Type::Sliced && sprite &&
        (sprite->border.x > 0 || sprite->border.y > 0 || sprite->border.z > 0 ||
         sprite->border.w > 0)) {
        Vector4 b = sprite->border;  // left, bottom, right, top (pixels = canvas units)
        // Borders shrink together when the rectangle is smaller than they are.
        float sx = (b.x + b.z) > r.width && (b.x + b.z) > 0 ? r.width / (b.x + b.z) : 1.0f;
        // With borders of 20 and 20 in a side of 30 the scale is 0.75, so each border takes 15 and
        // the middle part has no size left.
        float sy = (b.y + b.w) > r.height && (b.y + b.w) > 0 ? r.height / (b.y + b.w) : 1.0f;
        float xs[4] = {r.xMin(), r.xMin() + b.x * sx, r.xMax() - b.z * sx, r.xMax()};
        float ys[4] = {r.yMin(), r.yMin() + b.y * sy, r.yMax() - b.w * sy, r.yMax()};
        const Sprite& s = *sprite;
        float tw = s.textureSize.x, th = s.textureSize.y;
        // The texture cuts use the unscaled borders, so a shrunken border still shows its whole
        // strip of the sprite.
        float us[4] = {s.rect.xMin() / tw, (s.rect.xMin() + b.x) / tw, (s.rect.xMax() - b.z) / tw,
                       s.rect.xMax() / tw};
        float vs[4] = {s.rect.yMin() / th, (s.rect.yMin() + b.y) / th, (s.rect.yMax() - b.w) / th,
                       s.rect.yMax() / th};
        for (int iy = 0; iy < 3; ++iy)
            for (int ix = 0; ix < 3; ++ix) {
                if (ix == 1 && iy == 1 && !fillCenter) continue;
                // Cells without area, such as a zero border or a squeezed middle, are skipped.
                if (xs[ix + 1] <= xs[ix] || ys[iy + 1] <= ys[iy]) continue;
                painter.Quad({xs[ix], ys[iy]}, {xs[ix + 1], ys[iy + 1]}, c, tex,
                             {us[ix], vs[iy + 1]}, {us[ix + 1], vs[iy]});
            }
        return;
    }

    // Full fills take this path too, so the code below handles only amounts strictly between 0 and
    // 1.
    if (type != Type::Filled || fillAmount >= 1.0f) {
        painter.Quad(r.min(), r.max(), c, tex, uv0, uv1);
        return;
    }
    if (fillAmount <= 0.0f) return;

    if (fillMethod == FillMethod::Horizontal || fillMethod == FillMethod::Vertical) {
        Rect f = r;
        if (fillMethod == FillMethod::Horizontal) {
            float w = r.width * fillAmount;
            // Origin 1 anchors the fill to the far edge: at 0.25 of a width of 200 the strip is 50
            // wide and starts at xMax - 50.
            if (fillOrigin == 1) f.x = r.xMax() - w;
            f.width = w;
        } else {
            float h = r.height * fillAmount;
            if (fillOrigin == 1) f.y = r.yMax() - h;
            f.height = h;
        }
        // The corners are looked up in the full rectangle r, so the sprite is cut off by the fill
        // and not squeezed into it.
        Vector2 a = LerpUv(uv0, uv1, r, {f.xMin(), f.yMax()});
        Vector2 b = LerpUv(uv0, uv1, r, {f.xMax(), f.yMin()});
        painter.Quad(f.min(), f.max(), c, tex, a, b);
        return;
    }

    // Radial fills: a sector from the centre, swept clockwise (angles decreasing) or not.
    Vector2 centre;
    float start = 0, sweep = 360;
    // The mask keeps the table index within 0..3 for any stored origin; 5 becomes 1.
    int o = fillOrigin & 3;
    if (fillMethod == FillMethod::Radial360) {
        centre = r.center();
        // Angles are in degrees, counter-clockwise from the positive x axis with y upwards.
        const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        start = starts[o];
        sweep = 360;
    } else if (fillMethod == FillMethod::Radial180) {
        // The centre is the middle of the origin's edge, and each start angle runs along that edge
        // so that a clockwise half turn crosses the rectangle. For the bottom edge it goes from
        // 180 over 90 to 0.
        const Vector2 centres[4] = {{r.center().x, r.yMin()},
                                    {r.xMin(), r.center().y},
                                    {r.center().x, r.yMax()},
                                    {r.xMax(), r.center().y}};
        const float starts[4] = {180, 90, 0, -90};
        centre = centres[o];
        start = starts[o];
        sweep = 180;
    } else {
        // The centre is a corner here, and a clockwise quarter turn from the start covers the
        // rectangle: 90 down to 0 for the bottom-left one.
        const Vector2 centres[4] = {
            {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        const float starts[4] = {90, 0, -90, 180};
        centre = centres[o];
        start = starts[o];
        sweep = 90;
    }
    // Counter-clockwise fills start from the far end of the clockwise sweep.
    if (!fillClockwise && sweep < 360) start -= sweep;
    // For Radial90 at origin 0 and amount 0.5, clockwise covers 90 to 45, while counter-clockwise
    // has its start moved to 0 and covers 0 to 45.
    float a0 = start, a1 = fillClockwise ? start - sweep * fillAmount : start + sweep * fillAmount;
    float lo = std::min(a0, a1), hi = std::max(a0, a1);
    // Boundary points: both ends of the sector and every rectangle corner inside it, so the
    // fan follows the rectangle exactly.
    std::vector<float> angles{lo, hi};
    const Vector2 corners[4] = {
        {r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (const Vector2& k : corners) {
        Vector2 d = k - centre;
        // In a Radial90 fill one corner is the centre itself and has no direction.
        if (d.SqrMagnitude() < 1e-8f) continue;
        float a = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        // atan2 stays within -180..180 but the sector can reach down to -450, so each corner is
        // tried at whole turns too. A clockwise 0.75 fill from -90 ends at -360, and a square's
        // corner at 45 degrees is found as -315.
        for (float shift = -720; shift <= 720; shift += 360)
            if (a + shift > lo && a + shift < hi) angles.push_back(a + shift);
    }
    // Sorting makes neighbours in the list neighbours on the outline, which the triangles below
    // depend on.
    std::sort(angles.begin(), angles.end(), std::greater<float>());
    std::vector<Vector2> pts{centre};
    for (float a : angles) pts.push_back(RayExit(r, centre, a));
    std::vector<Vector2> uvs;
    for (auto& p : pts) uvs.push_back(LerpUv(uv0, uv1, r, p));
    // The fan from the centre is convex only per 90-degree piece; draw in slices.
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        Vector2 tri[3] = {pts[0], pts[i], pts[i + 1]};
        Vector2 tuv[3] = {uvs[0], uvs[i], uvs[i + 1]};
        painter.Polygon(tri, tuv, 3, c, tex);
    }
}

}  // namespace engine::ui
