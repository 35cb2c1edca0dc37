// TestLookup: the framework's declared string-to-integer serialisable multi-map.
#pragma once

#include <string>

#include "framework/collections/SerializableLookup.h"

namespace com::brisel::rivenmarks {

class TestLookup : public SerializableLookup<std::string, int> {
public:
    TestLookup() = default;
    explicit TestLookup(int initialCapacity) : SerializableLookup(initialCapacity) {}
};

}  // namespace com::brisel::rivenmarks
