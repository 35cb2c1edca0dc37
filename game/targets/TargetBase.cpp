// TargetBase: initialisation, behaviours, hits and the one-time destruction report.
#include "game/targets/TargetBase.h"

#include <cxxabi.h>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/replay/ReplayTransform.h"
#include "game/startup/Properties.h"
#include "game/targets/TargetHitbox.h"
#include "game/targets/TargetHpBar.h"
#include "game/targets/TargetManager.h"
#include "game/targets/TargetReplayHooks.h"
#include "game/tasks/TaskControllerBase.h"

using engine::Vector3;

namespace {

// Carries a target from spawn to removal. Initialize binds it to its task, copies its parameters
// and connects the hitboxes to OnHit; AddBehaviour then plugs in behaviours, which the first
// Update initialises and each later one steps. A hit passes through the behaviours, the HP and the
// task, and ends in Destroy once HP is used up; a behaviour can also call Destroy itself. These
// paths share the destroyed flag, which lets the end be reported only once.
bool ReplayEnabled() {
    return Properties::instance && Properties::instance->enableReplay;
}

// "BehaviourScaleGrow" rather than its mangled form.
std::string TypeName(const TargetBehaviourBase& behaviour) {
    const char* mangled = typeid(behaviour).name();
    int status = 0;
    // The demangled name is allocated with malloc, so it must be released with std::free, which
    // accepts the null left by a failure. In that case the mangled name is used.
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && plain ? plain : mangled;
    std::free(plain);
    return name;
}

int SaturatingProduct(int a, int b) {
    // Multiplying in 64 bits avoids int overflow: 100000 * 50000 gives 5000000000, which is
    // clamped to 2147483647.
    return int(std::clamp<int64_t>(int64_t(a) * b, INT32_MIN, INT32_MAX));
}

}  // namespace

TargetBase::~TargetBase() = default;

TargetHpBar* TargetBase::HpBar() const {
    return hpBarInstance.Get();
}

Vector3 TargetBase::LocalPosition() const {
    engine::Transform* inner = localObjectParent.Get();
    return inner ? inner->LocalPosition() : Vector3::zero();
}

void TargetBase::SetLocalPosition(Vector3 p) {
    if (engine::Transform* inner = localObjectParent.Get()) inner->SetLocalPosition(p);
}

void TargetBase::SetScale(Vector3 s) {
    // The value is kept without BaseScale, which ApplyScale multiplies in. With a scale of 2 and a
    // BaseScale of 1.5 the inner object gets 3, while Scale() still returns 2.
    localScale = s;
    ApplyScale();
}

void TargetBase::ApplyScale() {
    if (engine::Transform* inner = localObjectParent.Get())
        inner->SetLocalScale(localScale * parameters.BaseScale());
}

TaskControllerBase* TargetBase::Task() const {
    // The raw pointer cannot tell that its controller is gone, so the token is asked first. A
    // target never bound has an empty token, which also counts as expired, and gets null.
    return taskAlive.expired() ? nullptr : task;
}

void TargetBase::Awake() {
    TargetManager::Register(this);
}

void TargetBase::Initialize(TaskControllerBase* owner, const TargetParameters& defaultParameter,
                            const TargetObjectParameterBase* objectParameter) {
    task = owner;
    taskAlive = owner ? owner->LifeToken() : std::weak_ptr<void>();
    parameters = defaultParameter.Clone();
    // Must follow the copy of the parameters, because it reads their BaseScale.
    ApplyScale();
    InitializeObjects(objectParameter);

    // The hitbox callbacks hold a Ref instead of a plain pointer, so a hit that arrives after the
    // target is gone finds null and does nothing.
    engine::Ref<TargetBase> self(this);
    for (TargetHitbox* hitbox : GetGameObject()->GetComponentsInChildren<TargetHitbox>(true)) {
        hitbox->Initialize([self](int damageMultiplier) {
            if (TargetBase* t = self.Get()) t->OnHit(damageMultiplier);
        });
    }

    if (parameters.ShowHpBar())
        hpBarInstance = TargetManager::CreateHpBar(hpBarFollowPoint.Get(), parameters.Hp);

    RefreshReplayFlags();
    if (ReplayEnabled() && TargetReplayHooks::registerObject)
        TargetReplayHooks::registerObject(*GetGameObject());
}

