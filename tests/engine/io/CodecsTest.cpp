// Known vectors and failure modes of the byte codecs: DEFLATE, Base64, CRC-32, MD5, SHA-256, GUID.
#include <gtest/gtest.h>

#include <random>
#include <regex>
#include <set>

#include "engine/io/Codecs.h"

namespace engine {
namespace {

// Pins the byte codecs to published vectors and to their behaviour on damaged input, so that
// stored data stays readable by other implementations. Text vectors become byte vectors through
// the helper here, which keeps embedded zero bytes because it takes a view with a length. The
// compression, Base64 and GUID tests also run values out and back. Damaged input must be reported,
// by CorruptDataError or an empty optional, and never come back as a partial result.
std::vector<uint8_t> Bytes(std::string_view s) {
    return {s.begin(), s.end()};
}

TEST(DeflateTest, RawStreamHasNoWrapperAndRoundTrips) {
    std::string text = R"({"name":"task","values":[1,2,3,4,5,6,7,8,9,10]})";
    // Five doublings give 32 copies of the 47-character text, 1504 characters, so the repeats must
    // pack below 376 bytes to pass the ratio check.
    for (int i = 0; i < 5; ++i) text += text;
    auto packed = Deflate::Compress(text);
    // An assertion that stops the test, because the checks below index the first two bytes.
    ASSERT_GE(packed.size(), 2u);
    // A zlib stream starts with CMF 0x78 and a header whose 16-bit value is a multiple of 31;
    // gzip with 1f 8b. Raw DEFLATE has neither, and no Adler-32 trailer.
    EXPECT_FALSE(packed[0] == 0x78 && ((packed[0] << 8) | packed[1]) % 31 == 0);
    EXPECT_FALSE(packed[0] == 0x1f && packed[1] == 0x8b);
    EXPECT_LT(packed.size(), text.size() / 4);
    auto back = Deflate::Inflate(packed);
    EXPECT_EQ(std::string(back.begin(), back.end()), text);

    // Compressing nothing still yields a stream with an end mark. A zero-length input to Inflate
    // is corrupt data, as the truncation test shows.
    auto empty = Deflate::Inflate(Deflate::Compress(std::string_view()));
    EXPECT_TRUE(empty.empty());
}

TEST(DeflateTest, RoundTripsIncompressibleData) {
    // The fixed seed yields the same bytes on each run. Random bytes hardly shrink, so the packed
    // form is about as long as the input.
    std::mt19937 rng(7);
    std::vector<uint8_t> data(300000);
    for (auto& b : data) b = uint8_t(rng());
    EXPECT_EQ(Deflate::Inflate(Deflate::Compress(data)), data);
}

TEST(DeflateTest, OutputCapIsCorruptData) {
    std::string zeros(1 << 20, '\0');
    auto packed = Deflate::Compress(zeros);
    // The cap is inclusive: 1,048,576 bytes of output pass a cap of 1,048,576 and fail one of
    // 1,048,575.
    EXPECT_EQ(Deflate::Inflate(packed, zeros.size()).size(), zeros.size());
    EXPECT_THROW(Deflate::Inflate(packed, zeros.size() - 1), CorruptDataError);

    // 17 MiB of zeros packs into a few KiB but passes the default 16 MiB cap.
    std::string big(17 << 20, '\0');
    auto bomb = Deflate::Compress(big);
    // DEFLATE reaches at most about 1032 to 1, so these 17,825,792 zeros take some 17 KB.
    EXPECT_LT(bomb.size(), 64u * 1024);
    EXPECT_THROW(Deflate::Inflate(bomb), CorruptDataError);
}

TEST(DeflateTest, CorruptOrTruncatedDataThrows) {
    auto packed = Deflate::Compress(std::string(5000, 'x') + "tail");
    // Half a stream begins validly but lacks its final end-of-block mark, so running out of input
    // has to throw rather than return what was decoded so far.
    std::vector<uint8_t> truncated(packed.begin(), packed.begin() + packed.size() / 2);
    EXPECT_THROW(Deflate::Inflate(truncated), CorruptDataError);
    EXPECT_THROW(Deflate::Inflate({}), CorruptDataError);
    // Block type 3 is reserved.
    EXPECT_THROW(Deflate::Inflate(Bytes(std::string_view("\x07\x00\x00", 3))), CorruptDataError);
    // A zlib-wrapped stream (header 78 9c) is not raw DEFLATE.
    EXPECT_THROW(
        Deflate::Inflate(Bytes(std::string_view("\x78\x9c\x4b\x04\x00\x00\x62\x00\x62", 9))),
        CorruptDataError);
}

TEST(Base64Test, EncodesTheStandardVectorsWithPadding) {
    // The lengths cover each remainder modulo three: one byte over gives two pad signs, two give
    // one, none gives none. The last row reaches the two symbols beyond letters and digits: fb ff
    // splits into 62, 63 and 60, which are +, / and 8.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff", "+/8="},
    };
    for (auto [plain, encoded] : cases) {
        EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded) << plain;
        EXPECT_EQ(Base64::Decode(encoded), Bytes(plain)) << encoded;
    }
}

