// Parameter sets: blob bytes of each kind, short and long blobs, clamping of outside values.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "game/tasks/CustomParameterDataset.h"

namespace {

using engine::Vector2;
using engine::Vector2Int;
using Bytes = std::vector<uint8_t>;

// Checks how a parameter set is written to a byte blob, read back and kept within its ranges.
// Values are stored in list order with no names or lengths between them, so writer and reader must
// add the same kinds in the same order. GetNextParameter moves a cursor one entry per call, and
// StartEnumerate takes it back to the first. FloatBytes and Concat build blobs by hand, including
// values that a set would refuse, while MixedSet and Read serve the tests that need one parameter
// of each kind.
Bytes FloatBytes(float f) {
    uint32_t u;
    // Copying the bits avoids an aliasing violation, and the shifts below put the low byte first
    // whatever the host's byte order.
    std::memcpy(&u, &f, 4);
    return {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
}

Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(CustomParameterDatasetTest, EachKindWritesItsLittleEndianBytes) {
    struct Case {
        const char* name;
        std::function<void(CustomParameterDataset&)> add;
        Bytes expected;
    };
    // 1.5f has the bit pattern 0x3FC00000 and is written from its low byte up, as 00 00 C0 3F. A
    // range writes x and then y.
    const Case cases[] = {
        {"float 1.5",
         [](auto& s) {
             // The type of s is deduced, so without the template keyword the compiler would take
             // the < after Add for a comparison.
             s.template Add<CustomFloatParameter>("k", 1.5f, 0.1f, Vector2{0, 10});
         },
         {0x00, 0x00, 0xC0, 0x3F}},
        {"int 10",
         [](auto& s) {
             s.template Add<CustomIntParameter>("k", 10, Vector2Int{0, 20});
         },
         {0x0A, 0x00, 0x00, 0x00}},
        {"float range (2, 14)",
         [](auto& s) {
             s.template Add<CustomRangeParameter>("k", Vector2{2, 14}, 0.1f, Vector2{1, 20});
         },
         {0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x60, 0x41}},
        {"int range (3, -1)",
         [](auto& s) {
             // The pair is written as given, although its first value is the larger; -1 becomes
             // four FF bytes in two's complement.
             s.template Add<CustomIntRangeParameter>("k", Vector2Int{3, -1}, Vector2Int{-5, 5});
         },
         {0x03, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Case& c : cases) {
        CustomParameterDataset set;
        c.add(set);
        EXPECT_EQ(set.SerializeParameters(), c.expected) << c.name;
    }
}

// A set of one parameter of each kind, in list order, with the given values.
CustomParameterDataset MixedSet(float f, int i, Vector2 r, Vector2Int ir) {
    CustomParameterDataset set;
    // All four ranges run from -100 to 100, wide enough that clamping leaves the values used by
    // the tests alone.
    set.Add<CustomFloatParameter>("f", f, 0.1f, Vector2{-100, 100});
    set.Add<CustomIntParameter>("i", i, Vector2Int{-100, 100});
    set.Add<CustomRangeParameter>("r", r, 0.1f, Vector2{-100, 100});
    set.Add<CustomIntRangeParameter>("ir", ir, Vector2Int{-100, 100});
    return set;
}

struct MixedValues {
    float f;
    int i;
    Vector2 r;
    Vector2Int ir;
};

// Rewinds first, so it works wherever the cursor stands. The calls must keep MixedSet's order: a
// kind that does not match yields null, which would be dereferenced here.
MixedValues Read(CustomParameterDataset& set) {
    set.StartEnumerate();
    MixedValues v{};
    v.f = set.GetNextParameter<CustomFloatParameter>()->Value();
    v.i = set.GetNextParameter<CustomIntParameter>()->Value();
    v.r = set.GetNextParameter<CustomRangeParameter>()->Value();
    v.ir = set.GetNextParameter<CustomIntRangeParameter>()->Value();
    return v;
}

TEST(CustomParameterDatasetTest, BlobReadsBackIntoAFreshSetOfTheSameShape) {
    Bytes blob = MixedSet(-2.5f, 42, {1.25f, 7}, {-3, 9}).SerializeParameters();
    EXPECT_EQ(blob.size(), 4u + 4u + 8u + 8u);
    // The second set starts with zeros and the blob has none among its values, so a parameter that
    // was not loaded shows up.
    CustomParameterDataset other = MixedSet(0, 0, {0, 0}, {0, 0});
    other.DeserializeParameters(blob);
    MixedValues v = Read(other);
    EXPECT_EQ(v.f, -2.5f);
    EXPECT_EQ(v.i, 42);
    EXPECT_EQ(v.r, (Vector2{1.25f, 7}));
    EXPECT_EQ(v.ir, (Vector2Int{-3, 9}));
}

TEST(CustomParameterDatasetTest, ShortBlobKeepsTheIncompleteParameterAndEveryLaterOne) {
    const Bytes full = MixedSet(5, 6, {7, 8}, {9, 10}).SerializeParameters();
    struct Case {
        size_t length;
        MixedValues expected;
    };
    const MixedValues before{1, 2, {3, 4}, {5, 6}};
    // The parameters end at bytes 4, 8, 16 and 24, and each is taken whole or not at all. With 23
    // bytes the int range is one byte short, so both its halves stay at 5 and 6.
    const Case cases[] = {
        {0, before},
        {3, before},
        {4, {5, 2, {3, 4}, {5, 6}}},
        {8, {5, 6, {3, 4}, {5, 6}}},
        // 14 bytes: the range needs 8 and has 6; the int range after it must not take them.
        {14, {5, 6, {3, 4}, {5, 6}}},
        {16, {5, 6, {7, 8}, {5, 6}}},
        {23, {5, 6, {7, 8}, {5, 6}}},
        {24, {5, 6, {7, 8}, {9, 10}}},
    };
    for (const Case& c : cases) {
        CustomParameterDataset set = MixedSet(before.f, before.i, before.r, before.ir);
        // The span covers the first c.length bytes of one full blob, so the cases differ only in
        // where the data is cut off.
        set.DeserializeParameters(std::span(full.data(), c.length));
        MixedValues v = Read(set);
        EXPECT_EQ(v.f, c.expected.f) << c.length;
        EXPECT_EQ(v.i, c.expected.i) << c.length;
        EXPECT_EQ(v.r, c.expected.r) << c.length;
        EXPECT_EQ(v.ir, c.expected.ir) << c.length;
    }
}

TEST(CustomParameterDatasetTest, SixBytesSetTheFloatAndLeaveTheRangeBeforeIt) {
    CustomParameterDataset set;
    set.Add<CustomFloatParameter>("f", 1, 0.1f, Vector2{0, 10});
    set.Add<CustomRangeParameter>("r", Vector2{2, 3}, 0.1f, Vector2{0, 10});
    // The float uses four of the six bytes. The two left over are fewer than the eight a range
    // needs, so it stays at (2, 3).
    Bytes blob = Concat({FloatBytes(4.0f), {0x00, 0x00}});
    set.DeserializeParameters(blob);
    // No StartEnumerate is needed: after adding and loading, the cursor still stands at the first
    // entry.
    EXPECT_EQ(set.GetNextParameter<CustomFloatParameter>()->Value(), 4.0f);
    EXPECT_EQ(set.GetNextParameter<CustomRangeParameter>()->Value(), (Vector2{2, 3}));
}

TEST(CustomParameterDatasetTest, LongerBlobAndEmptySet) {
    CustomParameterDataset set;
    set.Add<CustomIntParameter>("i", 1, Vector2Int{0, 20});
    // The int takes the first four bytes and the five 9s after it are ignored.
    set.DeserializeParameters(Bytes{7, 0, 0, 0, 9, 9, 9, 9, 9});
    EXPECT_EQ(set.GetNextParameter<CustomIntParameter>()->Value(), 7);

    CustomParameterDataset empty;
    empty.DeserializeParameters(Bytes{1, 2, 3, 4});
    EXPECT_TRUE(empty.SerializeParameters().empty());
    EXPECT_EQ(empty.GetNextParameter<CustomIntParameter>(), nullptr);
}

TEST(CustomParameterDatasetTest, OutsideValuesAreClampedAndNonFiniteKeepsTheDefault) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    CustomParameterDataset set;
    set.Add<CustomFloatParameter>("a", 5, 0.1f, Vector2{1, 28});
    set.Add<CustomFloatParameter>("b", 5, 0.1f, Vector2{1, 28});
    set.Add<CustomFloatParameter>("c", 5, 0.1f, Vector2{1, 28});
    set.Add<CustomFloatParameter>("d", 5, 0.1f, Vector2{1, 28});
    set.Add<CustomIntParameter>("e", 3, Vector2Int{0, 20});
    set.Add<CustomIntParameter>("f", 3, Vector2Int{0, 20});
    set.Add<CustomRangeParameter>("g", Vector2{0.5f, 1}, 0.1f, Vector2{0.1f, 2});
    // Entries match the parameters in order. The two raw ones are the largest and smallest 32-bit
    // ints, low byte first, and the last two floats are x and y of the range "g".
    Bytes blob = Concat({FloatBytes(1000),
                         FloatBytes(-3),
                         FloatBytes(nan),
                         FloatBytes(inf),
                         {0xFF, 0xFF, 0xFF, 0x7F},
                         {0x00, 0x00, 0x00, 0x80},
                         FloatBytes(nan),
                         FloatBytes(50)});
    set.DeserializeParameters(blob);
    EXPECT_EQ(set.GetNextParameter<CustomFloatParameter>()->Value(), 28);
    EXPECT_EQ(set.GetNextParameter<CustomFloatParameter>()->Value(), 1);
    EXPECT_EQ(set.GetNextParameter<CustomFloatParameter>()->Value(), 5) << "NaN keeps the default";
    // Infinity is not treated as a very large number: it leaves 5 in place, where 1000 was clamped
    // to 28.
    EXPECT_EQ(set.GetNextParameter<CustomFloatParameter>()->Value(), 5) << "inf keeps the default";
    EXPECT_EQ(set.GetNextParameter<CustomIntParameter>()->Value(), 20);
    EXPECT_EQ(set.GetNextParameter<CustomIntParameter>()->Value(), 0);
    // The halves of a range are handled one by one: the NaN keeps x at 0.5 while 50 is clamped to
    // 2.
    EXPECT_EQ(set.GetNextParameter<CustomRangeParameter>()->Value(), (Vector2{0.5f, 2}));
}

TEST(CustomParameterDatasetTest, ClampToRangesBringsConvertedValuesInside) {
    CustomParameterDataset set;
    set.Add<CustomFloatParameter>("a", std::numeric_limits<float>::quiet_NaN(), 0.1f,
                                  Vector2{1, 28});
    set.Add<CustomRangeParameter>("b", Vector2{-4, 40}, 0.1f, Vector2{2, 10});
    // Here the NaN is the parameter's own value, with no earlier one to keep, so it becomes the
    // lower bound 1. The range is clamped at both ends, -4 to 2 and 40 to 10.
    set.ClampToRanges();
    EXPECT_EQ(set.GetNextParameter<CustomFloatParameter>()->Value(), 1);
    EXPECT_EQ(set.GetNextParameter<CustomRangeParameter>()->Value(), (Vector2{2, 10}));
}

TEST(CustomParameterDatasetTest, GetNextParameterOfAnotherKindGivesNoneAndMovesOn) {
    CustomParameterDataset set;
    set.Add<CustomIntParameter>("i", 1, Vector2Int{0, 20});
    set.Add<CustomFloatParameter>("f", 2, 0.1f, Vector2{0, 10});
    // A call for the wrong kind still uses up its entry: this one passes over the int, which is
    // why the same call on the next line finds the float.
    EXPECT_EQ(set.GetNextParameter<CustomFloatParameter>(), nullptr);
    ASSERT_NE(set.GetNextParameter<CustomFloatParameter>(), nullptr);
    EXPECT_EQ(set.GetNextParameter<CustomFloatParameter>(), nullptr) << "past the end";
    set.StartEnumerate();
    EXPECT_NE(set.GetNextParameter<CustomIntParameter>(), nullptr);
}

TEST(CustomParameterDatasetTest, LegacyConversions) {
    CustomIntParameter count("c", 0, Vector2Int{0, 20});
    // Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(count.LegacyConversion()(2.5f), 2);
    EXPECT_EQ(count.LegacyConversion()(3.5f), 4);
    // 1e20 does not fit in 32 bits, and a plain cast of it would be undefined behaviour, so the
    // conversion has to stop at the largest int.
    EXPECT_EQ(count.LegacyConversion()(1e20f), std::numeric_limits<int32_t>::max());
    CustomRangeParameter size("s", Vector2{1, 1}, 0.1f, Vector2{0.1f, 2},
                              [](Vector2 v) { return LegacyConversion::DivideBy10(v); });
    // The conversion passed to the constructor works on both halves: 5 becomes 0.5 and 15 becomes
    // 1.5.
    EXPECT_EQ(size.LegacyConversion()(Vector2{5, 15}), (Vector2{0.5f, 1.5f}));
    CustomFloatParameter plain("p", 1, 0.1f, Vector2{0, 10});
    // Without a conversion of its own, a float parameter passes the old value through unchanged.
    EXPECT_EQ(plain.LegacyConversion()(7.25f), 7.25f);
    // Despite its name this still rounds to whole numbers, with ties to even on the negative side
    // too: -3.5 gives -4.
    EXPECT_EQ(CustomIntRangeParameter::DoNotConvert(Vector2{2.5f, -3.5f}), (Vector2Int{2, -4}));
}

}  // namespace
