// ReplayObject: marks the root of an object that a replay scene records as one unit.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// The object's recorded state is that of every ReplayRecordableBehaviour on it and its
// children (inactive ones too), depth first, this object first; a child that carries its own
// ReplayObject is a separate unit and is left out.
class ReplayObject : public Component {
public:
    // The id of the template this object is a copy of, under which a playback scene knows it
    // (ReplayScene::RegisterPrefab). Playback recreates an object that has one; an object
    // without one is matched to an object of the playback scene instead, so it must belong to
    // the scene itself.
    std::string prefabId;

protected:
    bool WantsUpdates() const override { return false; }
};

}  // namespace engine
