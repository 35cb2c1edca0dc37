// The JSON field serialiser: field order, enums, compact text, defaults, unknown and wrong fields.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "engine/io/JsonSerializer.h"

namespace {

// Checks ToJson and FromJson on small records whose JSON form is given in different ways: the
// AIM_FIELDS macros, a hand-written AimVisit, a JsonFields specialisation and a JsonTraits
// specialisation. Writing follows the order in which the fields are visited, while reading matches
// them by name. A field that is absent or of the wrong type leaves the member as it was, so
// several members start with a non-zero value that shows whether they were touched. Text that is
// not valid JSON, or whose top level does not fit the record, throws JsonError instead.
enum class Kind { X = 0, Y = 1, Z = 7 };

struct Bar {
    float x = 0;
    std::string label = "bar";
    AIM_FIELDS(Bar, x, label)
};

struct Foo {
    int a = 1;
    std::string b;
    Kind k = Kind::X;
    std::vector<Bar> bars;
    bool flag = true;
    AIM_FIELDS(Foo, a, b, k, bars, flag)
};

struct Wide {
    int64_t big = 0;
    uint32_t u = 0;
    double d = 0;
    std::array<int, 3> three{1, 2, 3};
    std::vector<std::vector<int>> grid;
    std::optional<Bar> maybe;
    // vector<bool> hands out proxy objects instead of bool references, so element code that works
    // for the other vectors does not fit it unchanged.
    std::vector<bool> bits;
    uint8_t small = 0;
    AIM_FIELDS(Wide, big, u, d, three, grid, maybe, bits, small)
};

struct Base {
    int id = 0;
    AIM_FIELDS(Base, id)
};
// The macro names Base as well, so the inherited id is visited ahead of name.
struct Derived : Base {
    std::string name;
    AIM_FIELDS_DERIVED(Derived, Base, name)
};

// A record whose JSON name is not a C++ identifier it could use.
struct Renamed {
    int defaultValue = 0;
    // A keyword cannot be a member name, so the key is paired with defaultValue by hand. Self is
    // deduced, so this one function takes a const record or a mutable one.
    template <class Self, class V>
    static void AimVisit(Self& self, V& v) {
        v("default", self.defaultValue);
    }
};

// A type from elsewhere, made serialisable from outside.
struct Vec3 {
    float x = 0, y = 0, z = 0;
};
struct Holder {
    Vec3 position;
    AIM_FIELDS(Holder, position)
};

// A type with its own representation: a colour as a "#rrggbb" string.
struct Rgb {
    int r = 0, g = 0, b = 0;
};

}  // namespace

// A specialisation has to sit in a namespace that encloses the template, so the unnamed one is
// closed first. It must also come before the first use that would instantiate the general template
// for Vec3.
template <>
struct engine::JsonFields<Vec3> {
    template <class Self, class V>
    static void Visit(Self& s, V& v) {
        v("x", s.x);
        v("y", s.y);
        v("z", s.z);
    }
};

template <>
struct engine::JsonTraits<Rgb> {
    static void Write(JsonWriter& w, const Rgb& c) {
        // Room for '#', six hex digits and the terminating zero.
        char buf[8];
        // Masking with 255 keeps each part to two digits, so the text cannot outgrow buf: 256
        // would be written as 00.
        std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r & 255, c.g & 255, c.b & 255);
        w.String(buf);
    }
    static bool Read(const JsonNode& node, Rgb& c) {
        std::string s;
        // The length is tested first so that s[0] and the substr calls below stay in range. For
        // "#0a0b0c" they give 10, 11 and 12.
        if (!node.GetString(s) || s.size() != 7 || s[0] != '#') return false;
        c.r = std::stoi(s.substr(1, 2), nullptr, 16);
        c.g = std::stoi(s.substr(3, 2), nullptr, 16);
        c.b = std::stoi(s.substr(5, 2), nullptr, 16);
        return true;
    }
};

