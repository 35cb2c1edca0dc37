// ReplayFloatSerializer: one recorded 32-bit float, written and read back through the hooks.
#pragma once

#include "engine/replay/ReplayReader.h"
#include "engine/replay/ReplayWriter.h"

class ReplayFloatSerializer {
public:
    float value = 0;

    void OnReplaySerialize(engine::ReplayWriter& writer) const { writer.WriteFloat(value); }
    void OnReplayDeserialize(engine::ReplayReader& reader) { value = reader.ReadFloat(); }
};
