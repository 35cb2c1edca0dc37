// Image: draws a sprite (or a plain rectangle) simple, sliced or filled.
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/internal/LayoutVersion.h"

namespace engine::ui {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins: Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial360: 0 bottom,
    // 1 right, 2 top, 3 left. Radial90/180: 0 bottom-left / bottom ... as the corners go round.
    enum class Origin360 { Bottom, Right, Top, Left };
    enum class OriginHorizontal { Left, Right };
    enum class OriginVertical { Bottom, Top };

    SpritePtr GetSprite() const { return sprite; }
    void SetSprite(SpritePtr s) { internal::LayoutVersion::Assign(sprite, s); }
    Type GetType() const { return type; }
    void SetType(Type t) { type = t; }
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod m) { fillMethod = m; }
    // 0..1, clamped.
    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float v);
    int FillOrigin() const { return fillOrigin; }
    void SetFillOrigin(int o) { fillOrigin = o; }
    bool FillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool v) { fillClockwise = v; }
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool v) { preserveAspect = v; }
    bool FillCenter() const { return fillCenter; }
    void SetFillCenter(bool v) { fillCenter = v; }

    // The rectangle actually drawn for a simple image (shrunk to the sprite's aspect when
    // preserveAspect), in local space.
    Rect DrawnRect() const;

    void SetNativeSize() override;
    void Paint(internal::Painter& painter) const override;

    // The sprite's size in pixels as preferred size.
    float PreferredWidth() const override;
    float PreferredHeight() const override;

private:
    SpritePtr sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    bool fillCenter = true;
};

}  // namespace engine::ui
