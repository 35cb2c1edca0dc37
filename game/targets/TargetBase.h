// TargetBase: one spawned target; applies hits, runs its behaviours, reports to its task.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/targets/TargetBehaviourBase.h"
#include "game/targets/TargetBehaviourFlags.h"
#include "game/targets/TargetObjectParameterBase.h"
#include "game/targets/TargetParameters.h"

namespace engine {
class ReplayTransform;
class Transform;
}  // namespace engine
class TaskControllerBase;
class TargetHpBar;

class TargetBase : public engine::Component {
public:
    using TargetHitCallback = std::function<void(int damageMultiplier)>;

    ~TargetBase() override;

    const TargetBehaviourFlags& BehaviourFlags() const { return behaviourFlags; }
    TargetParameters& Parameters() { return parameters; }
    const TargetParameters& Parameters() const { return parameters; }
    // Local position of the inner object.
    engine::Vector3 LocalPosition() const;
    void SetLocalPosition(engine::Vector3 p);
    // The target's own scale before BaseScale; writing reapplies the scale.
    engine::Vector3 Scale() const { return localScale; }
    void SetScale(engine::Vector3 s);
    // The controller that spawned the target; null once that controller is gone.
    TaskControllerBase* Task() const;
    // Seconds of scaled frame time since the first frame step.
    float TimeSinceSpawn() const { return timeSinceSpawn; }
    TargetHpBar* HpBar() const;

    virtual float CrouchRate() const = 0;
    virtual void SetCrouchRate(float rate) = 0;

    // Binds the target to `task` and gives it its own copies of the parameters and settings.
    // `objectParameter` may be null (then the object keeps its template values).
    void Initialize(TaskControllerBase* task, const TargetParameters& defaultParameter,
                    const TargetObjectParameterBase* objectParameter);
    // `behaviour` is what `parameters.GetBehaviour()` returned. Refused (logged) when its flags
    // overlap those of a behaviour already added.
    void AddBehaviour(const TargetBehaviourBase& behaviour,
                      const TargetBehaviourParameterBase& parameters);
    // Reports the destruction (missed while Hp > 0) and removes the target at the end of the
    // frame. Only the first call does anything: a target is reported and replaced once.
    void Destroy();
    // True once Destroy ran; such a target takes no more hits.
    bool IsDestroyed() const { return destroyed; }
    // A hit on one of its hitboxes.
    void OnHit(int damageMultiplier);

    int BehaviourCount() const { return int(behaviours.size()); }
    TargetBehaviourBase* GetBehaviour(int index) const {
        return behaviours.at(size_t(index)).get();
    }

    // Wired by the template builder.
    engine::Ref<engine::Transform> localObjectParent;  // carries the visible body and hitboxes
    engine::Ref<engine::Transform> hpBarFollowPoint;   // where the HP bar is placed
    // The replay recorder of the inner object; what it records follows the behaviour flags.
    engine::Ref<engine::ReplayTransform> localObjectReplayTransform;

protected:
    virtual void InitializeObjects(const TargetObjectParameterBase* settings) = 0;
    virtual void UpdateReplayFlags(const TargetBehaviourFlags& updatedBehaviourFlags) = 0;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ApplyScale();
    // What the inner object's replay transform records, then the kind's own parts.
    void RefreshReplayFlags();
    void InitializeBehaviours();

    TargetBehaviourFlags behaviourFlags;
    TargetParameters parameters;
    float timeSinceSpawn = 0;
    TaskControllerBase* task = nullptr;
    std::weak_ptr<void> taskAlive;  // expires with the controller
    std::vector<std::unique_ptr<TargetBehaviourBase>> behaviours;
    engine::Vector3 localScale = engine::Vector3::one();
    engine::Ref<TargetHpBar> hpBarInstance;
    bool behavioursInitialized = false;
    bool destroyed = false;
};
