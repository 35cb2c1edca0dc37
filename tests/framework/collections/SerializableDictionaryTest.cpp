// SerializableDictionary: sizing, slot reuse, versioned enumeration, copies, the untyped
// contract, views, and the stored form read back by the JSON field serialiser.
#include "framework/collections/SerializableDictionary.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "framework/collections/TestDictionary.h"

using namespace com::brisel::rivenmarks;

namespace {

class IntMap : public SerializableDictionary<int, int> {
public:
    IntMap() = default;
};

// Comparer supplies both hashing and equality, and the two must agree: keys that count as equal
// have to give the same hash, or a lookup would search the wrong bucket.
class CaseInsensitiveMap : public SerializableDictionary<std::string, int> {
public:
    const IEqualityComparer<std::string>& Comparer() const override {
        return OrdinalIgnoreCaseComparer::Instance();
    }
};

class PointerMap : public SerializableDictionary<std::string, std::shared_ptr<int>> {};

// Enumeration follows the slots, not the order of insertion, so this list shows which slot a key
// took once freed slots are in use again.
std::vector<std::string> KeysInOrder(const TestDictionary& map) {
    std::vector<std::string> keys;
    for (const auto& pair : map) keys.push_back(pair.key);
    return keys;
}

// Goes through the stored form to reach internal fields such as count, freeCount and freeList,
// which tests compare by name.
nlohmann::json Stored(const TestDictionary& map) {
    return nlohmann::json::parse(engine::ToJson(map));
}

// Runs `body` and returns the fixed text of the ArgumentException it raises ("" if none).
std::string ArgumentText(const std::function<void()>& body) {
    // The result is "text|parameter". A missing argument has no fixed text and gives "|key", for
    // example; an error that names no parameter ends in "|". A body that raises nothing gives "no
    // error". Exceptions that are not ArgumentExceptions pass through to the test.
    try {
        body();
    } catch (const ArgumentException& e) {
        return e.Text() + "|" + e.ParamName();
    }
    return "no error";
}

}  // namespace

TEST(HashHelpersTest, PrimeTableAndSizingSteps) {
    EXPECT_EQ(HashHelpers::primes.size(), 104u);
    EXPECT_EQ(HashHelpers::primes.front(), 3);
    EXPECT_EQ(HashHelpers::primes[102], 2050765853);
    EXPECT_EQ(HashHelpers::primes.back(), HashHelpers::MaxPrimeArrayLength);
    EXPECT_TRUE(std::is_sorted(HashHelpers::primes.begin(), HashHelpers::primes.end()));

    // GetPrime returns the first table entry that is not below the minimum, so 4 gives 7 and 8
    // gives 11. A minimum above the last entry comes back unchanged.
    struct Case {
        int min, prime;
    } primeCases[] = {
        {0, 3}, {3, 3}, {4, 7}, {8, 11}, {2146435069, 2146435069}, {2146435070, 2146435070}};
    for (auto c : primeCases) EXPECT_EQ(HashHelpers::GetPrime(c.min), c.prime) << c.min;
    EXPECT_EQ(ArgumentText([] { HashHelpers::GetPrime(-1); }), "Arg_HTCapacityOverflow|");

    // The old size is doubled and then raised to a table entry: 3 gives 6, then 7; 7 gives 14,
    // then 17. Twice 1073741824 no longer fits an int, and the result is the cap, as long as the
    // old size was below it.
    struct Expand {
        int oldSize, newSize;
    } expandCases[] = {{3, 7}, {7, 17}, {1200000000, 2146435069}, {1073741824, 2146435069}};
    for (auto c : expandCases) EXPECT_EQ(HashHelpers::ExpandPrime(c.oldSize), c.newSize);
    // At the cap, doubling wraps negative and is refused rather than shrinking the table.
    EXPECT_EQ(ArgumentText([] { HashHelpers::ExpandPrime(2146435069); }),
              "Arg_HTCapacityOverflow|");
}

// A restored map uses its buckets as stored, so a changed hash would send lookups of old keys to
// the wrong chains. The empty string gives the starting value of FNV-1a, because no byte is mixed
// in.
TEST(StableHashTest, FixedAcrossRunsAndBuilds) {
    // 32-bit FNV-1a: these values are part of every stored map's bucket layout.
    EXPECT_EQ(uint32_t(StableHash<std::string>::Get("")), 2166136261u);
    EXPECT_EQ(uint32_t(StableHash<std::string>::Get("a")), 0xE40C292Cu);
    EXPECT_EQ(StableHash<int>::Get(-7), -7);
    EXPECT_EQ(StableHash<bool>::Get(true), 1);
    // Keys that differ in case alone must share a hash, or the case-insensitive map would miss
    // them before it ever compared them.
    EXPECT_EQ(OrdinalIgnoreCaseComparer::Instance().GetHashCode("AbC"),
              OrdinalIgnoreCaseComparer::Instance().GetHashCode("aBc"));
}

TEST(SerializableDictionaryTest, GrowsThroughThePrimeSteps) {
    IntMap map;
    EXPECT_EQ(map.Capacity(), 3);
    std::vector<int> capacities;
    // One key more than 17519, so the run ends just after the last step: 17519 doubled is 35038,
    // and the next table entry is 36353.
    for (int key = 0; key < 17520; ++key) {
        map.Add(key, key);
        // Notes a capacity when it differs from the last one, which leaves one element for each
        // size the map went through.
        if (capacities.empty() || capacities.back() != map.Capacity())
            capacities.push_back(map.Capacity());
        if (key == 3) EXPECT_EQ(map.Capacity(), 7);   // the fourth key
        if (key == 7) EXPECT_EQ(map.Capacity(), 17);  // the eighth key
    }
    EXPECT_EQ(capacities,
              (std::vector<int>{3, 7, 17, 37, 89, 197, 431, 919, 1931, 4049, 8419, 17519, 36353}));
    // Growing changes the bucket count and so the bucket of many keys. Reading every key back
    // shows that the chains were rebuilt each time.
    for (int key = 0; key < 17520; ++key) ASSERT_EQ(map.Item(key), key);
}

// Removed slots form a chain that starts at freeList, and Add takes from its head. The stored
// count includes freed slots, so the number of live entries is count minus freeCount: 5 - 2 = 3
// after the two removals.
TEST(SerializableDictionaryTest, FreedSlotsAreReusedLastFreedFirst) {
    TestDictionary map;
    for (const char* k : {"a", "b", "c", "d", "e"}) map.Add(k, 1);
    EXPECT_TRUE(map.Remove("b"));
    EXPECT_TRUE(map.Remove("d"));
    EXPECT_FALSE(map.Remove("b"));
    EXPECT_EQ(map.Count(), 3);
    EXPECT_EQ(Stored(map)["count"], 5);
    EXPECT_EQ(Stored(map)["freeCount"], 2);

    map.Add("x", 2);  // takes d's slot (freed last)
    map.Add("y", 3);  // then b's
    // The keys took slots 0 to 4, which makes b slot 1 and d slot 3. Now x sits in slot 3 and y in
    // slot 1, although x was added first.
    EXPECT_EQ(KeysInOrder(map), (std::vector<std::string>{"a", "y", "c", "x", "e"}));
    EXPECT_EQ(map.Count(), 5);
    EXPECT_EQ(Stored(map)["count"], 5);
    // -1 marks an empty free chain.
    EXPECT_EQ(Stored(map)["freeList"], -1);
    map.Add("z", 4);  // no free slot left: a new one
    EXPECT_EQ(KeysInOrder(map).back(), "z");
    EXPECT_EQ(map.Count(), 6);
}

// An enumerator remembers the map's version from its creation and compares it in MoveNext and
// Reset. Operations that raise the version end the walk with an error; lookups, misses and a
// refused Add leave it alone, and so does TrimExcess.
TEST(SerializableDictionaryTest, OnlyChangesInvalidateARunningEnumeration) {
    struct Case {
        const char* name;
        std::function<void(TestDictionary&)> op;
        bool changes;
    } cases[] = {
        {"indexer write of a present key", [](auto& m) { m.SetItem("a", 9); }, true},
        {"indexer write of a new key", [](auto& m) { m.SetItem("n", 9); }, true},
        {"Add", [](auto& m) { m.Add("n", 9); }, true},
        {"Remove present", [](auto& m) { m.Remove("a"); }, true},
        {"Clear", [](auto& m) { m.Clear(); }, true},
        {"Remove absent", [](auto& m) { m.Remove("zz"); }, false},
        {"indexer read", [](auto& m) { (void)m.Item("a"); }, false},
        {"ContainsKey / TryGetValue",
         [](auto& m) {
             int v;
             m.ContainsKey("a");
             m.TryGetValue("zz", v);
         },
         false},
        {"failed duplicate Add", [](auto& m) { EXPECT_THROW(m.Add("a", 5), ArgumentException); },
         false},
        {"TrimExcess", [](auto& m) { m.TrimExcess(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDictionary map;
        map.Add("a", 1);
        map.Add("b", 2);
        auto e = map.GetEnumerator();
        // The walk stands on the first of two entries, so a MoveNext after the operation still has
        // a step to make.
        ASSERT_TRUE(e.MoveNext());
        c.op(map);
        if (c.changes) {
            EXPECT_THROW(e.MoveNext(), InvalidOperationException);
            EXPECT_THROW(e.Reset(), InvalidOperationException);
        } else {
            EXPECT_NO_THROW(e.MoveNext());
        }
    }
}

TEST(SerializableDictionaryTest, EnumerationFailureNamesTheVersionText) {
    TestDictionary map;
    map.Add("a", 1);
    try {
        // The first round replaces the value and raises the version; the step to the next entry
        // then throws, even though no key was added or removed.
        for (const auto& pair : map) map.SetItem(pair.key, 2);
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Text(), "InvalidOperation_EnumFailedVersion");
    }
    EXPECT_EQ(map.Item("a"), 2);  // the replacement happened; only the walk failed
}

TEST(SerializableDictionaryTest, ClearOfANeverUsedMapChangesNothing) {
    TestDictionary map;
    auto e = map.GetEnumerator();
    map.Clear();
    EXPECT_FALSE(e.MoveNext());  // no version change: the enumeration simply ends

    // A map whose entries were all removed still has used slots: Clear is a change.
    map.Add("a", 1);
    // One used slot remains, and it is on the free chain: Count() is 0 but the stored count is 1.
    // Clear looks at used slots, so it has something to reset here.
    map.Remove("a");
    auto e2 = map.GetEnumerator();
    map.Clear();
    EXPECT_THROW(e2.MoveNext(), InvalidOperationException);
    EXPECT_EQ(Stored(map)["count"], 0);
    EXPECT_EQ(Stored(map)["freeList"], -1);
    map.Add("b", 2);
    // The chain was reset along with the count, so the new key starts again from the first slot.
    EXPECT_EQ(KeysInOrder(map), std::vector<std::string>{"b"});
}

TEST(SerializableDictionaryTest, TrimExcessOfAnEmptyMapLeavesNoSlots) {
    TestDictionary map;
    // With no buckets left, a lookup must return before it divides a hash by the bucket count. The
    // calls below cover the read, remove and add paths in that state.
    map.TrimExcess();
    EXPECT_EQ(map.Capacity(), 0);
    // Starts at 7 to show that a miss overwrites the output with the default value.
    int v = 7;
    EXPECT_FALSE(map.ContainsKey("a"));
    EXPECT_FALSE(map.TryGetValue("a", v));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(map.Remove("a"));
    map.Add("a", 1);
    // The first Add after the trim allocates the smallest table size again.
    EXPECT_EQ(map.Capacity(), 3);
    EXPECT_EQ(map.Item("a"), 1);
}

TEST(SerializableDictionaryTest, TrimExcessPacksLiveEntriesInOrder) {
    TestDictionary map;
    // Each value is the character code of its key, so the later checks notice a value that was not
    // moved together with its key.
    for (const char* k : {"a", "b", "c", "d", "e", "f", "g"}) map.Add(k, int(k[0]));
    map.Remove("b");
    map.Remove("f");
    map.TrimExcess();
    auto stored = Stored(map);
    // Seven slots with two freed shrink to exactly five. 5 is not in the prime table, where 4
    // already leads to 7, so the size is the live count itself and not a rounded one.
    EXPECT_EQ(map.Capacity(), 5);
    EXPECT_EQ(stored["count"], 5);
    EXPECT_EQ(stored["freeCount"], 0);
    EXPECT_EQ(stored["freeList"], -1);
    EXPECT_EQ(KeysInOrder(map), (std::vector<std::string>{"a", "c", "d", "e", "g"}));
    for (const char* k : {"a", "c", "d", "e", "g"}) EXPECT_EQ(map.Item(k), int(k[0]));
    map.Add("h", 1);  // full at exactly Count slots: grows
    // Five slots are all in use, so the next key makes the map grow: 5 doubled is 10, and the
    // table gives 11.
    EXPECT_EQ(map.Capacity(), HashHelpers::ExpandPrime(5));
}

// TrimExcess rebuilds the buckets, and it has to hash and compare through the overridden Comparer.
// With the default one, "ALPHA" would no longer find "Alpha".
TEST(SerializableDictionaryTest, TrimExcessKeepsAnOverriddenKeyEquality) {
    CaseInsensitiveMap map;
    map.Add("Alpha", 1);
    map.Add("beta", 2);
    map.Add("Gamma", 3);
    map.Remove("BETA");
    map.TrimExcess();
    EXPECT_EQ(map.Item("ALPHA"), 1);
    EXPECT_EQ(map.Item("gamma"), 3);
    // The overridden equality also decides what counts as a duplicate when adding after the
    // rebuild.
    EXPECT_THROW(map.Add("alpha", 5), ArgumentException);
}

TEST(SerializableDictionaryTest, MissesAndDuplicates) {
    TestDictionary map;
    map.Add("a", 1);
    int v = 5;
    EXPECT_FALSE(map.TryGetValue("b", v));
    EXPECT_EQ(v, 0);
    EXPECT_THROW(map.Item("b"), KeyNotFoundException);

    // Add refuses a present key before it writes, so the old value and the count stay as they
    // were. SetItem below is the call that replaces.
    EXPECT_EQ(ArgumentText([&] { map.Add("a", 2); }), "Argument_AddingDuplicate|");
    EXPECT_EQ(map.Item("a"), 1);
    EXPECT_EQ(map.Count(), 1);
    map.SetItem("a", 2);
    EXPECT_EQ(map.Item("a"), 2);
    EXPECT_EQ(map.Count(), 1);

    // The pair contract compares the value too.
    EXPECT_FALSE(map.Contains({"a", 1}));
    // The key matches but the value is now 2, so nothing is removed. The pair has to match in both
    // parts.
    EXPECT_FALSE(map.Remove(KeyValuePair<std::string, int>{"a", 1}));
    EXPECT_TRUE(map.Remove(KeyValuePair<std::string, int>{"a", 2}));
    EXPECT_EQ(map.Count(), 0);
}

TEST(SerializableDictionaryTest, NullKeysAndValues) {
    class OptionalKeyMap : public SerializableDictionary<std::optional<std::string>, int> {};
    OptionalKeyMap keyed;
    EXPECT_EQ(ArgumentText([&] { keyed.Add(std::nullopt, 1); }), "|key");
    EXPECT_EQ(ArgumentText([&] { keyed.ContainsKey(std::nullopt); }), "|key");
    EXPECT_EQ(ArgumentText([&] { keyed.Remove(std::nullopt); }), "|key");
    // The std::any does hold something here, an optional without a value. It still counts as a
    // missing key, just like the typed nullopt above.
    EXPECT_EQ(ArgumentText([&] { keyed.Untyped().Contains(std::optional<std::string>()); }),
              "|key");
    keyed.Add(std::string("k"), 1);
    EXPECT_EQ(keyed.Item(std::string("k")), 1);

    PointerMap map;
    map.Add("a", std::make_shared<int>(1));
    // The map has spare slots beyond its one entry. Their empty values must not be taken for a
    // stored null.
    EXPECT_FALSE(map.ContainsValue(nullptr));
    map.Add("b", nullptr);
    EXPECT_TRUE(map.ContainsValue(nullptr));
}

// The array is checked for null first, then the index against the range from 0 to the array's
// length, and last the room: 3 elements from index 2 leave 1, too few for 2 entries.
TEST(SerializableDictionaryTest, CopyToChecksArgumentsInOrder) {
    struct Case {
        int arrayLength, index, entries;
        std::string expected;  // text|param of the error, or "ok"
    } cases[] = {
        {0, 0, 0, "ok"},
        {3, 3, 0, "ok"},  // index at the end of the array, nothing to write
        {3, 1, 2, "ok"},
        {3, -1, 0, "ArgumentOutOfRange_Index|index"},
        {3, 4, 0, "ArgumentOutOfRange_Index|index"},
        {3, 2, 2, "Arg_ArrayPlusOffTooSmall|"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        TestDictionary map;
        // Entry i has the key 'a' + i and the value i + 10, so two entries are a with 10 and b
        // with 11.
        for (int i = 0; i < c.entries; ++i) map.Add(std::string(1, char('a' + i)), i + 10);
        std::vector<KeyValuePair<std::string, int>> array(c.arrayLength);
        std::string got = ArgumentText([&] { map.CopyTo(&array, c.index); });
        EXPECT_EQ(got == "no error" ? "ok" : got, c.expected);
        // Written from index 1, the entries land in elements 1 and 2.
        if (c.expected == "ok" && c.entries == 2) {
            EXPECT_EQ(array[1].key, "a");
            EXPECT_EQ(array[2].value, 11);
        }
    }
    TestDictionary map;
    EXPECT_EQ(ArgumentText([&] { map.CopyTo(nullptr, 0); }), "|array");
    std::vector<KeyValuePair<std::string, int>> array(1);
    try {
        map.CopyTo(&array, -3);
    } catch (const ArgumentOutOfRangeException& e) {
        // The exception carries the refused index itself, not just the parameter's name.
        EXPECT_EQ(e.ActualValue(), -3);
    }
}

TEST(SerializableDictionaryTest, EnumeratorCurrentBeforeAndAfterTheWalk) {
    TestDictionary map;
    map.Add("a", 1);
    auto e = map.GetEnumerator();
    // The typed Current does not check its position: before the first step and after the last it
    // returns a default pair. The untyped accessors throw in both places.
    EXPECT_EQ(e.Current().key, "");
    EXPECT_EQ(e.Current().value, 0);
    for (auto untyped :
         std::vector<std::function<void()>>{[&] { e.CurrentUntyped(); }, [&] { e.Key(); },
                                            [&] { e.Value(); }, [&] { e.Entry(); }}) {
        try {
            untyped();
            ADD_FAILURE() << "expected an error before the first step";
        } catch (const InvalidOperationException& ex) {
            EXPECT_EQ(ex.Text(), "InvalidOperation_EnumOpCantHappen");
        }
    }
    ASSERT_TRUE(e.MoveNext());
    EXPECT_EQ(std::any_cast<std::string>(e.Key()), "a");
    auto pair = std::any_cast<KeyValuePair<std::string, int>>(e.CurrentUntyped());
    EXPECT_EQ(pair.value, 1);
    EXPECT_FALSE(e.MoveNext());
    // A second call past the end stays false and does not start the walk over.
    EXPECT_FALSE(e.MoveNext());
    EXPECT_EQ(e.Current().key, "");
    EXPECT_THROW(e.CurrentUntyped(), InvalidOperationException);
    e.Reset();
    EXPECT_TRUE(e.MoveNext());
}

// A missing key is reported first, then a missing value where the value type cannot be null, and
// the types after that. That is why a key of the wrong type without a value is reported as
// "|value".
TEST(SerializableDictionaryTest, UntypedWritesCheckInOrder) {
    struct Case {
        const char* name;
        std::any key, value;
        std::string expected;
    } cases[] = {
        {"no key", std::any(), std::any(1), "|key"},
        {"no key, no value", std::any(), std::any(), "|key"},
        {"no value", std::any(std::string("k")), std::any(), "|value"},
        {"wrong key type, no value", std::any(5), std::any(), "|value"},
        {"wrong key type", std::any(5), std::any(1), "Arg_WrongType|key"},
        {"wrong value type", std::any(std::string("k")), std::any(1.5), "Arg_WrongType|value"},
        {"both wrong", std::any(5), std::any(1.5), "Arg_WrongType|key"},
        {"fits", std::any(std::string("k")), std::any(1), "no error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDictionary map;
        EXPECT_EQ(ArgumentText([&] { map.Untyped().Add(c.key, c.value); }), c.expected);
        // Runs on the same map as the Add above. In the case that fits, SetItem replaces the entry
        // just added, so the count below is 1 and not 2.
        EXPECT_EQ(ArgumentText([&] { map.Untyped().SetItem(c.key, c.value); }),
                  c.expected == "no error" ? "no error" : c.expected);
        EXPECT_EQ(map.Count(), c.expected == "no error" ? 1 : 0);
    }
    // A value type that can be null takes a missing value as null.
    PointerMap pointers;
    // shared_ptr can be null, so the empty std::any is stored as a null pointer instead of being
    // refused as in the "no value" case.
    pointers.Untyped().SetItem(std::string("p"), std::any());
    EXPECT_TRUE(pointers.ContainsKey("p"));
    EXPECT_EQ(pointers.Item("p"), nullptr);
}

TEST(SerializableDictionaryTest, UntypedReadsAndEnumeration) {
    TestDictionary map;
    map.Add("a", 1);
    auto untyped = map.Untyped();
    EXPECT_EQ(std::any_cast<int>(untyped.Item(std::string("a"))), 1);
    // An absent key and a key of the wrong type both read as an empty std::any, where the typed
    // Item throws for an absent key. A missing key is still an error.
    EXPECT_FALSE(untyped.Item(std::string("b")).has_value());
    EXPECT_FALSE(untyped.Item(42).has_value());
    EXPECT_EQ(ArgumentText([&] { untyped.Item(std::any()); }), "|key");
    EXPECT_FALSE(untyped.Contains(42));
    untyped.Remove(42);  // ignored
    EXPECT_EQ(map.Count(), 1);
    EXPECT_FALSE(untyped.IsReadOnly() || untyped.IsFixedSize() || untyped.IsSynchronized());

    auto e = untyped.GetEnumerator();
    ASSERT_TRUE(e.MoveNext());
    // The untyped enumerator hands out DictionaryEntry objects, while one from the map itself is
    // of the KeyValuePair kind. std::any_cast needs the exact type, so callers must know which of
    // the two they hold.
    auto entry = std::any_cast<DictionaryEntry>(e.CurrentUntyped());
    EXPECT_EQ(std::any_cast<std::string>(entry.Key()), "a");
    EXPECT_EQ(std::any_cast<int>(entry.Value()), 1);
    EXPECT_EQ(map.GetEnumerator().Kind(), TestDictionary::EnumeratorKind::KeyValuePair);

    untyped.Remove(std::string("a"));
    EXPECT_EQ(map.Count(), 0);
}

TEST(SerializableDictionaryTest, UntypedCopyToByArrayKind) {
    TestDictionary map;
    map.Add("a", 1);
    map.Add("b", 2);
    auto untyped = map.Untyped();

    // The shape of the array is checked before its element type: number of dimensions, lower bound
    // and room, then whether the elements can take pairs. Pairs, entries and plain objects are
    // accepted.
    struct Case {
        const char* name;
        // A function instead of a finished array, so each case writes into a new one.
        std::function<UntypedArray()> make;
        std::string expected;
    } cases[] = {
        {"two dimensions", [] { return UntypedArray::MultiDimensional(2, 4); },
         "Arg_RankMultiDimNotSupported|array"},
        {"lower bound 1", [] { return UntypedArray::WithLowerBound(1, 4); },
         "Arg_NonZeroLowerBound|array"},
        {"too short", [] { return UntypedArray::OfObjects(1); }, "Arg_ArrayPlusOffTooSmall|"},
        {"unrelated value type", [] { return UntypedArray::Of<int>(2); },
         "Argument_InvalidArrayType|array"},
        {"references that refuse pairs", [] { return UntypedArray::OfReferences<std::string>(2); },
         "Argument_InvalidArrayType|array"},
        {"pairs", [] { return UntypedArray::Of<KeyValuePair<std::string, int>>(2); }, "no error"},
        {"entries", [] { return UntypedArray::Of<DictionaryEntry>(2); }, "no error"},
        {"objects", [] { return UntypedArray::OfObjects(2); }, "no error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UntypedArray array = c.make();
        EXPECT_EQ(ArgumentText([&] { untyped.CopyTo(&array, 0); }), c.expected);
    }
    auto entries = UntypedArray::Of<DictionaryEntry>(2);
    untyped.CopyTo(&entries, 0);
    EXPECT_EQ(std::any_cast<int>(entries.Get<DictionaryEntry>(1).Value()), 2);
    auto objects = UntypedArray::OfObjects(3);
    // Starts at element 1 of 3, so element 0 stays empty and the pair for "b" lands in element 2.
    // Object arrays receive pairs, not entries.
    untyped.CopyTo(&objects, 1);
    EXPECT_FALSE(objects.GetValue(0).has_value());
    EXPECT_EQ((objects.Get<KeyValuePair<std::string, int>>(2).key), "b");
    EXPECT_EQ(ArgumentText([&] { untyped.CopyTo(nullptr, 0); }), "|array");

    // The views copy keys or values the same way.
    auto keys = UntypedArray::OfReferences<std::string>(2);
    map.Keys().CopyTo(&keys, 0);
    EXPECT_EQ(keys.Get<std::string>(1), "b");
    auto values = UntypedArray::OfObjects(2);
    map.Values().CopyTo(&values, 0);
    EXPECT_EQ(values.Get<int>(0), 1);
    auto wrong = UntypedArray::Of<DictionaryEntry>(2);  // entries are only for the map
    EXPECT_EQ(ArgumentText([&] { map.Keys().CopyTo(&wrong, 0); }),
              "Argument_InvalidArrayType|array");
}

TEST(SerializableDictionaryTest, ViewsAreReadOnlyAndShared) {
    TestDictionary map;
    map.Add("a", 1);
    map.Add("b", 2);
    EXPECT_EQ(&map.Keys(), &map.Keys());
    EXPECT_EQ(&map.Values(), &map.Values());
    // A view has no lock object of its own, so code that locks on a view and code that locks on
    // the map exclude each other.
    EXPECT_EQ(&map.Keys().SyncRoot(), &map.SyncRoot());
    EXPECT_TRUE(map.Keys().Contains("a"));
    EXPECT_TRUE(map.Values().Contains(2));
    EXPECT_FALSE(map.Values().Contains(3));
    EXPECT_EQ(map.Keys().DebuggerDisplay(), "Count = 2");

    // Like ArgumentText, but for NotSupportedException, whose text tells a refused key view from a
    // refused value view.
    auto notSupported = [](const std::function<void()>& body) {
        try {
            body();
        } catch (const NotSupportedException& e) {
            return e.Text();
        }
        return std::string("no error");
    };
    EXPECT_EQ(notSupported([&] { map.Keys().Add("c"); }), "NotSupported_KeyCollectionSet");
    EXPECT_EQ(notSupported([&] { map.Keys().Clear(); }), "NotSupported_KeyCollectionSet");
    EXPECT_EQ(notSupported([&] { map.Values().Remove(1); }), "NotSupported_ValueCollectionSet");
    // The refused calls must leave the map as it was.
    EXPECT_EQ(map.Count(), 2);

    std::vector<std::string> keys;
    for (const auto& k : map.Keys()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "b"}));
    auto e = map.Values().GetEnumerator();
    EXPECT_THROW(e.CurrentUntyped(), InvalidOperationException);
    // The view's enumerator watches the version of the map behind it, so a change made through the
    // map ends the walk over its values.
    map.Remove("a");
    EXPECT_THROW(e.MoveNext(), InvalidOperationException);

    EXPECT_EQ(ArgumentText([] { TestDictionary::KeyCollection view(nullptr); }), "|dictionary");
    EXPECT_EQ(ArgumentText([] { IDictionaryDebugView<std::string, int> view(nullptr); }),
              "|dictionary");
    EXPECT_EQ(
        ArgumentText([] { DictionaryValueCollectionDebugView<std::string, int> view(nullptr); }),
        "|collection");
    // Slot 0 was freed by the removal above, and the debug view must list live entries only.
    auto items = IDictionaryDebugView<std::string, int>(&map).Items();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].key, "b");
    using KeyDebugView = DictionaryKeyCollectionDebugView<std::string, int>;
    EXPECT_EQ(KeyDebugView(&map.Keys()).Items(), std::vector<std::string>{"b"});
}

// The map stands between two plain fields, so a test can tell whether loading goes on after the
// map is refused.
struct Holder {
    int before = 0;
    TestDictionary map;
    int after = 0;
    AIM_FIELDS(Holder, before, map, after)
};

TEST(SerializableDictionaryTest, RestoredMapFindsItsKeysAndStartsAtVersionZero) {
    TestDictionary map;
    for (const char* k : {"one", "two", "three", "four", "five"}) map.Add(k, int(strlen(k)));
    map.Remove("two");
    map.Add("six", 3);  // reuses two's slot
    std::string text = engine::ToJson(map);
    // ordered_json keeps the names in the order of the text; the plain json type would sort them
    // and hide the stored order. The names compared below include no version, so a restored map
    // cannot take one over.
    auto stored = nlohmann::ordered_json::parse(text);
    std::vector<std::string> names;
    for (auto& [name, value] : stored.items()) names.push_back(name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"buckets", "count", "entriesHashCode", "entriesNext",
                                        "entriesKey", "entriesValue", "freeCount", "freeList"}));

    auto restored = engine::FromJson<TestDictionary>(text);
    EXPECT_EQ(KeysInOrder(restored), KeysInOrder(map));
    EXPECT_EQ(restored.Item("six"), 3);
    EXPECT_EQ(restored.Item("three"), 5);
    EXPECT_FALSE(restored.ContainsKey("two"));
    // Equal text shows that loading did not add the keys again one by one, which could have put
    // them into other slots or chains.
    EXPECT_EQ(engine::ToJson(restored), text);  // used as stored: the same slots and chains
    // Version 0: an enumerator made now fails after the first change, as on a new map.
    auto e = restored.GetEnumerator();
    restored.Add("seven", 5);
    EXPECT_THROW(e.MoveNext(), InvalidOperationException);
}

