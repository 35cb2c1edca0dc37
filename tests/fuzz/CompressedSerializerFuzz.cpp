// Fuzzes the compressed serialiser in both forms: raw DEFLATE bytes, and header plus Base64
// text. The first byte picks the form; the rest is the input. Reading never throws.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/storage/CompressedSerializer.h"
#include "game/tasks/TaskMetaDataOfficialCustom.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    if (size == 0) return 0;
    const bool textForm = data[0] & 1;
    ++data;
    --size;
    std::optional<TaskMetaDataOfficialCustom> record;
    if (textForm)
        record = CompressedSerializer::Deserialize<TaskMetaDataOfficialCustom>(
            fuzz::Text(data, size), "AIM#");
    else
        record =
            CompressedSerializer::Deserialize<TaskMetaDataOfficialCustom>(fuzz::Bytes(data, size));
    if (record) {
        // A record that was read writes and reads back.
        auto again = CompressedSerializer::Deserialize<TaskMetaDataOfficialCustom>(
            CompressedSerializer::SerializeToString(*record, "AIM#"), "AIM#");
        if (!again || again->TaskId() != record->TaskId()) std::abort();
        record->ParameterBytes();
    }
    return 0;
}
