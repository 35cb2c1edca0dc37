// The replay's typed values: round trips, and every short or malformed read is corrupt data.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/replay/ReplayReader.h"
#include "engine/replay/ReplayWriter.h"

namespace engine {
namespace {

// Reads have to mirror the writes in order: the bytes carry no type tags, so a swapped pair would
// decode one value's bytes as another's.
TEST(ReplayReaderTest, ValuesRoundTripInOrder) {
    ReplayWriter w;
    w.WriteBool(true);
    w.WriteBool(false);
    w.WriteInt(-123456789);
    w.WriteInt(std::numeric_limits<int32_t>::min());
    w.WriteUInt(0xDEADBEEFu);
    w.WriteFloat(-0.0f);
    w.WriteFloat(3.25e-20f);
    w.WriteDouble(1.0 / 3.0);
    w.WriteVector3({1.5f, -2.0f, 1e9f});
    w.WriteQuaternion(Quaternion::Euler(10, 20, 30));
    w.WriteString("Tile-Frenzy \xC3\xA9");
    w.WriteString("");
    w.WriteByte(0xFF);

    ReplayReader r(w.Data());
    EXPECT_TRUE(r.ReadBool());
    EXPECT_FALSE(r.ReadBool());
    EXPECT_EQ(r.ReadInt(), -123456789);
    EXPECT_EQ(r.ReadInt(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(r.ReadUInt(), 0xDEADBEEFu);
    float negZero = r.ReadFloat();
    EXPECT_EQ(negZero, 0.0f);
    // -0.0f == 0.0f is true, so the comparison above passes for either zero; the sign bit has to
    // be checked apart.
    EXPECT_TRUE(std::signbit(negZero));
    EXPECT_EQ(r.ReadFloat(), 3.25e-20f);
    EXPECT_EQ(r.ReadDouble(), 1.0 / 3.0);
    Vector3 v = r.ReadVector3();
    EXPECT_EQ(v.x, 1.5f);
    EXPECT_EQ(v.y, -2.0f);
    EXPECT_EQ(v.z, 1e9f);
    Quaternion q = r.ReadQuaternion();
    Quaternion e = Quaternion::Euler(10, 20, 30);
    EXPECT_EQ(q.x, e.x);
    EXPECT_EQ(q.w, e.w);
    EXPECT_EQ(r.ReadString(), "Tile-Frenzy \xC3\xA9");
    EXPECT_EQ(r.ReadString(), "");
    EXPECT_EQ(r.ReadByte(), 0xFF);
    // Nothing may be left over, which shows that the reads consumed as many bytes as the writes
    // produced.
    EXPECT_TRUE(r.AtEnd());
}

TEST(ReplayReaderTest, LittleEndianOnTheWire) {
    ReplayWriter w;
    w.WriteUInt(0x04030201u);
    w.WriteString("ab");
    // 0x04030201 goes out low byte first as 1, 2, 3, 4. The string is its length, 2, as four bytes
    // in the same order, then its characters with no terminator.
    EXPECT_EQ(w.Data(), (std::vector<uint8_t>{1, 2, 3, 4, 2, 0, 0, 0, 'a', 'b'}));
}

TEST(ReplayReaderTest, EveryTruncationThrowsCorruptData) {
    ReplayWriter w;
    w.WriteInt(7);
    w.WriteDouble(2.5);
    w.WriteVector3({1, 2, 3});
    w.WriteQuaternion(Quaternion::identity());
    w.WriteString("hello");
    w.WriteBool(true);
    const std::vector<uint8_t>& full = w.Data();
    // Stops one short of the full size, because the whole buffer would parse. Length 0 fails at
    // the first read; with one byte missing, the earlier reads succeed and ReadBool is left
    // without data.
    for (size_t length = 0; length < full.size(); ++length) {
        ReplayReader r(std::span<const uint8_t>(full.data(), length));
        EXPECT_THROW(
            {
                r.ReadInt();
                r.ReadDouble();
                r.ReadVector3();
                r.ReadQuaternion();
                r.ReadString();
                r.ReadBool();
            },
            CorruptDataError)
            << "length " << length;
    }
}

TEST(ReplayReaderTest, MalformedValuesAreCorrupt) {
    // A flag byte other than 0 or 1.
    std::vector<uint8_t> flag{2};
    ReplayReader badFlag(flag);
    EXPECT_THROW(badFlag.ReadBool(), CorruptDataError);

    // A string length far past the data: refused before anything is allocated.
    std::vector<uint8_t> hugeString{0xFF, 0xFF, 0xFF, 0x7F, 'a'};
    // Low byte first, the length is 0x7FFFFFFF, or 2147483647, with a single byte behind it.
    ReplayReader badString(hugeString);
    EXPECT_THROW(badString.ReadString(), CorruptDataError);

    // Counts are checked against the bytes left, at the item size given.
    struct Case {
        uint32_t count;
        size_t itemBytes;
        bool fits;
    };
    // Eight bytes follow the count. 4 * 2 = 8 fits exactly and 5 * 2 = 10 does not. 9 items of
    // size 0 must be refused although 9 * 0 = 0 would seem to fit.
    const Case cases[] = {
        {4, 2, true}, {5, 2, false}, {8, 1, true}, {9, 0, false}, {0xFFFFFFFFu, 1, false}};
    for (const Case& c : cases) {
        ReplayWriter w;
        w.WriteUInt(c.count);
        w.WriteBytes(std::vector<uint8_t>(8, 0));
        ReplayReader r(w.Data());
        if (c.fits)
            EXPECT_EQ(r.ReadCount(c.itemBytes), c.count);
        else
            EXPECT_THROW(r.ReadCount(c.itemBytes), CorruptDataError) << c.count;
    }
}

}  // namespace
}  // namespace engine
