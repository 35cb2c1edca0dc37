// Crosshair: sizes and colours from the save record each frame; the hit marker's slide-in.
#include "game/play/Crosshair.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/play/Vectors.h"
#include "game/startup/Properties.h"

namespace {

// Lays out and colours the crosshair from Properties in each Update, so changed settings show
// without any notification. Start first collects the inner body image of each arm and of the
// centre; the outer image serves as the outline behind it. The hit marker runs on hitTimer, which
// Hit fills directly and RequestHit fills through a flag read in Update. Without a Properties
// record nothing is redrawn, and both the timer and a pending request wait.
engine::ui::RectTransform* RectOf(engine::ui::Image* image) {
    return image->GetGameObject()->GetTransformAs<engine::ui::RectTransform>();
}

engine::ui::Image* FirstChildImage(engine::ui::Image* image) {
    engine::Transform* t = image->GetTransform();
    if (t->ChildCount() == 0) return nullptr;
    return t->GetChild(0)->GetGameObject()->GetComponent<engine::ui::Image>();
}

}  // namespace

void Crosshair::Start() {
    crosshairBody.clear();
    // A missing arm still adds a null entry, so crosshairBody keeps the same indices as crosshair.
    for (const auto& arm : crosshair)
        crosshairBody.push_back(arm ? FirstChildImage(arm.Get()) : nullptr);
    if (engine::ui::Image* c = center.Get()) centerBody = FirstChildImage(c);
}

void Crosshair::Update() {
    const Properties* p = Properties::instance.get();
    if (!p) return;
    if (hit) {
        hitTimer = hitEffectTime;
        hit = false;
    }
    const float L = p->crosshairLength, W = p->crosshairWidth, O = p->outlineWidth;
    const float D = p->crosshairDistance, C = p->crosshairCenterSize;
    const engine::Color bodyColour = p->GetCrosshairColor();
    const engine::Color outlineColour = p->GetOutlineColor();

    for (size_t i = 0; i < crosshair.size() && i < Vectors::dir4.size(); ++i) {
        engine::ui::Image* arm = crosshair[i].Get();
        if (!arm) continue;
        // Arms 0 and 2 lie along x and arms 1 and 3 along y, so the latter swap length and width.
        const bool horizontal = i % 2 == 0;
        // Half the length is added so that the gap is measured to the arm's inner end. With a unit
        // direction, a centred pivot, L = 10 and D = 4, the centre sits at 9 and the arm spans 4
        // to 14.
        RectOf(arm)->SetAnchoredPosition(Vectors::dir4[i] * (L * 0.5f + D));
        engine::Vector2 outline =
            horizontal ? engine::Vector2{L + O, W + O} : engine::Vector2{W + O, L + O};
        // Otherwise an arm with no body would still show an outline O thick.
        if (L == 0 || W == 0) outline = {0, 0};
        RectOf(arm)->SetSizeDelta(outline);
        arm->SetColor(outlineColour);
        if (engine::ui::Image* body = i < crosshairBody.size() ? crosshairBody[i].Get() : nullptr) {
            RectOf(body)->SetSizeDelta(horizontal ? engine::Vector2{L, W} : engine::Vector2{W, L});
            body->SetColor(bodyColour);
        }
    }

    if (engine::ui::Image* c = center.Get()) {
        const float outline = C > 0 ? C + O : 0;
        RectOf(c)->SetSizeDelta({outline, outline});
        c->SetColor(outlineColour);
        c->SetSprite(p->crosshairCenterRound ? circleCenter : nullptr);
        if (engine::ui::Image* body = centerBody.Get()) {
            RectOf(body)->SetSizeDelta({C, C});
            body->SetColor(bodyColour);
            body->SetSprite(p->crosshairCenterRound ? circleCenter : nullptr);
        }
    }

    hitTimer -= engine::Time::DeltaTime();
    for (size_t j = 0; j < hitMarker.size() && j < Vectors::diagDir4.size(); ++j) {
        engine::ui::Image* marker = hitMarker[j].Get();
        if (!marker) continue;
        // The second test also keeps the division below away from a zero duration.
        if (hitTimer <= 0 || hitEffectTime <= 0) {
            marker->SetColor(engine::Color(1, 1, 1, 0));
            continue;
        }
        // t runs from 0 to 1 as the timer drains, and the nested sines make the motion fast at
        // first and slow at the end. At t = 0 the marker is transparent at distance 25, at t = 0.5
        // d is about 0.90 and the distance about 16, and near t = 1 it is opaque at 15. It
        // disappears once the timer runs out.
        const float t = 1 - hitTimer / hitEffectTime;
        const float d =
            std::sin(engine::Mathf::Deg2Rad * 90 * std::sin(engine::Mathf::Deg2Rad * 90 * t));
        RectOf(marker)->SetAnchoredPosition(Vectors::diagDir4[j] * ((1 - d) * 10 + 15));
        marker->SetColor(engine::Color(1, 1, 1, d));
    }
}
