// TargetHumanStatic: a standing two-part human target.
#include "legacy/targets/TargetHumanStatic.h"

#include "engine/core/GameObject.h"
#include "legacy/targets/TargetHumanBody.h"
#include "legacy/targets/TargetHumanHead.h"

// Looks up both parts before linking them, so each gets the other's final pointer. If one is
// missing, the other is still reset and its link is null.
void TargetHumanStatic::Init() {
    head = GetGameObject()->GetComponentInChildren<TargetHumanHead>(true);
    body = GetGameObject()->GetComponentInChildren<TargetHumanBody>(true);
    if (head) {
        head->other = body;
        head->Init();
    }
    if (body) {
        body->other = head;
        body->Init();
    }
}
