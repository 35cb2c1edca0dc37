// Behaviour frame: binding a behaviour to its target and the helpers behaviours use.
#include "game/targets/TargetBehaviourBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/targets/TargetBase.h"

using engine::Vector3;

// Connects a behaviour to its target and gives it access to the target's state. Binding clones the
// settings, builds the instance from the clone and stores the target in it. The accessors look the
// target up on each call, so once it is gone the setters do nothing and the getters return zero,
// or one for scale. Position and rotation act on the root's transform, while local position and
// scale go through TargetBase to the inner object.
std::unique_ptr<TargetBehaviourBase> TargetBehaviourBase::CreateInstance(
    const TargetBehaviourParameterBase& parameters, TargetBase* parent) const {
    auto instance = CreateInstance(parameters.Clone());
    // The target is bound only after construction, so a behaviour's constructor cannot use it;
    // such work belongs in OnInitialize.
    if (instance) instance->target = parent;
    return instance;
}

TargetBase* TargetBehaviourBase::Target() const {
    return target.Get();
}

Vector3 TargetBehaviourBase::Position() const {
    TargetBase* t = Target();
    return t ? t->GetTransform()->Position() : Vector3::zero();
}
void TargetBehaviourBase::SetPosition(Vector3 p) {
    if (TargetBase* t = Target()) t->GetTransform()->SetPosition(p);
}
Vector3 TargetBehaviourBase::LocalPosition() const {
    TargetBase* t = Target();
    return t ? t->LocalPosition() : Vector3::zero();
}
void TargetBehaviourBase::SetLocalPosition(Vector3 p) {
    if (TargetBase* t = Target()) t->SetLocalPosition(p);
}
Vector3 TargetBehaviourBase::EulerAngles() const {
    TargetBase* t = Target();
    return t ? t->GetTransform()->EulerAngles() : Vector3::zero();
}
void TargetBehaviourBase::SetEulerAngles(Vector3 e) {
    if (TargetBase* t = Target()) t->GetTransform()->SetEulerAngles(e);
}
Vector3 TargetBehaviourBase::LocalScale() const {
    TargetBase* t = Target();
    return t ? t->Scale() : Vector3::one();
}
void TargetBehaviourBase::SetLocalScale(Vector3 s) {
    if (TargetBase* t = Target()) t->SetScale(s);
}
float TargetBehaviourBase::CrouchRate() const {
    TargetBase* t = Target();
    return t ? t->CrouchRate() : 0.0f;
}
void TargetBehaviourBase::SetCrouchRate(float rate) {
    if (TargetBase* t = Target()) t->SetCrouchRate(rate);
}
int TargetBehaviourBase::Hp() const {
    TargetBase* t = Target();
    return t ? t->Parameters().Hp : 0;
}
void TargetBehaviourBase::SetHp(int hp) {
    // Changes only the number. The HP bar and the check for zero wait for the next
    // TargetBase::OnHit, so setting 0 from OnUpdate leaves the target standing until it is hit.
    if (TargetBase* t = Target()) t->Parameters().Hp = hp;
}
int TargetBehaviourBase::ScoreOnHit() const {
    TargetBase* t = Target();
    return t ? t->Parameters().ScoreOnHit : 0;
}
void TargetBehaviourBase::SetScoreOnHit(int score) {
    if (TargetBase* t = Target()) t->Parameters().ScoreOnHit = score;
}
void TargetBehaviourBase::Destroy() {
    if (TargetBase* t = Target()) t->Destroy();
}