void TargetBase::RefreshReplayFlags() {
    if (engine::ReplayTransform* t = localObjectReplayTransform.Get()) {
        t->recordPosition = true;
        t->recordRotation = behaviourFlags.HasFlag(BehaviourFlag::Rotation);
        // Scale is also recorded without a Scale behaviour when BaseScale is not 1, since the
        // inner object then has a size other than its plain one.
        t->recordScale = behaviourFlags.HasFlag(BehaviourFlag::Scale) ||
                         !engine::Mathf::Approximately(parameters.BaseScale(), 1.0f);
    }
    UpdateReplayFlags(behaviourFlags);
}

void TargetBase::AddBehaviour(const TargetBehaviourBase& behaviour,
                              const TargetBehaviourParameterBase& settings) {
    if (!behaviourFlags.TryMerge(behaviour.BehaviourFlags())) {
        engine::Log::Error("TargetBehaviour conflict: failed to add behaviour " +
                           TypeName(behaviour));
    } else if (auto instance = behaviour.CreateInstance(settings, this)) {
        behaviours.push_back(std::move(instance));
    }
    RefreshReplayFlags();
}

void TargetBase::InitializeBehaviours() {
    // Set before the loop, so OnInitialize is not started again on the next frame even if one of
    // the behaviours throws.
    behavioursInitialized = true;
    for (size_t i = 0; i < behaviours.size() && !destroyed; ++i) behaviours[i]->OnInitialize();
    if (TargetHpBar* bar = hpBarInstance.Get()) bar->UpdatePosition();
}

void TargetBase::Update() {
    if (destroyed) return;
    if (!behavioursInitialized) InitializeBehaviours();
    float dt = engine::Time::DeltaTime();
    // Indexes, not iterators: a behaviour may end the target, and nothing may add behaviours
    // while they run; a destroyed target steps no further behaviour.
    for (size_t i = 0; i < behaviours.size() && !destroyed; ++i) behaviours[i]->OnUpdate(dt);
    if (TargetHpBar* bar = hpBarInstance.Get()) bar->UpdatePosition();
    // Added after the behaviours ran, so they see 0 in the first frame. With frames of 0.02 s, a
    // target ended by a behaviour in its third frame reports 0.04.
    timeSinceSpawn += dt;
}

void TargetBase::OnHit(int damageMultiplier) {
    // A target already reported takes no more hits, even while its object still stands until
    // the end of the frame: a second shot in the same frame must not score or report again.
    if (destroyed) return;
    // Behaviours hear of the hit before HP and score are worked out, so an HP or score they set in
    // OnHit already counts for this hit.
    for (size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->OnHit();
    // An invincible target keeps its HP, but the hit still goes on to the scoring below.
    if (!parameters.Invincible())
        parameters.Hp = int(
            std::clamp<int64_t>(int64_t(parameters.Hp) - damageMultiplier, INT32_MIN, INT32_MAX));
    int hp = parameters.Hp;
    if (TargetHpBar* bar = hpBarInstance.Get()) bar->SetValue(hp);
    // Behaviours get OnDestroyed only here, when a hit uses up the HP; a direct call of Destroy
    // does not send it.
    if (hp <= 0)
        for (size_t i = 0; i < behaviours.size(); ++i) behaviours[i]->OnDestroyed();
    // With Hp 3, ScoreOnHit 10 and ScoreOnlyOnDestroy set, a hit of 2 leaves 1 HP and scores 0.
    // The next hit of 2 leaves -1 and scores 20.
    int score = (hp > 0 && parameters.ScoreOnlyOnDestroy())
                    ? 0
                    : SaturatingProduct(damageMultiplier, parameters.ScoreOnHit);
    if (TaskControllerBase* t = Task()) t->OnTargetHit(score);
    if (hp <= 0) Destroy();
}

void TargetBase::Destroy() {
    if (destroyed) return;
    // Set before anything is reported, so a call that comes back here from the task or a hook
    // returns at once.
    destroyed = true;
    TargetManager::Unregister(this);
    if (TaskControllerBase* t = Task()) t->OnTargetDestroyed(parameters.Hp > 0, timeSinceSpawn);
    if (ReplayEnabled() && TargetReplayHooks::unregisterObject)
        TargetReplayHooks::unregisterObject(*GetGameObject());
    if (TargetHpBar* bar = hpBarInstance.Get()) bar->Destroy();
    // With the reference emptied, OnDestroy finds no bar and leaves the bar's own ending alone.
    hpBarInstance.Reset();
    engine::Object::Destroy(GetGameObject());
}

void TargetBase::OnDestroy() {
    // Removed without Destroy (the scene unloading): nothing is reported, the bar goes too.
    TargetManager::Unregister(this);
    if (TargetHpBar* bar = hpBarInstance.Get()) engine::Object::Destroy(bar->GetGameObject());
}
