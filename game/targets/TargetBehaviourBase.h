// The behaviour frame: a behaviour plugged into a target, and the settings that make it.
#pragma once

#include <memory>

#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "game/targets/TargetBehaviourFlags.h"

class TargetBase;
class TargetBehaviourBase;

// Settings of one behaviour kind; one settings object serves every target of a spawn
// definition, and each target gets its own clone.
class TargetBehaviourParameterBase {
public:
    virtual ~TargetBehaviourParameterBase() = default;
    // A new, unbound behaviour of the matching kind.
    virtual std::unique_ptr<TargetBehaviourBase> GetBehaviour() const = 0;
    // A field-by-field copy, then OnClone on the copy.
    std::unique_ptr<TargetBehaviourParameterBase> Clone() const {
        auto copy = CloneFields();
        copy->OnClone(*this);
        return copy;
    }

protected:
    virtual std::unique_ptr<TargetBehaviourParameterBase> CloneFields() const = 0;
    virtual void OnClone(const TargetBehaviourParameterBase& original) {}
};

// One behaviour instance, owned by its target. Called by the target: OnInitialize before the
// target's first frame step, OnUpdate every frame, OnHit and OnDestroyed from its hit handling.
class TargetBehaviourBase {
public:
    virtual ~TargetBehaviourBase() = default;

    virtual TargetBehaviourFlags BehaviourFlags() const = 0;
    // A new behaviour of this kind bound to `parameters`; unbound (no settings) when they
    // are of another settings class.
    virtual std::unique_ptr<TargetBehaviourBase> CreateInstance(
        std::unique_ptr<TargetBehaviourParameterBase> parameters) const = 0;
    virtual void OnInitialize() = 0;
    virtual void OnUpdate(float deltaTime) = 0;
    virtual void OnHit() = 0;
    virtual void OnDestroyed() = 0;

    // Clones `parameters`, creates the instance with the clone and binds it to `parent`.
    std::unique_ptr<TargetBehaviourBase> CreateInstance(
        const TargetBehaviourParameterBase& parameters, TargetBase* parent) const;

    // The target this behaviour drives; null once the target is gone.
    TargetBase* Target() const;

protected:
    // World position of the target's root.
    engine::Vector3 Position() const;
    void SetPosition(engine::Vector3 p);
    // Local position of the target's inner object.
    engine::Vector3 LocalPosition() const;
    void SetLocalPosition(engine::Vector3 p);
    // World rotation of the root, degrees.
    engine::Vector3 EulerAngles() const;
    void SetEulerAngles(engine::Vector3 e);
    // The target's own scale (before BaseScale); writing reapplies the scale.
    engine::Vector3 LocalScale() const;
    void SetLocalScale(engine::Vector3 s);
    float CrouchRate() const;
    void SetCrouchRate(float rate);
    int Hp() const;
    void SetHp(int hp);
    int ScoreOnHit() const;
    void SetScoreOnHit(int score);
    // Ends the target: reported as missed while its HP is above zero.
    void Destroy();

private:
    engine::Ref<TargetBase> target;
};

// For a concrete behaviour's CreateInstance: a new TBehaviour holding `parameters` when they
// are its own TBehaviour::Settings, else holding none.
template <class TBehaviour>
std::unique_ptr<TargetBehaviourBase> BindSettings(
    std::unique_ptr<TargetBehaviourParameterBase> parameters) {
    auto behaviour = std::make_unique<TBehaviour>();
    if (auto* typed = dynamic_cast<typename TBehaviour::Settings*>(parameters.get())) {
        parameters.release();
        behaviour->settings.reset(typed);
    }
    return behaviour;
}

// The two plumbing operations of a concrete behaviour and of its nested Settings class.
#define AIM_TARGET_BEHAVIOUR(Behaviour)                                            \
    std::unique_ptr<TargetBehaviourBase> CreateInstance(                           \
        std::unique_ptr<TargetBehaviourParameterBase> parameters) const override { \
        return BindSettings<Behaviour>(std::move(parameters));                     \
    }
#define AIM_BEHAVIOUR_SETTINGS(Behaviour)                                        \
    std::unique_ptr<TargetBehaviourBase> GetBehaviour() const override {         \
        return std::make_unique<Behaviour>();                                    \
    }                                                                            \
                                                                                 \
protected:                                                                       \
    std::unique_ptr<TargetBehaviourParameterBase> CloneFields() const override { \
        return std::make_unique<Settings>(*this);                                \
    }                                                                            \
                                                                                 \
public:
