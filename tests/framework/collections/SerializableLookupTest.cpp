// SerializableLookup and SerializableTuple: grouping, element views that fail after a change,
// repacking, the stored form, and the tuples' equality, hash and text.
#include "framework/collections/SerializableLookup.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "framework/collections/SerializableTuple.h"
#include "framework/collections/TestLookup.h"

using namespace com::brisel::rivenmarks;

namespace {

// Checks a lookup that keeps several elements under one key in the order they were added, and
// small tuples that compare, hash and print by their items. Most lookup tests start from Sample(),
// read it through the views that Item() returns, then change the lookup to see which views still
// answer. ExpectSampleAnswers() asks the same questions of a fresh and of a trimmed lookup, so
// repacking must not alter an answer. The tuple tests pin exact hash numbers and text, so a
// changed formula or format fails at once.
std::vector<int> Elements(const TestLookup::LookupCollection& view) {
    std::vector<int> out;
    for (int e : view) out.push_back(e);
    return out;
}

// Keys come out once each, in the order they were first added, however many entries share them;
// the expected lists rely on that order.
std::vector<std::string> GroupKeys(const TestLookup& lookup) {
    std::vector<std::string> keys;
    for (const auto& g : lookup) keys.push_back(g.Key());
    return keys;
}

// a -> 1, b -> 2, a -> 3
TestLookup Sample() {
    TestLookup lookup;
    lookup.Add("a", 1);
    lookup.Add("b", 2);
    lookup.Add("a", 3);
    return lookup;
}

// Every observable answer of the sample lookup.
void ExpectSampleAnswers(const TestLookup& lookup) {
    EXPECT_EQ(lookup.Count(), 3);
    EXPECT_EQ(Elements(lookup.Item("a")), (std::vector<int>{1, 3}));
    EXPECT_EQ(lookup.Item("a").Count(), 2);
    EXPECT_EQ(Elements(lookup.Item("b")), std::vector<int>{2});
    int newest = 0;
    EXPECT_TRUE(lookup.TryGetValue("a", newest));
    EXPECT_EQ(newest, 3);
    EXPECT_FALSE(lookup.Contains("c"));
    EXPECT_EQ(lookup.Item("c").Count(), 0);
    EXPECT_EQ(GroupKeys(lookup), (std::vector<std::string>{"a", "b"}));
}

}  // namespace

TEST(SerializableLookupTest, KeepsEveryEntryGroupedByKey) {
    TestLookup lookup = Sample();
    ExpectSampleAnswers(lookup);
    // Starts non-zero to show that a failed TryGetValue sets the output to 0 instead of leaving it
    // alone.
    int v = 9;
    EXPECT_FALSE(lookup.TryGetValue("c", v));
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(lookup.Item("a").Contains(3));
    EXPECT_FALSE(lookup.Item("a").Contains(2));

    lookup.Add("b", 2);  // same key and element again: a further entry
    EXPECT_EQ(lookup.Item("b").Count(), 2);
    EXPECT_EQ(lookup.Count(), 4);
}

TEST(SerializableLookupTest, ViewIsFixedAtCreationAndFailsAfterAChange) {
    TestLookup lookup = Sample();
    auto view = lookup.Item("a");
    lookup.Add("a", 5);
    EXPECT_EQ(view.Count(), 2);  // later entries never join an existing view
    auto e = view.GetEnumerator();
    try {
        e.MoveNext();
        FAIL();
    } catch (const InvalidOperationException& ex) {
        EXPECT_EQ(ex.Text(), "InvalidOperation_EnumFailedVersion");
    }
    std::vector<int> array(3);
    // Three slots are enough for the view's two elements, so the exception comes from the changed
    // lookup and not from the argument checks.
    EXPECT_THROW(view.CopyTo(&array, 0), InvalidOperationException);
    // A grouping makes a fresh view each time, so it sees the new entry.
    for (const auto& g : lookup)
        if (g.Key() == "a") {
            std::vector<int> got;
            for (int x : g) got.push_back(x);
            EXPECT_EQ(got, (std::vector<int>{1, 3, 5}));
        }

    // An empty view has nothing to step over, so it never reaches the check.
    auto empty = lookup.Item("zz");
    lookup.Add("q", 1);
    EXPECT_FALSE(empty.GetEnumerator().MoveNext());
}

