// StoredJson: a JSON value kept as its text, for records whose features live in other modules,
// so that loading and saving the save record passes their values through (the members of an
// object may come back in another order, which no reader by name can tell).
#pragma once

#include <string>

#include "engine/io/JsonSerializer.h"

struct StoredJson {
    std::string text = "null";  // compact JSON of the value

    bool IsNull() const { return text == "null"; }
    bool operator==(const StoredJson&) const = default;
};

template <>
struct engine::JsonTraits<StoredJson> {
    static void Write(engine::JsonWriter& w, const StoredJson& value);
    static bool Read(const engine::JsonNode& node, StoredJson& value);
};
