// LegacyDescriptorNames: read from the catalogue's legacy descriptor of a mode.
#include "content/customtasks/LegacyDescriptorNames.h"

#include <algorithm>

#include "game/tasks/GameList.h"

#if __has_include("legacy/GameParameters.h")
#include "legacy/GameParameters.h"
#define AIM_HAS_LEGACY_PARAMETERS 1
#endif

std::optional<LegacyDescriptorNames> LegacyDescriptorNames::Of(std::string_view legacyTaskId) {
#ifdef AIM_HAS_LEGACY_PARAMETERS
    if (!GameList::GetLegacyTaskParameters) return std::nullopt;
    auto descriptor = GameList::GetLegacyTaskParameters(legacyTaskId);
    if (!descriptor) return std::nullopt;
    LegacyDescriptorNames names;
    // A count larger than its name list reads only the names there are.
    size_t floats = size_t(std::max(descriptor->FloatNum, 0));
    size_t vectors = size_t(std::max(descriptor->VectorNum, 0));
    names.floatNames.assign(
        descriptor->FloatDesc.begin(),
        descriptor->FloatDesc.begin() + long(std::min(floats, descriptor->FloatDesc.size())));
    names.vectorNames.assign(
        descriptor->VectorDesc.begin(),
        descriptor->VectorDesc.begin() + long(std::min(vectors, descriptor->VectorDesc.size())));
    return names;
#else
    (void)legacyTaskId;
    return std::nullopt;
#endif
}
