// CustomTask: the old binary share code, read with every count checked before use.
#include "content/customtasks/CustomTask.h"

#include <cstring>
#include <limits>

#include "content/customtasks/CustomTaskRecords.h"
#include "engine/io/Base64.h"
#include "engine/io/Utf8.h"
#include "framework/storage/CompressedSerializer.h"

namespace {

// Turns an old task record into Base64 text and back. ToShareableString and ImportFromCode must
// keep the same field order: two strings, a float count with its floats, a vector count with its x
// and y pairs. The writer appends to a growing byte list; the reader moves one position forward
// through a list it does not own, and its first failed read sets a reason that ends the import.
// Results and taskId are not part of the code, so an imported task has no id until GetTaskId makes
// one.
class CodeWriter {
public:
    // The low seven bits go first, and the top bit marks that another byte follows. 300 becomes
    // 0xAC 0x02: its low seven bits are 0x2C, plus the mark, and 300 >> 7 is 2.
    void Write7BitLength(size_t length) {
        uint32_t v = uint32_t(length);
        while (v >= 0x80) {
            bytes.push_back(uint8_t(v | 0x80));
            v >>= 7;
        }
        bytes.push_back(uint8_t(v));
    }
    void WriteString(const std::string& s) {
        // The prefix counts bytes, not characters; ReadString moves on by the same number.
        Write7BitLength(s.size());
        bytes.insert(bytes.end(), s.begin(), s.end());
    }
    void WriteInt32(int32_t v) {
        uint32_t u = uint32_t(v);
        // Shifting fixes the order as little-endian whatever the platform: 258 is written as 02 01
        // 00 00.
        for (int i = 0; i < 4; ++i) bytes.push_back(uint8_t(u >> (8 * i)));
    }
    void WriteFloat(float f) {
        uint32_t u;
        // The bit pattern is copied, not the value converted, so 1.0f goes out as 0x3F800000.
        std::memcpy(&u, &f, 4);
        WriteInt32(int32_t(u));
    }
    std::vector<uint8_t> bytes;
};

// Reads the layout back; every read first checks the bytes that are left.
class CodeReader {
public:
    explicit CodeReader(const std::vector<uint8_t>& bytes) : bytes(bytes) {}

    bool Read7BitLength(uint32_t& out, std::string& why) {
        uint32_t value = 0;
        for (int i = 0; i < 5; ++i) {
            if (at >= bytes.size()) return Fail(why, "the data ends inside a length");
            uint8_t b = bytes[at++];
            // The fifth byte holds the top four bits only.
            if (i == 4 && b > 0x0F) return Fail(why, "a length overflows");
            // Each byte lands seven bits above the one before: 0xAC 0x02 gives 44 + (2 << 7) =
            // 300.
            value |= uint32_t(b & 0x7F) << (7 * i);
            if (!(b & 0x80)) {
                out = value;
                return true;
            }
        }
        return Fail(why, "a length prefix is longer than five bytes");
    }
    bool ReadString(std::string& out, std::string& why) {
        uint32_t length = 0;
        if (!Read7BitLength(length, why)) return false;
        // The prefix can carry 32 bits, but a value above 2147483647 would be negative as a signed
        // length and is refused.
        if (length > uint32_t(std::numeric_limits<int32_t>::max()))
            return Fail(why, "a string length is negative");
        if (length > Left()) return Fail(why, "a string is longer than the data");
        out = engine::Utf8::Sanitize(
            std::string_view(reinterpret_cast<const char*>(bytes.data() + at), length));
        // Moves by the length in the data, not by the size of the sanitized text, which may
        // differ.
        at += length;
        return true;
    }
    bool ReadInt32(int32_t& out, std::string& why) {
        if (Left() < 4) return Fail(why, "the data ends inside a number");
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= uint32_t(bytes[at + size_t(i)]) << (8 * i);
        at += 4;
        out = int32_t(u);
        return true;
    }
    bool ReadFloat(float& out, std::string& why) {
        int32_t i = 0;
        if (!ReadInt32(i, why)) return false;
        std::memcpy(&out, &i, 4);
        return true;
    }
    // A count of items of `itemSize` bytes each that must all be there.
    bool ReadCount(int32_t& count, size_t itemSize, std::string& why) {
        if (!ReadInt32(count, why)) return false;
        if (count < 0) return Fail(why, "a count is negative");
        // Dividing the bytes left cannot overflow, as multiplying the count could. With 10 bytes
        // left and 4-byte items, 2 passes and 3 is refused, so a caller's resize stays bounded by
        // the data.
        if (size_t(count) > Left() / itemSize) return Fail(why, "a count is larger than the data");
        return true;
    }

private:
    // Each read checks before it moves `at`, so `at` never passes the end and this unsigned
    // difference cannot wrap.
    size_t Left() const { return bytes.size() - at; }
    static bool Fail(std::string& why, const char* reason) {
        why = reason;
        return false;
    }
    // Only a reference: the vector must outlive the reader.
    const std::vector<uint8_t>& bytes;
    size_t at = 0;
};

}  // namespace

const std::string& CustomTask::GetTaskId() {
    if (taskId.empty()) GenerateTaskId();
    return taskId;
}

void CustomTask::GenerateTaskId() {
    taskId = CustomTaskRecords::NewIdentifier();
}

std::string CustomTask::GetSHA256(std::string_view data) {
    return CustomTaskRecords::GetSHA256(data);
}

std::string CustomTask::ToShareableString() const {
    CodeWriter w;
    w.WriteString(gameName);
    w.WriteString(taskName);
    w.WriteInt32(int32_t(varFloat.size()));
    for (float f : varFloat) w.WriteFloat(f);
    w.WriteInt32(int32_t(varVector.size()));
    for (const engine::Vector2& v : varVector) {
        w.WriteFloat(v.x);
        w.WriteFloat(v.y);
    }
    return engine::Base64::Encode(w.bytes);
}

std::optional<CustomTask> CustomTask::ImportFromCode(std::string_view code, std::string* why) {
    std::string reason;
    auto fail = [&](std::string r) -> std::optional<CustomTask> {
        if (why) *why = std::move(r);
        return std::nullopt;
    };
    // Measured on the raw text, white space included, before any decoding work is done.
    if (code.size() > MaxCodeChars) return fail("the code is too long");
    auto bytes = engine::Base64::TryDecode(CompressedSerializer::RemoveWhiteSpace(code));
    if (!bytes) return fail("the code is not Base64");

    CustomTask task;
    CodeReader r(*bytes);
    int32_t n = 0, m = 0;
    // The chain stops at the first failed read, so `reason` names that one and later fields are
    // not read from a wrong position.
    if (!r.ReadString(task.gameName, reason) || !r.ReadString(task.taskName, reason) ||
        !r.ReadCount(n, 4, reason))
        return fail(reason);
    task.varFloat.resize(size_t(n));
    for (float& f : task.varFloat)
        if (!r.ReadFloat(f, reason)) return fail(reason);
    if (!r.ReadCount(m, 8, reason)) return fail(reason);
    // Eight bytes per vector were checked above, two floats each, so the size is known to fit the
    // data.
    task.varVector.resize(size_t(m));
    for (engine::Vector2& v : task.varVector)
        if (!r.ReadFloat(v.x, reason) || !r.ReadFloat(v.y, reason)) return fail(reason);
    // Bytes after the last vector are ignored.
    return task;
}
