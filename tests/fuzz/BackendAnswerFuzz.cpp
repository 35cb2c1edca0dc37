// Fuzzes the readers of the backend's answers: the bounded JSON parse every answer goes through,
// then the catalogue item reader on whatever object it gives.
#include <cstdint>

#include "engine/io/BoundedJson.h"
#include "engine/net/BackendRecords.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    auto json = engine::ParseJsonBounded<engine::backend::Json>(fuzz::Text(data, size));
    if (json.is_discarded()) return 0;
    // Answers carry items at the top, under "data", and in lists.
    auto item = engine::backend::CatalogItem::FromJson(json);
    item.ToJson().dump();
    if (json.is_object() && json.contains("data"))
        engine::backend::CatalogItem::FromJson(json["data"]);
    if (json.is_array())
        for (const auto& element : json) engine::backend::CatalogItem::FromJson(element);
    return 0;
}
