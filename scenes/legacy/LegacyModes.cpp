// Legacy modes as the editor holds them.
#include "scenes/legacy/LegacyModes.h"

#include "legacy/LegacyTaskDefinition.h"

namespace scenes {

void RegisterLegacyModes() {
    LegacyTaskDefinition::Install();
}

}  // namespace scenes
