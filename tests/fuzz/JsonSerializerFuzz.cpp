// Fuzzes the JSON field serialiser: any text either throws JsonError or reads into the record,
// and what a read record writes reads back to the same text.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/JsonSerializer.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

enum class Kind { A, B, C };

struct Inner {
    float x = 0;
    std::string name;
    std::vector<int> values;
    AIM_FIELDS(Inner, x, name, values)
};

struct Outer {
    bool flag = false;
    int8_t small = 0;
    uint16_t unsignedShort = 0;
    int number = 1;
    int64_t big = 0;
    uint64_t ubig = 0;
    float ratio = 0.5f;
    double exact = 0;
    Kind kind = Kind::A;
    std::string text;
    std::vector<Inner> inners;
    std::array<float, 3> triple{};
    std::optional<Inner> maybe;
    std::vector<std::vector<std::string>> nested;
    AIM_FIELDS(Outer, flag, small, unsignedShort, number, big, ubig, ratio, exact, kind, text,
               inners, triple, maybe, nested)
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    Outer record;
    try {
        engine::FromJson(fuzz::Text(data, size), record);
    } catch (const engine::JsonError&) {
        return 0;
    }
    const std::string once = engine::ToJson(record);
    const std::string twice = engine::ToJson(engine::FromJson<Outer>(once));
    if (once != twice) std::abort();
    return 0;
}
