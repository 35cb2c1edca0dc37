// Sprite: a region of a texture drawn by UI images and inline in text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

// Texture rows run bottom row first (as Texture2D stores them), so v = 0 is the bottom.
struct Sprite {
    std::string name;
    // The image; drawn through the renderer's UI texture id for it.
    std::shared_ptr<const Texture2D> texture;
    // Used when there is no `texture`: an id the renderer binds directly; 0 draws untextured.
    std::uintptr_t textureId = 0;
    Vector2 textureSize;  // pixels
    Rect rect;            // the region in pixels, origin at the texture's bottom left
    Vector4 border;       // nine-slice borders in pixels: left, bottom, right, top
    float pixelsPerUnit = 100.0f;
    // Keeps whatever owns the texture alive while the sprite is in use.
    std::shared_ptr<const void> owner;

    Vector2 Size() const { return rect.size(); }
    // The id to draw with (uploads the texture on first use in the Render phase).
    std::uintptr_t DrawTextureId() const;
    // The whole of a texture, or a region of it (pixels, origin bottom left).
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Texture2D> texture);
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Texture2D> texture, Rect rect,
                                                Vector4 border = {}, std::string name = {});
    // The whole texture.
    static std::shared_ptr<const Sprite> Create(std::string name, std::uintptr_t textureId,
                                                Vector2 textureSize,
                                                std::shared_ptr<const void> owner = nullptr);
    // A region of a texture.
    static std::shared_ptr<const Sprite> Create(std::string name, std::uintptr_t textureId,
                                                Vector2 textureSize, Rect rect, Vector4 border = {},
                                                std::shared_ptr<const void> owner = nullptr);
};
using SpritePtr = std::shared_ptr<const Sprite>;

// Sprites that text can show inline, by index (<sprite=N>) or name (<sprite name="x">).
struct SpriteAsset {
    std::vector<SpritePtr> sprites;
    // Null when absent.
    SpritePtr Get(int index) const;
    SpritePtr Find(const std::string& name) const;
};

}  // namespace engine::ui