// The loader must check the stored fields against each other, because lookups follow them as
// indexes. The undamaged map has 3 slots with 2 in use, so a count of 9 or a bucket head of 7
// points outside the arrays.
TEST(SerializableDictionaryTest, StoredDataThatWouldBreakTheMapIsRefused) {
    TestDictionary map;
    map.Add("a", 1);
    map.Add("b", 2);
    const auto good = nlohmann::json::parse(engine::ToJson(map));
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> damage;
    } cases[] = {
        {"arrays of unequal length", [](auto& j) { j["entriesKey"].push_back("c"); }},
        {"count beyond the arrays", [](auto& j) { j["count"] = 9; }},
        {"bucket head out of range", [](auto& j) { j["buckets"][0] = 7; }},
        {"chain that loops",
         [](auto& j) {
             // Makes the first slot of every used bucket its own successor. A search for an absent
             // key in that bucket would never come to an end.
             for (auto& b : j["buckets"])
                 if (b >= 0) j["entriesNext"][int(b)] = b;
         }},
        {"free count without a free chain", [](auto& j) { j["freeCount"] = 1; }},
        {"slot in the wrong bucket",
         [](auto& j) { j["entriesHashCode"][0] = int(j["entriesHashCode"][0]) + 1; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case damages its own copy, so one fault cannot hide another.
        auto damaged = good;
        c.damage(damaged);
        // Loaded on its own, a refused map raises JsonError. The same data as a field of Holder
        // raises nothing and leaves the field as a new map: no entries and the starting capacity
        // of 3.
        EXPECT_THROW(engine::FromJson<TestDictionary>(damaged.dump()), engine::JsonError);
        // Inside a record the field keeps its default and the others still load.
        nlohmann::json holder = {{"before", 1}, {"map", damaged}, {"after", 2}};
        auto h = engine::FromJson<Holder>(holder.dump());
        EXPECT_EQ(h.before, 1);
        EXPECT_EQ(h.after, 2);
        EXPECT_EQ(h.map.Count(), 0);
        EXPECT_EQ(h.map.Capacity(), 3);
    }
}
