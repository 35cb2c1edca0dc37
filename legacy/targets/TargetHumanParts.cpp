// TargetHumanHead, TargetHumanBody: the parts of the two-part human targets.
#include "legacy/targets/TargetHumanBody.h"
#include "legacy/targets/TargetHumanHead.h"

#include "engine/core/Time.h"

namespace {

// Scores head and body separately but pools them as one: a kill on either part names the parent's
// object as the one to return. A part without a parent names its own object. Each part advances
// its own score timer, which its Hit turns into points.
engine::GameObject* ParentObject(const engine::Component& part) {
    engine::Transform* parent = part.GetTransform()->Parent();
    return parent ? parent->GetGameObject() : part.GetGameObject();
}

}  // namespace

void TargetHumanHead::Update() {
    scoreTimer += engine::Time::DeltaTime();
}

void TargetHumanHead::Hit(float) {
    Kill(TimedScore(scoreTimer, 2000, 15, 50));
}

engine::GameObject* TargetHumanHead::PooledObject() const {
    return ParentObject(*this);
}

void TargetHumanBody::Update() {
    scoreTimer += engine::Time::DeltaTime();
}

void TargetHumanBody::Hit(float) {
    Kill(TimedScore(scoreTimer, 500, 10, 30));
}

engine::GameObject* TargetHumanBody::PooledObject() const {
    return ParentObject(*this);
}
