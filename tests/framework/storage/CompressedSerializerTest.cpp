// Compressed records and their shareable string form: round trips and every kind of bad input.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/io/Codecs.h"
#include "framework/storage/CompressedSerializer.h"

namespace {

// Round-trips a record through two forms, raw DEFLATE bytes of its JSON and a text made of a
// caller-chosen header plus Base64, then feeds the reader damaged versions of both. Bad input has
// to come back as an empty optional, not as an exception. What is logged tells the cases apart:
// text without the expected header leaves no entry, while damaged data leaves exactly one
// exception. LogCapture does that counting, and it works although the fixture has switched the
// log's echo off.
struct ShareRecord {
    std::string taskName = "task";
    int version = 2;
    std::vector<float> values;
    AIM_FIELDS(ShareRecord, taskName, version, values)
};

// The name holds a two-byte UTF-8 letter and many floats are sevenths with no exact binary form,
// so a writer that rounds or re-encodes would fail the exact comparison in ExpectSame().
ShareRecord Sample() {
    ShareRecord r;
    r.taskName = "Grid \xc3\xa9 flick";
    r.values = {0.1f, 2.5f, -3.0f, 1e-7f};
    for (int i = 0; i < 40; ++i) r.values.push_back(float(i) / 7.0f);
    return r;
}

void ExpectSame(const ShareRecord& a, const ShareRecord& b) {
    EXPECT_EQ(a.taskName, b.taskName);
    EXPECT_EQ(a.version, b.version);
    EXPECT_EQ(a.values, b.values);
}

std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

// Needed to build a zlib stream by hand. Both sums stay below 65521, so b fits in the upper 16
// bits. A single byte 97 gives a = 98 and b = 98, hence 0x00620062; empty input gives 1.
uint32_t Adler32(std::span<const uint8_t> data) {
    uint32_t a = 1, b = 0;
    for (uint8_t c : data) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

class CompressedSerializerTest : public ::testing::Test {
protected:
    void SetUp() override { engine::Log::SetEcho(false); }
    void TearDown() override { engine::Log::SetEcho(true); }
};

TEST_F(CompressedSerializerTest, BytesAreRawDeflateOfCompactJson) {
    ShareRecord r = Sample();
    auto bytes = CompressedSerializer::Serialize(r);
    auto inflated = engine::Deflate::Inflate(bytes);
    EXPECT_EQ(std::string(inflated.begin(), inflated.end()), engine::ToJson(r));
    EXPECT_EQ(std::string(inflated.begin(), inflated.begin() + 12), "{\"taskName\":");
    auto back = CompressedSerializer::Deserialize<ShareRecord>(bytes);
    ASSERT_TRUE(back.has_value());
    ExpectSame(*back, r);
}

TEST_F(CompressedSerializerTest, StringFormIsHeaderThenPaddedBase64) {
    ShareRecord r = Sample();
    std::string text = CompressedSerializer::SerializeToString(r, "tmdoc_");
    ASSERT_EQ(text.substr(0, 6), "tmdoc_");
    EXPECT_EQ(engine::Base64::Decode(text.substr(6)), CompressedSerializer::Serialize(r));
    EXPECT_EQ(text.find_first_of(" \n\r"), std::string::npos);
    auto back = CompressedSerializer::Deserialize<ShareRecord>(text, "tmdoc_");
    ASSERT_TRUE(back.has_value());
    ExpectSame(*back, r);
}

TEST_F(CompressedSerializerTest, WrappedAndPaddedStringFormReadsBack) {
    ShareRecord r = Sample();
    std::string text = CompressedSerializer::SerializeToString(r, "tmdoc_");
    // As a messenger would pass it on: broken over lines, indented, padded, with a no-break space.
    std::string wrapped = "  \t";
    for (size_t i = 0; i < text.size(); i += 10)
        wrapped += text.substr(i, 10) + (i % 20 ? "\r\n   " : "\n");
    // The first three bytes are the leading blanks, so offset 6 falls between "tmd" and "oc_". The
    // header can match only if whitespace, this two-byte character included, is dropped before the
    // comparison.
    wrapped.insert(3 + 3, "\xc2\xa0");  // inside the header
    wrapped += "   \n";
    engine::LogCapture log;
    auto back = CompressedSerializer::Deserialize<ShareRecord>(wrapped, "tmdoc_");
    ASSERT_TRUE(back.has_value());
    ExpectSame(*back, r);
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(CompressedSerializerTest, MissingHeaderGivesNullAndLogsNothing) {
    std::string text = CompressedSerializer::SerializeToString(Sample(), "tmdoc_");
    engine::LogCapture log;
    EXPECT_FALSE(CompressedSerializer::Deserialize<ShareRecord>(text.substr(6), "tmdoc_"));
    // Differs from the expected header in case alone, which is enough to count as missing.
    EXPECT_FALSE(
        CompressedSerializer::Deserialize<ShareRecord>("TMDOC_" + text.substr(6), "tmdoc_"));
    EXPECT_FALSE(CompressedSerializer::Deserialize<ShareRecord>("", "tmdoc_"));
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(CompressedSerializerTest, DamagedBase64GivesNullAndOneLoggedException) {
    std::string text = CompressedSerializer::SerializeToString(Sample(), "tmdoc_");
    // The header is intact each time, so decoding is what fails: a length that is no longer a
    // multiple of four, a character outside the alphabet, and padding followed by more data.
    for (std::string damaged :
         {text.substr(0, text.size() - 1), text + "*", std::string("tmdoc_Zm9v=x==")}) {
        engine::LogCapture log;
        EXPECT_FALSE(CompressedSerializer::Deserialize<ShareRecord>(damaged, "tmdoc_")) << damaged;
        EXPECT_EQ(log.Count(), 1u);
        EXPECT_EQ(log.Count(engine::LogType::Exception), 1u);
    }
}

TEST_F(CompressedSerializerTest, WrappedOrUncompressedBytesAreNotARecord) {
    ShareRecord r = Sample();
    std::string json = engine::ToJson(r);
    auto raw = CompressedSerializer::Serialize(r);
    auto jsonBytes = Bytes(json);

    std::vector<uint8_t> zlib = {0x78, 0xDA};
    zlib.insert(zlib.end(), raw.begin(), raw.end());
    // Both trailers hold correct checksums of the uncompressed JSON, zlib's with the high byte
    // first and gzip's with the low byte first. The streams are therefore well formed, and it is
    // the wrapper that gets them refused.
    uint32_t adler = Adler32(jsonBytes);
    for (int shift : {24, 16, 8, 0}) zlib.push_back(uint8_t(adler >> shift));

    std::vector<uint8_t> gzip = {0x1f, 0x8b, 8, 0, 0, 0, 0, 0, 2, 0xff};
    gzip.insert(gzip.end(), raw.begin(), raw.end());
    uint32_t crc = engine::Crc32::Compute(jsonBytes), size = uint32_t(jsonBytes.size());
    for (int shift : {0, 8, 16, 24}) gzip.push_back(uint8_t(crc >> shift));
    for (int shift : {0, 8, 16, 24}) gzip.push_back(uint8_t(size >> shift));

    for (const auto& bytes : {zlib, gzip, jsonBytes}) {
        engine::LogCapture log;
        EXPECT_FALSE(CompressedSerializer::Deserialize<ShareRecord>(bytes));
        EXPECT_EQ(log.Count(engine::LogType::Exception), 1u);
    }
}

TEST_F(CompressedSerializerTest, CorruptTruncatedOversizedOrNonRecordDataGivesNull) {
    auto raw = CompressedSerializer::Serialize(Sample());
    std::vector<uint8_t> truncated(raw.begin(), raw.end() - 3);
    auto notJson = engine::Deflate::Compress(std::string_view("this is not json"));
    auto array = engine::Deflate::Compress(std::string_view("[1,2,3]"));
    // 17 MiB of spaces compresses to a small input, so its size shows only while inflating.
    auto bomb = engine::Deflate::Compress(std::string(17 << 20, ' '));
    // An empty byte vector counts as damaged data and is logged, unlike the empty text in the
    // header test, which is turned away silently.
    for (const auto& bytes : {truncated, notJson, array, bomb, std::vector<uint8_t>{}}) {
        engine::LogCapture log;
        EXPECT_FALSE(CompressedSerializer::Deserialize<ShareRecord>(bytes));
        EXPECT_EQ(log.Count(engine::LogType::Exception), 1u);
    }
    // A record of another shape still reads: unknown fields are ignored, missing ones default.
    auto other = engine::Deflate::Compress(std::string_view(R"({"other":1,"version":5})"));
    auto back = CompressedSerializer::Deserialize<ShareRecord>(other);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->version, 5);
    EXPECT_EQ(back->taskName, "task");
}

}  // namespace
