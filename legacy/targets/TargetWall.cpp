// TargetWall: a target sliding along a wall.
#include "legacy/targets/TargetWall.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"

void TargetWall::Init() {
    scoreTimer = 0;
    startX = GetTransform()->Position().x;
    wait = float(engine::Random::Range(0, 2));
    SetShown(false);
}

namespace {

// The colliders and renderers of an object tree, walked in place (a spawn allocates nothing).
void SetPartsEnabled(engine::GameObject* go, bool on) {
    for (const auto& c : go->Components())
        if (dynamic_cast<engine::Collider*>(c.get()) || dynamic_cast<engine::Renderer*>(c.get()))
            c->SetEnabled(on);
    for (engine::Transform* child : go->GetTransform()->Children())
        SetPartsEnabled(child->GetGameObject(), on);
}

}  // namespace

void TargetWall::SetShown(bool show) {
    if (show == shown) return;
    shown = show;
    SetPartsEnabled(GetGameObject(), show);
}

void TargetWall::Update() {
    float dt = engine::Time::DeltaTime();
    if (wait > 0) {
        wait -= dt;
        return;
    }
    SetShown(true);
    engine::Transform* t = GetTransform();
    engine::Vector3 p = t->Position();
    p.x -= speed * dt;
    t->SetPosition(p);
    scoreTimer += dt;
    if (p.x < -startX) Expire();
}

void TargetWall::Hit(float) {
    if (wait > 0) return;  // not shown yet
    Kill(TimedScore(scoreTimer, 2000, 2, 500));
}
