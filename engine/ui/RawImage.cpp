// RawImage: a textured quad with a UV rectangle.
#include "engine/ui/RawImage.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/internal/Painter.h"

namespace engine::ui {

// Draws one textured quad from either of two sources, a shared Texture2D or a raw renderer id.
// Each SetTexture overload clears what the other set, so Paint can choose the source by whether
// texture is set. Both record the pixel size that SetNativeSize later reads.
void RawImage::SetTexture(std::shared_ptr<const Texture2D> t) {
    texture = std::move(t);
    textureId = 0;
    owner = nullptr;
    textureSize = texture ? Vector2(float(texture->Width()), float(texture->Height())) : Vector2();
}

// Holding o keeps its object alive until the next SetTexture; without one, nothing here keeps the
// id valid.
void RawImage::SetTexture(std::uintptr_t id, Vector2 size, std::shared_ptr<const void> o) {
    texture = nullptr;
    textureId = id;
    textureSize = size;
    owner = std::move(o);
}

void RawImage::SetNativeSize() {
    // Sizes to the part shown: 200 pixels across with a uvRect width of 0.5 gives 100.
    if (auto* rt = GetRectTransform(); rt && textureSize.x > 0 && textureSize.y > 0) {
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal,
                                      textureSize.x * uvRect.width);
        rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, textureSize.y * uvRect.height);
    }
}

void RawImage::Paint(internal::Painter& painter) const {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    Rect r = rt->GetRect();
    // Top-left and bottom-right of the quad; rows are bottom first, so the top has the larger v.
    Vector2 uv0(uvRect.xMin(), uvRect.yMax());
    Vector2 uv1(uvRect.xMax(), uvRect.yMin());
    std::uintptr_t id =
        texture ? reinterpret_cast<std::uintptr_t>(RenderSystem::UiTextureId(*texture)) : textureId;
    painter.Quad(r.min(), r.max(), DrawColor(painter.Alpha()), id, uv0, uv1);
}

}  // namespace engine::ui