TEST(Base64Test, StrictDecodeRejectsDamagedText) {
    // Covers missing, surplus and misplaced padding, joined encodings, whitespace, the URL-safe
    // minus sign and bytes outside ASCII. A lenient decoder would accept several of these.
    const char* bad[] = {"Zg",    "Zg=",  "Z===",      "Zm9v=", "Zg==Zg==", "Zm9v\n",
                         " Zg==", "Zm-v", "Zm9v YmFy", "=Zg=",  "Zm=v",     "Zm9v\xc3\xa9="};
    for (const char* text : bad) {
        EXPECT_THROW(Base64::Decode(text), CorruptDataError) << text;
        EXPECT_FALSE(Base64::TryDecode(text).has_value()) << text;
    }
}

TEST(Crc32Test, MatchesZlibCheckValues) {
    EXPECT_EQ(Crc32::Compute(std::string_view("")), 0u);
    EXPECT_EQ(Crc32::Compute(std::string_view("123456789")), 0xCBF43926u);
    EXPECT_EQ(Crc32::Compute(std::string_view("The quick brown fox jumps over the lazy dog")),
              0x414FA339u);
    // Update takes a finished checksum and continues from it, so data can arrive in pieces: 12345
    // followed by 6789 equals the checksum of 123456789.
    auto a = Bytes("12345"), b = Bytes("6789");
    EXPECT_EQ(Crc32::Update(Crc32::Compute(a), b), 0xCBF43926u);
}

TEST(HashTest, Md5AndSha256KnownVectors) {
    EXPECT_EQ(Hash::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Hash::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Hash::Sha256Hex(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Hash::Sha256Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // UTF-8 text is hashed as its bytes.
    EXPECT_EQ(Hash::Md5Hex("\xc3\xa9"), Hash::Md5Hex(Bytes("\xc3\xa9")));
    // The raw digest is in the same order as the hex text: byte 0 is its first pair, ba, and byte
    // 31 its last, ad.
    auto raw = Hash::Sha256(Bytes("abc"));
    EXPECT_EQ(raw[0], 0xba);
    EXPECT_EQ(raw[31], 0xad);
    EXPECT_EQ(Hash::ToHex(raw, true).substr(0, 8), "BA7816BF");
}

TEST(GuidTest, NewGuidsHaveVersion4FormAndDiffer) {
    const std::regex dForm("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    // Without hyphens the version digit 4 is the 13th of 32 and the variant digit, 8 to b, is the
    // 17th.
    const std::regex nForm("^[0-9a-f]{12}4[0-9a-f]{3}[89ab][0-9a-f]{15}$");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        Guid g = Guid::NewGuid();
        std::string d = g.ToString();
        EXPECT_TRUE(std::regex_match(d, dForm)) << d;
        EXPECT_TRUE(std::regex_match(g.ToString('N'), nForm)) << g.ToString('N');
        EXPECT_EQ(Guid::Parse(d), g);
        EXPECT_EQ(Guid::Parse(g.ToString('N')), g);
        seen.insert(d);
    }
    // The set drops duplicates, so 200 entries mean that no GUID came up twice.
    EXPECT_EQ(seen.size(), 200u);
    EXPECT_FALSE(Guid::Parse("not-a-guid").has_value());
    // The length is right at 32, but the final g is not a hex digit.
    EXPECT_FALSE(Guid::Parse("0123456789abcdef0123456789abcdeg").has_value());
}

TEST(Utf8Test, ValidatesAndRepairs) {
    EXPECT_TRUE(Utf8::IsValid("plain \xc3\xa9 \xe2\x82\xac \xf0\x9f\x8e\xaf"));
    // In order: a lead byte with nothing after it, an overlong slash, a surrogate, a code point
    // above U+10FFFF, and a byte that UTF-8 never uses.
    const char* bad[] = {"\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xff"};
    for (const char* s : bad) {
        EXPECT_FALSE(Utf8::IsValid(s)) << s;
        EXPECT_TRUE(Utf8::IsValid(Utf8::Sanitize(s)));
    }
    // The literals are split because a hex escape takes in every hex digit that follows, and b is
    // one. The bad byte becomes U+FFFD, ef bf bd, and its neighbours stay.
    EXPECT_EQ(Utf8::Sanitize("a\xff"
                             "b"),
              "a\xef\xbf\xbd"
              "b");
    // Counts code points, not bytes: 1 + 2 + 3 bytes make 3.
    EXPECT_EQ(Utf8::Length("a\xc3\xa9\xe2\x82\xac"), 3u);
}

}  // namespace
}  // namespace engine
