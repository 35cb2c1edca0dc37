// Fuzzes the ".opl" reader and the catalogue description form inside it: the first byte picks
// raw file bytes or JSON text (compressed here); a cached playlist that is read has an "op_" id
// that names a plain file, and its description and entries can be asked for.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/playlists/PlaylistOnlinePlaceholder.h"
#include "content/playlists/PlaylistOnlinePlayable.h"
#include "engine/io/FileNames.h"
#include "framework/storage/CompressedSerializer.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    if (size == 0) return 0;
    const bool jsonForm = data[0] & 1;
    ++data;
    --size;
    // The input is also tried as a description text of a search result.
    engine::backend::CatalogItem item;
    item.Id = "fuzz";
    item.Description["NEUTRAL"] = std::string(fuzz::Text(data, size));
    PlaylistOnlinePlaceholder placeholder(item);
    if (placeholder.ParseError() && (placeholder.Count() != 0 || placeholder.HasDescription()))
        std::abort();

    std::vector<uint8_t> bytes = jsonForm ? CompressedSerializer::Compress(fuzz::Text(data, size))
                                          : std::vector<uint8_t>(data, data + size);
    auto playlist = PlaylistOnlinePlayable::DeserializeCached(bytes);
    if (!playlist) return 0;
    if (!engine::IsOnlinePlaylistId(playlist->PlaylistId())) std::abort();
    if (!engine::IsPlainFileName(playlist->FileName())) std::abort();
    playlist->Description();
    playlist->Name();
    playlist->TimeCreated();
    for (int i = -1; i <= playlist->Count(); ++i) {
        playlist->GetTask(i);
        playlist->GetTaskInfo(i);
    }
    return 0;
}
