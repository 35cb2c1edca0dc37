// The element types the framework's maps hand out: a typed key-value pair and an untyped entry.
#pragma once

#include <any>

namespace com::brisel::rivenmarks {

template <class TKey, class TValue>
struct KeyValuePair {
    TKey key{};
    TValue value{};

    const TKey& Key() const { return key; }
    const TValue& Value() const { return value; }
    bool operator==(const KeyValuePair& other) const {
        return key == other.key && value == other.value;
    }
};

// A key and a value of any types, as the untyped map contract hands them out.
struct DictionaryEntry {
    std::any key;
    std::any value;

    const std::any& Key() const { return key; }
    const std::any& Value() const { return value; }
};

}  // namespace com::brisel::rivenmarks
