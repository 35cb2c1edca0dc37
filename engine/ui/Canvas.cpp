// Canvas: registry, draw order and root-canvas sizing from the screen.
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/CachedCast.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/internal/UiInternal.h"

namespace engine::ui {

// The registry holds raw pointers, so a canvas must not leave its own behind when it is destroyed.
Canvas::~Canvas() {
    auto& list = internal::Canvases();
    std::erase(list, this);
}

void Canvas::OnEnable() {
    auto& list = internal::Canvases();
    if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
    // A fresh serial at each enable puts a canvas that was turned off and on again above others of
    // equal sortingOrder.
    enableSerial = internal::NextSerial();
    UiSystem::EnsureHooks();
    if (IsRootCanvas()) ApplyScreen();
}

void Canvas::OnDisable() {
    std::erase(internal::Canvases(), this);
}

// Only active, enabled canvases above count, so turning off the outer canvas makes a nested one a
// root.
bool Canvas::IsRootCanvas() const {
    for (Transform* t = GetTransform()->Parent(); t; t = t->Parent())
        if (auto* c = t->GetGameObject()->GetComponent<Canvas>(); c && c->IsActiveAndEnabled())
            return false;
    return true;
}

// Keeps climbing after a match, so the outermost enabled canvas wins; without one above, the
// canvas is its own root.
Canvas* Canvas::RootCanvas() {
    Canvas* root = this;
    for (Transform* t = GetTransform()->Parent(); t; t = t->Parent())
        if (auto* c = t->GetGameObject()->GetComponent<Canvas>(); c && c->IsActiveAndEnabled())
            root = c;
    return root;
}

// A nested canvas's own `scaleFactor` is not used. The const_cast is there because RootCanvas is
// not const; nothing is changed through it.
float Canvas::ScaleFactor() const {
    const Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
    return root->scaleFactor;
}

RectTransform* Canvas::GetRectTransform() const {
    return CachedCast<RectTransform>(GetTransform());
}

// With a 1920x1080 screen and a scale of 2, the size becomes 960x540, the position (960, 540) and
// the local scale 2, so the scaled rectangle covers the screen. Each setter runs only when its
// value differs, so an unchanged screen writes nothing.
void Canvas::ApplyScreen() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !IsRootCanvas()) return;
    Vector2 screen{float(Screen::Width()), float(Screen::Height())};
    float scale = 1.0f;
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->IsEnabled())
        scale = scaler->ComputeScaleFactor(screen);
    // Written as a negated test so that NaN falls back to 1 as well as zero and negative scales.
    if (!(scale > 0.0f)) scale = 1.0f;
    scaleFactor = scale;
    if (rt->AnchorMin() != Vector2::zero() || rt->AnchorMax() != Vector2::zero())
        rt->SetAnchors(Vector2::zero(), Vector2::zero());
    if (rt->Pivot() != Vector2(0.5f, 0.5f)) rt->SetPivot({0.5f, 0.5f});
    Vector2 size = screen / scale;
    if (rt->SizeDelta() != size) rt->SetSizeDelta(size);
    Vector2 centre = screen * 0.5f;
    if (rt->AnchoredPosition() != centre) rt->SetAnchoredPosition(centre);
    Vector3 s(scale, scale, scale);
    if (rt->LocalScale() != s) rt->SetLocalScale(s);
}

std::vector<Canvas*> Canvas::DrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : internal::Canvases())
        if (c->IsActiveAndEnabled() && (c->overrideSorting || c->IsRootCanvas())) out.push_back(c);
    // Orders 0, 0 and -1 with serials 5, 3 and 9 draw as 9, 3, 5. A nested canvas that overrides
    // sorting is compared with the roots by the same rule.
    std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->enableSerial < b->enableSerial;
    });
    return out;
}

void Canvas::ForceUpdateCanvases() {
    UiSystem::UpdateLayout();
}

}  // namespace engine::ui
