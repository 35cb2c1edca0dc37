// StoredJson: passes a JSON value through as compact text.
#include "game/startup/StoredJson.h"

#include <nlohmann/json.hpp>

void engine::JsonTraits<StoredJson>::Write(engine::JsonWriter& w, const StoredJson& value) {
    w.Raw(value.text.empty() ? std::string_view("null") : std::string_view(value.text));
}

bool engine::JsonTraits<StoredJson>::Read(const engine::JsonNode& node, StoredJson& value) {
    if (!node.Exists()) return false;
    // Invalid UTF-8 inside strings must not stop the whole record from loading.
    value.text = node.Raw().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return true;
}
