// Legacy modes as the editor holds them: the task definitions that pair legacy task ids with
// their modes, the target templates of every legacy kind and a test scene per mode.
#pragma once

namespace scenes {

// Installs the legacy task definitions (read with the task definition collection, answered by
// GameList::GetLegacyTaskParameters).
void RegisterLegacyModes();

}  // namespace scenes
