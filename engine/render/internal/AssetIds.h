// Process-unique asset ids and the release calls that tell the backend an asset went away.
#pragma once

#include <cstdint>

namespace engine::detail {

uint64_t NextAssetId();
// Safe at any time, also during static destruction (then they do nothing).
void ReleaseMeshOnBackend(uint64_t id);
void ReleaseTextureOnBackend(uint64_t id);

}  // namespace engine::detail
