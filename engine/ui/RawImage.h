// RawImage: draws a texture (for instance a video frame) with a UV rectangle.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

class RawImage : public Graphic {
public:
    // The image drawn (null: the colour only).
    const std::shared_ptr<const Texture2D>& Texture() const { return texture; }
    void SetTexture(std::shared_ptr<const Texture2D> t);
    // Or an id the renderer binds directly (for textures made outside Texture2D).
    std::uintptr_t TextureId() const { return textureId; }
    void SetTexture(std::uintptr_t id, Vector2 sizePixels,
                    std::shared_ptr<const void> owner = nullptr);
    Vector2 TextureSize() const { return textureSize; }
    // In texture space, 0..1, origin at the bottom left (rows are stored bottom first).
    Rect UvRect() const { return uvRect; }
    void SetUvRect(Rect r) { uvRect = r; }

    void SetNativeSize() override;
    void Paint(internal::Painter& painter) const override;

private:
    std::shared_ptr<const Texture2D> texture;
    std::uintptr_t textureId = 0;
    Vector2 textureSize;
    std::shared_ptr<const void> owner;
    Rect uvRect{0, 0, 1, 1};
};

}  // namespace engine::ui
