// TargetStaticObject: object settings of sphere and capsule targets.
#include "game/targets/TargetStaticObject.h"

#include "game/targets/TargetHitbox.h"

void TargetStaticObject::InitializeObjects(const TargetObjectParameterBase* settings) {
    auto* own = dynamic_cast<const Settings*>(settings);
    if (!own) return;
    if (TargetHitbox* h = hitbox.Get()) h->SetDamageMultiplier(own->damageMultiplier);
}
