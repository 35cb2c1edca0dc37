// Sprite construction and sprite-asset lookup.
#include "engine/ui/Sprite.h"

#include "engine/render/RenderSystem.h"
#include "engine/render/Texture2D.h"

namespace engine::ui {

// Builds shared, read-only sprites from either an engine texture or a raw texture id, and looks
// them up in an asset by index or name. The whole-texture overloads work out a rect covering the
// image and forward to the region overloads, which fill the fields. A texture-backed sprite leaves
// textureId at 0 and gets its id when drawn.
std::shared_ptr<const Sprite> Sprite::Create(std::string name, std::uintptr_t textureId,
                                             Vector2 textureSize,
                                             std::shared_ptr<const void> owner) {
    return Create(std::move(name), textureId, textureSize, Rect(0, 0, textureSize.x, textureSize.y),
                  {}, std::move(owner));
}

std::shared_ptr<const Sprite> Sprite::Create(std::string name, std::uintptr_t textureId,
                                             Vector2 textureSize, Rect rect, Vector4 border,
                                             std::shared_ptr<const void> owner) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->textureId = textureId;
    s->textureSize = textureSize;
    s->rect = rect;
    s->border = border;
    s->owner = std::move(owner);
    return s;
}

std::uintptr_t Sprite::DrawTextureId() const {
    if (texture) return reinterpret_cast<std::uintptr_t>(RenderSystem::UiTextureId(*texture));
    return textureId;
}

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<const Texture2D> texture) {
    if (!texture) return nullptr;
    Rect r(0, 0, float(texture->Width()), float(texture->Height()));
    // The pointer is copied, not moved, because texture->name is read in the same call and
    // argument order is unspecified.
    return Create(texture, r, {}, texture->name);
}

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<const Texture2D> texture, Rect rect,
                                             Vector4 border, std::string name) {
    if (!texture) return nullptr;
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->textureSize = {float(texture->Width()), float(texture->Height())};
    s->rect = rect;
    s->border = border;
    // Moved last, since the size above is read through this pointer.
    s->texture = std::move(texture);
    return s;
}

SpritePtr SpriteAsset::Get(int index) const {
    // With three sprites, 0 to 2 are in range, while -1 and 3 give null.
    if (index < 0 || size_t(index) >= sprites.size()) return nullptr;
    return sprites[size_t(index)];
}

SpritePtr SpriteAsset::Find(const std::string& name) const {
    // Null slots are skipped, and the first of several equal names wins.
    for (auto& s : sprites)
        if (s && s->name == name) return s;
    return nullptr;
}

}  // namespace engine::ui
