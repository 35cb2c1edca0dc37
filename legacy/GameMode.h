// GameMode: base of the legacy game modes. A mode component, when it first runs in a scene,
// takes the old custom task's values (when there is one), fills the target pool and spawns
// its first targets; afterwards it spawns a replacement whenever it is told that a target was
// destroyed. The game itself never creates one: modes run only in scenes and templates that
// hold them.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/io/JsonSerializer.h"
#include "legacy/GameParameters.h"

class TargetPool;

class GameMode : public engine::Component {
public:
    // The mode's descriptor, built new on every call from the fields of this component (for a
    // template that is not in a scene as well).
    virtual GameParameters GetGameParameters() const = 0;
    // Copies the old custom task's values into the fields, in descriptor order.
    virtual void SetCustomTrainingData() = 0;
    // The reaction to one destroyed target (normally one respawn).
    virtual void TargetDestroyed() = 0;
    // Hits x 100 / shots of the play scene's counters; 0 without shots or without a scene.
    virtual float GetAccuracy() const;
    // Three modes switch the stage here; nothing calls it.
    virtual void InitStage() {}

    // The class name, which names the mode in the editor data.
    virtual const char* ModeName() const = 0;
    // Editor data: reads / writes the mode's editor-set fields (targets and templates excepted).
    virtual void ReadFields(const engine::JsonNode& node) = 0;
    virtual void WriteFields(engine::JsonWriter& writer) const = 0;

    // Editor-set: the template of the mode's targets.
    engine::Prefab target;

    // A count from an old record can be anything: no mode prepares or spawns more than this,
    // and no position list grows past MaxPositions.
    static constexpr int MaxTargets = 256;
    static constexpr int MaxPositions = 4096;

protected:
    // Calls SetCustomTrainingData when GameController::customTask is set; otherwise the mode
    // keeps its editor-set values.
    void CheckAndSetCustomTrainingData();
    // The custom values, then the start steps.
    void Start() override;
    // Prepares the pool, spawns the first targets and places the mode's extra objects.
    virtual void StartMode() = 0;

    // The scene's pool; null when the scene has none (the mode then spawns nothing).
    static TargetPool* Pool();
    // The pool filled for `count` targets (a float count rounded half to even).
    void Prepare(float count) const;
    // How often a spawn loop `for (i = 0; i < count; ++i)` runs.
    static int SpawnCount(float count);
    // Uniform draws: within a (min, max) range, within +-width/2.
    static float R(engine::Vector2 range);
    static float HalfRange(float width);
    static float SinDeg(float degrees);
    static float CosDeg(float degrees);
    // No collider of the "Shootable" layer in the sphere.
    static bool IsFree(engine::Vector3 center, float radius);
    // Orders the points by one random key each.
    static void Shuffle(std::vector<engine::Vector3>& points);
    // Places a copy of an extra scene object (walls, platforms); registered with the replay
    // recorder when replays are on and `record` is set.
    static void PlaceRecorded(const engine::Prefab& prefab, engine::Vector3 position,
                              bool record = true);
};

// Each mode class names itself and lists its editor-set fields with AIM_FIELDS.
#define AIM_GAME_MODE(Type)                                       \
public:                                                           \
    const char* ModeName() const override {                       \
        return #Type;                                             \
    }                                                             \
    void ReadFields(const engine::JsonNode& node) override {      \
        engine::JsonRead(node, *this);                            \
    }                                                             \
    void WriteFields(engine::JsonWriter& writer) const override { \
        engine::JsonWrite(writer, *this);                         \
    }