TEST(SerializableLookupTest, ViewCopyToAndUnsupportedChanges) {
    TestLookup lookup = Sample();
    auto view = lookup.Item("a");
    std::vector<int> array(3, -1);
    view.CopyTo(&array, 1);
    EXPECT_EQ(array, (std::vector<int>{-1, 1, 3}));

    // Checked before anything is written.
    std::vector<int> shortArray(2, -1);
    // Two elements from index 1 need three slots and only two exist, hence ArgumentException.
    // Index 3 in the next call lies beyond the array itself, which gives the range exception
    // instead.
    EXPECT_THROW(view.CopyTo(&shortArray, 1), ArgumentException);
    EXPECT_EQ(shortArray, (std::vector<int>{-1, -1}));
    EXPECT_THROW(view.CopyTo(&shortArray, 3), ArgumentOutOfRangeException);
    EXPECT_THROW(view.CopyTo(nullptr, 0), ArgumentNullException);

    EXPECT_TRUE(view.IsReadOnly());
    EXPECT_THROW(view.Add(1), NotSupportedException);
    EXPECT_THROW(view.Remove(1), NotSupportedException);
    EXPECT_THROW(view.Clear(), NotSupportedException);
    auto e = view.GetEnumerator();
    EXPECT_THROW(e.Reset(), NotSupportedException);
    auto groups = lookup.GetEnumerator();
    EXPECT_THROW(groups.Reset(), NotSupportedException);
    EXPECT_EQ(lookup.Count(), 3);
}

TEST(SerializableLookupTest, GroupingsAreOnePerDistinctKey) {
    TestLookup lookup;
    lookup.Add("x", 1);
    lookup.Add("y", 2);
    lookup.Add("x", 3);
    lookup.Add("y", 4);
    // Three slots are too few for four entries, so the table stands at 7, and the growth must not
    // split or repeat a group.
    EXPECT_EQ(lookup.Capacity(), 7);
    EXPECT_EQ(GroupKeys(lookup), (std::vector<std::string>{"x", "y"}));
}

TEST(SerializableLookupTest, TrimExcessRegroupsWithTheSameAnswers) {
    TestLookup lookup = Sample();
    lookup.TrimExcess();
    // No spare slot is left. The stored order goes from a, b, a with 1, 2, 3 to a, a, b with 1, 3,
    // 2: each key's entries become neighbours but keep their own order.
    EXPECT_EQ(lookup.Capacity(), 3);
    auto stored = nlohmann::json::parse(engine::ToJson(lookup));
    EXPECT_EQ(stored["entriesKey"], (nlohmann::json{"a", "a", "b"}));
    EXPECT_EQ(stored["entriesValue"], (nlohmann::json{1, 3, 2}));
    ExpectSampleAnswers(lookup);

    TestLookup empty;
    empty.TrimExcess();
    // With nothing stored the table shrinks to no slots at all, so searches have to cope with zero
    // capacity and the next Add must allocate again.
    EXPECT_EQ(empty.Capacity(), 0);
    EXPECT_FALSE(empty.Contains("a"));
    EXPECT_EQ(empty.Item("a").Count(), 0);
    empty.Add("a", 1);
    EXPECT_EQ(empty.Capacity(), 3);
}

TEST(SerializableLookupTest, ClearAndVersion) {
    TestLookup lookup;
    auto view = lookup.Item("a");
    lookup.Clear();  // empty: not a change
    std::vector<int> none;
    EXPECT_NO_THROW(view.CopyTo(&none, 0));

    lookup = Sample();
    // Taken while "a" still has two elements, so after Clear() the first MoveNext() has something
    // to step to and meets the check; an empty view would just return false.
    auto before = lookup.Item("a");
    lookup.Clear();
    EXPECT_EQ(lookup.Count(), 0);
    EXPECT_FALSE(lookup.Contains("a"));
    EXPECT_THROW(before.GetEnumerator().MoveNext(), InvalidOperationException);
    lookup.Add("b", 7);
    EXPECT_EQ(GroupKeys(lookup), std::vector<std::string>{"b"});
}

