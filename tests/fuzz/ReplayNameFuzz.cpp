// Fuzzes the replay file name parser: a name that is not corrupted names itself again exactly,
// stays one plain component inside the replay folder, and keeps its flags through the setters.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/io/FileNames.h"
#include "game/results/ReplayMetadata.h"
#include "game/results/Replays.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::TempFolder::Get();
    std::string name(fuzz::Text(data, size));
    ReplayMetadata m(name);
    if (m.IsCorrupted()) {
        if (Replays::GetFileOfReplay(m) || Replays::GetPlaybackFileTarget(m)) std::abort();
        return 0;
    }
    if (m.ToString() != name || !engine::IsPlainFileName(name) ||
        !engine::IsPlainFileName(m.TaskId()))
        std::abort();
    auto path = Replays::GetFileOfReplay(m);
    if (!path || path->rfind(Replays::ReplayFolderPath() + "/", 0) != 0) std::abort();
    bool favourite = m.IsFavorite(), old = m.IsOld();
    m.SetIsFavorite(!favourite);
    m.SetIsOld(true);
    ReplayMetadata back(m.ToString());
    // Renaming may make a name too long; any other result must read back as set.
    if (!back.IsCorrupted() && (back.IsFavorite() == favourite || !back.IsOld())) std::abort();
    (void)old;
    return 0;
}