namespace engine {
namespace {

TEST(JsonSerializerTest, WritesCompactFieldsInDeclaredOrderWithEnumsAsIntegers) {
    Foo foo;
    foo.a = -5;
    foo.b = "hi \"there\"\n";
    foo.k = Kind::Z;
    foo.bars = {{1.5f, "one"}, {0.1f, ""}};
    foo.flag = false;
    EXPECT_EQ(ToJson(foo), R"({"a":-5,"b":"hi \"there\"\n","k":7,"bars":[{"x":1.5,"label":"one"},)"
                           R"({"x":0.1,"label":""}],"flag":false})");
    EXPECT_EQ(ToJson(Foo{}), R"({"a":1,"b":"","k":0,"bars":[],"flag":true})");
}

TEST(JsonSerializerTest, RoundTripsEveryFieldKind) {
    Wide w;
    // The lowest value has no positive counterpart in int64_t, so a reader that parsed the digits
    // and then negated them would overflow.
    w.big = std::numeric_limits<int64_t>::min();
    // Above INT_MAX, so it would not survive a trip through a 32-bit signed int.
    w.u = 4000000000u;
    w.d = 0.1 + 0.2;
    w.three = {7, 8, 9};
    w.grid = {{1}, {}, {2, 3}};
    w.maybe = Bar{2.25f, "m"};
    w.bits = {true, false, true};
    w.small = 255;
    Wide back = FromJson<Wide>(ToJson(w));
    EXPECT_EQ(back.big, w.big);
    EXPECT_EQ(back.u, w.u);
    // Compared exactly: the sum is 0.30000000000000004, and text cut to 15 digits would read back
    // as 0.3.
    EXPECT_EQ(back.d, w.d);
    EXPECT_EQ(back.three, w.three);
    EXPECT_EQ(back.grid, w.grid);
    ASSERT_TRUE(back.maybe.has_value());
    EXPECT_EQ(back.maybe->label, "m");
    EXPECT_EQ(back.bits, w.bits);
    EXPECT_EQ(back.small, 255);
    EXPECT_NE(ToJson(Wide{}).find(R"("maybe":null)"), std::string::npos);
}

TEST(JsonSerializerTest, FloatsRoundTripInShortestForm) {
    const float values[] = {0.1f,          1.0f / 3.0f, 123456.789f, 1e-30f,
                            3.4028235e38f, -0.0f,       16777217.0f, 1.4e-45f};
    for (float v : values) {
        Bar bar{v, ""};
        std::string text = ToJson(bar);
        Bar back = FromJson<Bar>(text);
        // Compared by bytes because -0.0f == 0.0f holds and would hide a lost sign.
        EXPECT_EQ(std::memcmp(&back.x, &v, sizeof v), 0) << text;
    }
    EXPECT_EQ(ToJson(Bar{0.3f, ""}), R"({"x":0.3,"label":""})");
    EXPECT_EQ(ToJson(Bar{100.0f, ""}), R"({"x":100,"label":""})");
    // No JSON form for non-finite values: written as null, read back as the default.
    Bar inf{std::numeric_limits<float>::infinity(), ""};
    EXPECT_EQ(ToJson(inf), R"({"x":null,"label":""})");
    EXPECT_EQ(FromJson<Bar>(ToJson(inf)).x, 0.0f);
    // A number past float's range is out of range, as for integers: skipped, so the value
    // kept is finite and a second save writes it back unchanged.
    Bar kept{2.5f, ""};
    // The number is 1e97, which fits a double but not a float, so the range has to be tested
    // against the member's own type.
    FromJson(R"({"x":0.1e98})", kept);
    EXPECT_EQ(kept.x, 2.5f);
    EXPECT_EQ(FromJson<Bar>(R"({"x":-3.5e38})").x, 0.0f);
    EXPECT_EQ(FromJson<Bar>(R"({"x":3.0e38})").x, 3.0e38f);
}

TEST(JsonSerializerTest, MissingFieldsKeepDefaultsAndUnknownFieldsAreIgnored) {
    Foo foo = FromJson<Foo>(R"({"b":"only b","extra":{"deep":[1,2]},"bars":[{"label":"l"}]})");
    EXPECT_EQ(foo.a, 1);
    EXPECT_EQ(foo.b, "only b");
    EXPECT_EQ(foo.k, Kind::X);
    EXPECT_TRUE(foo.flag);
    ASSERT_EQ(foo.bars.size(), 1u);
    EXPECT_EQ(foo.bars[0].x, 0.0f);
    EXPECT_EQ(foo.bars[0].label, "l");
    // Reading into an existing record overwrites only what the text holds.
    Foo existing;
    existing.a = 42;
    FromJson(R"({"flag":false})", existing);
    EXPECT_EQ(existing.a, 42);
    EXPECT_FALSE(existing.flag);
}

TEST(JsonSerializerTest, WrongTypedFieldsAreSkipped) {
    Foo foo = FromJson<Foo>(R"({"a":"seven","b":12,"k":1,"bars":{"not":"array"},"flag":1})");
    EXPECT_EQ(foo.a, 1);
    EXPECT_EQ(foo.b, "");
    EXPECT_EQ(foo.k, Kind::Y);
    EXPECT_TRUE(foo.bars.empty());
    EXPECT_TRUE(foo.flag);
    // Integers: integral floats fit, fractions and out-of-range values do not.
    Wide w = FromJson<Wide>(R"({"big":3.0,"u":-1,"small":256,"three":[4,"x"],"bits":[true,2]})");
    EXPECT_EQ(w.big, 3);
    EXPECT_EQ(w.u, 0u);
    EXPECT_EQ(w.small, 0);
    // Element 1 becomes 0 and not its initial 2, while element 2, which the text does not reach,
    // keeps its initial 3.
    EXPECT_EQ(w.three, (std::array<int, 3>{4, 0, 3}));  // bad element: default, positions kept
    EXPECT_EQ(w.bits, (std::vector<bool>{true, false}));
    EXPECT_EQ(FromJson<Foo>(R"({"a":2.5})").a, 1);
}

TEST(JsonSerializerTest, InvalidJsonOrWrongTopLevelThrows) {
    // The arrays, null and 5 are valid JSON but not objects; the others are malformed, the last
    // one by text after a complete object.
    const char* bad[] = {"", "{", R"({"a":1,})", "not json", "[1,2]", "null", "5", "{\"a\":1} x"};
    for (const char* text : bad) EXPECT_THROW(FromJson<Foo>(text), JsonError) << text;
}

TEST(JsonSerializerTest, DerivedRenamedAndExternalRecords) {
    Derived d;
    d.id = 9;
    d.name = "n";
    EXPECT_EQ(ToJson(d), R"({"id":9,"name":"n"})");
    Derived back = FromJson<Derived>(R"({"name":"m","id":3})");
    EXPECT_EQ(back.id, 3);
    EXPECT_EQ(back.name, "m");

    EXPECT_EQ(ToJson(Renamed{5}), R"({"default":5})");
    EXPECT_EQ(FromJson<Renamed>(R"({"default":6})").defaultValue, 6);

    Holder h{{1, 2.5f, -3}};
    EXPECT_EQ(ToJson(h), R"({"position":{"x":1,"y":2.5,"z":-3}})");
    EXPECT_EQ(FromJson<Holder>(ToJson(h)).position.y, 2.5f);

    EXPECT_EQ(ToJson(std::vector<Rgb>{{255, 0, 16}}), R"(["#ff0010"])");
    EXPECT_EQ(FromJson<std::vector<Rgb>>(R"(["#0a0b0c"])")[0].g, 11);
}

TEST(JsonSerializerTest, StringsStayParseable) {
    Bar bar{0, std::string("tab\t ctl\x01 bad\xff utf8 \xc3\xa9")};
    std::string text = ToJson(bar);
    EXPECT_NE(text.find("\\u0001"), std::string::npos);
    Bar back = FromJson<Bar>(text);
    // The lone byte ff is not valid UTF-8 and comes back as U+FFFD, the bytes ef bf bd. The valid
    // pair c3 a9 is unchanged.
    EXPECT_EQ(back.label, "tab\t ctl\x01 bad\xef\xbf\xbd utf8 \xc3\xa9");
}

}  // namespace
}  // namespace engine
