// TargetHpBar: value, mask anchor, following its point and facing the camera.
#include "game/targets/TargetHpBar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "game/startup/Properties.h"
#include "game/targets/TargetReplayHooks.h"

using engine::Mathf;

namespace {
bool ReplayEnabled() {
    return Properties::instance && Properties::instance->enableReplay;
}
}  // namespace

void TargetHpBar::Initialize(engine::Transform* point, int max) {
    followPoint = point;
    maxHp = max;
    SetHpValue(1.0f);
    if (ReplayEnabled() && TargetReplayHooks::registerObject)
        TargetReplayHooks::registerObject(*GetGameObject());
}

void TargetHpBar::SetValue(int hp) {
    // A bar made for 0 HP or less has nothing to show a share of.
    SetHpValue(maxHp > 0 ? Mathf::Clamp01(float(hp) / float(maxHp)) : 0.0f);
}

void TargetHpBar::SetReplayValue(float value) {
    SetHpValue(Mathf::Clamp01(value));
}

void TargetHpBar::SetHpValue(float v) {
    hpValue = v;
    float x = 1.0f - v;
    // At full HP the mask sits at the far end (1) rather than at 0.
    maskAnchorMin =
        Mathf::Approximately(x, 0.0f) ? engine::Vector2{1.0f, 0.5f} : engine::Vector2{x, 0.5f};
}

void TargetHpBar::UpdatePosition() {
    if (engine::Transform* point = followPoint.Get())
        GetTransform()->SetPosition(point->Position());
    LookAtCamera();
}

void TargetHpBar::LookAtCamera() {
    if (engine::Camera* camera = engine::Camera::Main())
        GetTransform()->LookAt(camera->GetTransform()->Position());
}

void TargetHpBar::LateUpdate() {
    // The bar's canvas and parts are enabled every frame (a replay may have hidden them).
    for (engine::Component* c : GetGameObject()->GetComponentsInChildren<engine::Component>(true))
        if (c != this && !c->IsEnabled()) c->SetEnabled(true);
}

void TargetHpBar::Destroy() {
    if (ReplayEnabled() && TargetReplayHooks::unregisterObject)
        TargetReplayHooks::unregisterObject(*GetGameObject());
    engine::Object::Destroy(GetGameObject());
}
