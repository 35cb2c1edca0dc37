// Fuzzes the ".lpl" reader: the first byte picks raw file bytes or JSON text (compressed here as
// the game writes it); a playlist that is read has a local id, few enough entries, answers
// every entry and writes and reads back.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/playlists/PlaylistLocal.h"
#include "engine/io/FileNames.h"
#include "framework/storage/CompressedSerializer.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    if (size == 0) return 0;
    const bool jsonForm = data[0] & 1;
    ++data;
    --size;
    std::vector<uint8_t> bytes = jsonForm ? CompressedSerializer::Compress(fuzz::Text(data, size))
                                          : std::vector<uint8_t>(data, data + size);
    std::shared_ptr<PlaylistLocal> playlist = PlaylistLocal::Deserialize(bytes);
    if (!playlist) return 0;
    if (!engine::IsLocalPlaylistId(playlist->PlaylistId())) std::abort();
    if (playlist->Count() > PlaylistLocal::MaxEntries) std::abort();
    if (!engine::IsPlainFileName(playlist->FileName())) std::abort();
    for (int i = -1; i <= playlist->Count(); ++i) {
        playlist->GetTask(i);
        playlist->GetTaskInfo(i);
    }
    auto again = PlaylistLocal::Deserialize(playlist->Serialize());
    if (!again || again->PlaylistId() != playlist->PlaylistId() ||
        again->Count() != playlist->Count())
        std::abort();
    return 0;
}
