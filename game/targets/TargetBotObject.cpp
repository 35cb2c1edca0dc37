// TargetBotObject: head and body multipliers, and the crouch that lowers the body and head.
#include "game/targets/TargetBotObject.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/replay/ReplayTransform.h"
#include "game/targets/TargetHitbox.h"

using engine::Vector3;

void TargetBotObject::InitializeObjects(const TargetObjectParameterBase* settings) {
    auto* own = dynamic_cast<const Settings*>(settings);
    if (!own) return;
    TargetHitbox* h = head.Get();
    TargetHitbox* b = body.Get();
    if (h) h->SetDamageMultiplier(own->headDamageMultiplier);
    if (b) b->SetDamageMultiplier(own->bodyDamageMultiplier);
    if (!h || !b) return;
    initialScale = b->GetTransform()->LocalScale();
    crouchedScale = {initialScale.x, initialScale.y * own->crouchedSize, initialScale.z};
    headDistanceFromTop = h->GetTransform()->LocalPosition().y - 2.0f * initialScale.y;
}

void TargetBotObject::SetCrouchRate(float rate) {
    crouchRate = rate;
    TargetHitbox* h = head.Get();
    TargetHitbox* b = body.Get();
    if (!h || !b) return;
    float t = engine::Mathf::Clamp01(rate);
    Vector3 scale = initialScale + (crouchedScale - initialScale) * t;
    engine::Transform* bodyTransform = b->GetTransform();
    bodyTransform->SetLocalScale(scale);
    Vector3 bodyPosition = bodyTransform->LocalPosition();
    // The body shrinks from the ground up; the head rides on its lowered top.
    bodyTransform->SetLocalPosition({bodyPosition.x, scale.y, bodyPosition.z});
    h->GetTransform()->SetLocalPosition(
        {bodyPosition.x, 2.0f * scale.y + headDistanceFromTop, bodyPosition.z});
}

void TargetBotObject::UpdateReplayFlags(const TargetBehaviourFlags& updatedBehaviourFlags) {
    // The crouch moves the head and body and scales the body: recorded only while a behaviour
    // drives it. (The replay transform keeps whole vectors: the heights and the height scale
    // come with the other axes, which do not change.)
    bool crouch = updatedBehaviourFlags.HasFlag(BehaviourFlag::Crouch);
    if (engine::ReplayTransform* h = headReplayTransform.Get()) h->recordPosition = crouch;
    if (engine::ReplayTransform* b = bodyReplayTransform.Get()) {
        b->recordPosition = crouch;
        b->recordScale = crouch;
    }
}
