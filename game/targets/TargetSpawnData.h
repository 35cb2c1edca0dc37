// TargetSpawnData: one kind of target a task spawns; every spawn clones what it uses.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/targets/TargetBehaviourBase.h"
#include "game/targets/TargetObjectParameterBase.h"
#include "game/targets/TargetParameters.h"

// Key of the template registry.
enum class TargetShape { Sphere = 0, Bot = 1, Capsule = 2 };

class TargetSpawnData {
public:
    TargetSpawnData(TargetShape targetShape, TargetParameters defaultParameters,
                    std::unique_ptr<TargetObjectParameterBase> objectParameter,
                    std::vector<std::unique_ptr<TargetBehaviourParameterBase>> parameters)
        : targetShape(targetShape),
          defaultParameters(defaultParameters),
          objectParameter(std::move(objectParameter)),
          parameters(std::move(parameters)) {}

    TargetShape targetShape;
    TargetParameters defaultParameters;
    std::unique_ptr<TargetObjectParameterBase> objectParameter;
    // Behaviour settings, in the order the behaviours are added.
    std::vector<std::unique_ptr<TargetBehaviourParameterBase>> parameters;
};

// Builds a behaviour settings list in one expression.
template <class... T>
std::vector<std::unique_ptr<TargetBehaviourParameterBase>> BehaviourList(std::unique_ptr<T>... s) {
    std::vector<std::unique_ptr<TargetBehaviourParameterBase>> list;
    (list.push_back(std::move(s)), ...);
    return list;
}
