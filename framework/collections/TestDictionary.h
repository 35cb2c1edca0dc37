// TestDictionary: the framework's declared string-to-integer serialisable map.
#pragma once

#include <string>

#include "framework/collections/SerializableDictionary.h"

namespace com::brisel::rivenmarks {

class TestDictionary : public SerializableDictionary<std::string, int> {
public:
    TestDictionary() = default;
    explicit TestDictionary(int initialCapacity) : SerializableDictionary(initialCapacity) {}
};

}  // namespace com::brisel::rivenmarks
