// ReplayIntSerializer: one recorded 32-bit int, written and read back through the replay hooks.
#pragma once

#include <cstdint>

#include "engine/replay/ReplayReader.h"
#include "engine/replay/ReplayWriter.h"

class ReplayIntSerializer {
public:
    int value = 0;

    void OnReplaySerialize(engine::ReplayWriter& writer) const { writer.WriteInt(value); }
    void OnReplayDeserialize(engine::ReplayReader& reader) { value = reader.ReadInt(); }
};
