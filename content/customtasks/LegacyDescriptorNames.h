// LegacyDescriptorNames: the names an old game mode gave its stored values, in order.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LegacyDescriptorNames {
    // The first FloatNum float names and the first VectorNum vector names.
    std::vector<std::string> floatNames;
    std::vector<std::string> vectorNames;

    // The descriptor of the legacy task id through the catalogue; nothing when no legacy task
    // has that id.
    static std::optional<LegacyDescriptorNames> Of(std::string_view legacyTaskId);
};