TEST(SerializableLookupTest, StoredFormRestoresWithoutRehashing) {
    TestLookup lookup = Sample();
    // With the sample's three this makes thirteen entries. k1 receives 1, 4 and 7, the values of i
    // that leave remainder 1.
    for (int i = 0; i < 10; ++i) lookup.Add("k" + std::to_string(i % 3), i);
    std::string text = engine::ToJson(lookup);
    auto restored = engine::FromJson<TestLookup>(text);
    EXPECT_EQ(engine::ToJson(restored), text);
    EXPECT_EQ(Elements(restored.Item("k1")), (std::vector<int>{1, 4, 7}));
    EXPECT_EQ(GroupKeys(restored), GroupKeys(lookup));

    auto damaged = nlohmann::json::parse(text);
    // Walking a chain that leads back to itself would never end, so the reader has to reject the
    // table while loading it.
    damaged["entriesNext"][0] = 0;  // slot 0 links to itself
    EXPECT_THROW(engine::FromJson<TestLookup>(damaged.dump()), engine::JsonError);
}

namespace {

struct Pair2 : SerializableTuple<int, std::optional<std::string>> {
    Pair2() = default;
    Pair2(int a, std::optional<std::string> b) : SerializableTuple(a, std::move(b)) {}
};
struct Ints3 : SerializableTuple<int, int, int> {
    Ints3(int a, int b, int c) : SerializableTuple(a, b, c) {}
};
struct Ints4 : SerializableTuple<int, int, int, int> {
    Ints4() = default;
    Ints4(int a, int b, int c, int d) : SerializableTuple(a, b, c, d) {}
};

}  // namespace

struct Ints2 : SerializableTuple<int, int> {
    Ints2(int a, int b) : SerializableTuple(a, b) {}
};

TEST(SerializableTupleTest, HashCombinesItemHashes) {
    // Items whose own hashes are 1, 2, 3 and 4.
    EXPECT_EQ(Ints2(1, 2).GetHashCode(), 35);
    // Each step multiplies the hash so far by 33 and XORs in the next item: 33 XOR 2 = 35, then 35
    // * 33 = 1155, and 1155 XOR 3 = 1152.
    EXPECT_EQ(Ints3(1, 2, 3).GetHashCode(), 1152);
    // Four items combine as two pairs, not as one chain: (1, 2) gives 35, (3, 4) gives 99 XOR 4 =
    // 103, and 1155 XOR 103 = 1252.
    EXPECT_EQ(Ints4(1, 2, 3, 4).GetHashCode(), 1252);
    EXPECT_EQ(Pair2(1, std::nullopt).GetHashCode(), 33);  // a missing item hashes to 0
    // Wraps in 32 bits instead of overflowing.
    EXPECT_EQ(Ints2(0x7FFFFFFF, 0).GetHashCode(), int(0x7FFFFFFFu * 33u));
}

TEST(SerializableTupleTest, EqualityAndText) {
    EXPECT_TRUE(Ints4(1, 2, 3, 4).Equals(Ints4(1, 2, 3, 4)));
    EXPECT_FALSE(Ints4(1, 2, 3, 4).Equals(Ints4(1, 2, 3, 5)));
    EXPECT_FALSE(Pair2(1, "x").Equals(Pair2(1, std::nullopt)));
    EXPECT_TRUE(Pair2(1, std::nullopt).Equals(Pair2(1, std::nullopt)));

    EXPECT_EQ(Pair2(1, std::nullopt).ToString(), "(1, )");
    EXPECT_EQ(Pair2(-4, "text").ToString(), "(-4, text)");
    EXPECT_EQ(Ints3(1, 2, 3).ToString(), "(1, 2, 3)");
    EXPECT_EQ(Ints4(1, 2, 3, 4).ToString(), "(1, 2, 3, 4)");
    EXPECT_EQ(Pair2().ToString(), "(0, )");
}

TEST(SerializableTupleTest, ItemsAreStoredByName) {
    std::string text = engine::ToJson(Ints4(5, 6, 7, 8));
    // Compares the whole text, so the item names, their order and the absence of spaces are all
    // part of the stored form.
    EXPECT_EQ(text, R"({"item1":5,"item2":6,"item3":7,"item4":8})");
    auto back = engine::FromJson<Ints4>(text);
    EXPECT_EQ(back.Item3(), 7);
    EXPECT_TRUE(back.Equals(Ints4(5, 6, 7, 8)));
}
