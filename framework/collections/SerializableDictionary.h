// SerializableDictionary: a hash map whose whole state is flat arrays and integers, so that
// the JSON field serialiser stores and restores it with the other fields of a record.
//
// Storage: `buckets` holds per bucket the slot heading its chain (-1: empty); each slot has a
// stored hash (the key hash with the sign bit cleared; -1 marks a freed slot), a next link,
// a key and a value. Slots from `count` on were never used. Freed slots form a chain from
// `freeList` and are reused last-freed first, so a new key takes a removed key's place in the
// enumeration order. Capacities come from HashHelpers' primes (3, 7, 17, 37, ...).
//
// A restored map is used as stored: nothing recomputes hashes, which is why key hashes must be
// stable across runs (see EqualityComparer.h). A concrete map type derives from this one for
// each pair of key and value types (the constructors are protected).
#pragma once

#include <algorithm>
#include <any>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/io/JsonSerializer.h"
#include "framework/collections/CollectionErrors.h"
#include "framework/collections/Enumeration.h"
#include "framework/collections/EqualityComparer.h"
#include "framework/collections/HashHelpers.h"
#include "framework/collections/KeyValuePair.h"
#include "framework/collections/UntypedArray.h"

namespace com::brisel::rivenmarks {

namespace collections_detail {

// Reads an untyped value as T: an exact type match, or anything when T is std::any itself.
template <class T>
bool FromAny(const std::any& a, T& out) {
    if constexpr (std::is_same_v<T, std::any>) {
        out = a;
        return true;
    } else {
        if (!a.has_value() || a.type() != typeid(T)) return false;
        out = std::any_cast<const T&>(a);
        return true;
    }
}

inline void CheckCopyRange(int arrayLength, int index, int needed) {
    if (index < 0 || index > arrayLength)
        throw ArgumentOutOfRangeException("index", index, SR::ArgumentOutOfRange_Index);
    if (arrayLength - index < needed) throw ArgumentException(SR::Arg_ArrayPlusOffTooSmall);
}

inline void CheckUntypedArray(const UntypedArray* array, int index, int needed) {
    if (!array) throw ArgumentNullException("array");
    if (array->Rank() != 1) throw ArgumentException(SR::Arg_RankMultiDimNotSupported, "array");
    if (array->GetLowerBound(0) != 0) throw ArgumentException(SR::Arg_NonZeroLowerBound, "array");
    CheckCopyRange(array->Length(), index, needed);
}

}  // namespace collections_detail

template <class TKey, class TValue>
class SerializableDictionary {
public:
    using Pair = KeyValuePair<TKey, TValue>;
    class Enumerator;
    class KeyCollection;
    class ValueCollection;
    class UntypedAccess;

    // Values of the enumerator's `getEnumeratorRetType`: what its untyped Current is.
    enum class EnumeratorKind { DictEntry = 1, KeyValuePair = 2 };

    virtual ~SerializableDictionary() { delete _syncRoot.load(); }

    // A copy holds the same entries in the same slots; it starts at version 0, without views.
    SerializableDictionary(const SerializableDictionary& other) { CopyStorage(other); }
    SerializableDictionary& operator=(const SerializableDictionary& other) {
        if (this != &other) {
            CopyStorage(other);
            version++;
        }
        return *this;
    }

    // ---- typed map ----

    int Count() const { return count - freeCount; }
    // The number of slots (the length of every stored array).
    int Capacity() const { return int(buckets.size()); }

    // The value of a present key; KeyNotFoundException for an absent one.
    TValue Item(const TKey& key) const {
        int i = FindEntry(key);
        if (i < 0) throw KeyNotFoundException();
        return entriesValue[i];
    }
    // Adds the key, or replaces its value in place (its slot and order stay).
    void SetItem(const TKey& key, TValue value) { Insert(key, std::move(value), false); }
    // ArgumentException "Argument_AddingDuplicate" when the key is present.
    void Add(const TKey& key, TValue value) { Insert(key, std::move(value), true); }

    bool ContainsKey(const TKey& key) const { return FindEntry(key) >= 0; }
    bool ContainsValue(const TValue& value) const {
        for (int i = 0; i < count; ++i) {
            if (entriesHashCode[i] < 0) continue;
            if constexpr (NullableTraits<TValue>::canBeNull) {
                if (IsNull(value)) {
                    if (IsNull(entriesValue[i])) return true;
                    continue;
                }
            }
            if (entriesValue[i] == value) return true;
        }
        return false;
    }
    // On a miss `value` becomes the value type's default.
    bool TryGetValue(const TKey& key, TValue& value) const {
        int i = FindEntry(key);
        if (i >= 0) {
            value = entriesValue[i];
            return true;
        }
        value = TValue{};
        return false;
    }

    bool Remove(const TKey& key) {
        if (IsNull(key)) throw ArgumentNullException("key");
        if (buckets.empty()) return false;
        int h = HashOf(key);
        int bucket = h % Capacity();
        int last = -1;
        for (int i = buckets[bucket]; i >= 0; last = i, i = entriesNext[i]) {
            if (entriesHashCode[i] != h || !Comparer().Equals(entriesKey[i], key)) continue;
            if (last < 0)
                buckets[bucket] = entriesNext[i];
            else
                entriesNext[last] = entriesNext[i];
            entriesHashCode[i] = -1;
            entriesNext[i] = freeList;
            entriesKey[i] = TKey{};
            entriesValue[i] = TValue{};
            freeList = i;
            freeCount++;
            version++;
            return true;
        }
        return false;
    }

    // Nothing changes, not even the version, on a map that has never used a slot.
    void Clear() {
        if (count <= 0) return;
        std::fill(buckets.begin(), buckets.end(), -1);
        for (int i = 0; i < count; ++i) {
            entriesHashCode[i] = 0;
            entriesNext[i] = 0;
            entriesKey[i] = TKey{};
            entriesValue[i] = TValue{};
        }
        count = 0;
        freeList = -1;
        freeCount = 0;
        version++;
    }

    // Repacks the live entries, in slot order, into exactly Count() slots. The version stays.
    void TrimExcess() {
        // The rebuild hashes with this map's own Comparer, so a map with an overridden key
        // equality still finds its keys afterwards.
        SerializableDictionary packed(Count(), true);
        for (int i = 0; i < count; ++i)
            if (entriesHashCode[i] >= 0)
                packed.InsertWith(Comparer(), entriesKey[i], entriesValue[i], true);
        buckets = std::move(packed.buckets);
        count = packed.count;
        entriesHashCode = std::move(packed.entriesHashCode);
        entriesNext = std::move(packed.entriesNext);
        entriesKey = std::move(packed.entriesKey);
        entriesValue = std::move(packed.entriesValue);
        freeCount = packed.freeCount;
        freeList = packed.freeList;
    }

    // Writes the live entries, in slot order, from array[index] on. The array keeps its length.
    void CopyTo(std::vector<Pair>* array, int index) const {
        if (!array) throw ArgumentNullException("array");
        collections_detail::CheckCopyRange(int(array->size()), index, Count());
        for (int i = 0; i < count; ++i)
            if (entriesHashCode[i] >= 0) (*array)[index++] = Pair{entriesKey[i], entriesValue[i]};
    }

    Enumerator GetEnumerator() const { return Enumerator(this, EnumeratorKind::KeyValuePair); }
    EnumeratorIterator<Enumerator> begin() const {
        return EnumeratorIterator<Enumerator>(GetEnumerator());
    }
    EnumerationEnd end() const { return {}; }

    // The same view object on every request.
    KeyCollection& Keys() const {
        if (!keys) keys = std::make_unique<KeyCollection>(this);
        return *keys;
    }
    ValueCollection& Values() const {
        if (!values) values = std::make_unique<ValueCollection>(this);
        return *values;
    }

    // The key equality and hash used for every key; the one operation subclasses may change.
    virtual const IEqualityComparer<TKey>& Comparer() const {
        return EqualityComparer<TKey>::Default();
    }

    // ---- collection of pairs ----

    void Add(const Pair& pair) { Add(pair.key, pair.value); }
    bool Contains(const Pair& pair) const {
        int i = FindEntry(pair.key);
        return i >= 0 && entriesValue[i] == pair.value;
    }
    bool Remove(const Pair& pair) {
        if (!Contains(pair)) return false;
        Remove(pair.key);
        return true;
    }
    bool IsReadOnly() const { return false; }

    // ---- untyped map ----

    // ArgumentNullException "key" for a missing key; otherwise whether it holds a TKey.
    static bool IsCompatibleKey(const std::any& key) {
        if (!key.has_value()) throw ArgumentNullException("key");
        TKey typed{};
        if (!collections_detail::FromAny(key, typed)) return false;
        if (IsNull(typed)) throw ArgumentNullException("key");
        return true;
    }
    // The map seen through its untyped contract (keys and values as std::any).
    UntypedAccess Untyped() { return UntypedAccess(this); }

    // A lock object for callers who synchronise on the map; made once, atomically.
    std::mutex& SyncRoot() const {
        std::mutex* existing = _syncRoot.load();
        if (existing) return *existing;
        auto* made = new std::mutex();
        if (_syncRoot.compare_exchange_strong(existing, made)) return *made;
        delete made;
        return *existing;
    }
    bool IsSynchronized() const { return false; }

    // ---- stored form ----

    AIM_FIELDS(SerializableDictionary, buckets, count, entriesHashCode, entriesNext, entriesKey,
               entriesValue, freeCount, freeList)

    // Reads the stored fields from a JSON object. The result is used as stored, without
    // rehashing; stored data that would break the map (arrays of unequal lengths, links out of
    // range, chains that loop or miss slots) is refused: false, and the map is unchanged.
    bool RestoreStored(const engine::JsonNode& node) {
        if (!node.IsObject()) return false;
        SerializableDictionary read(*this);
        engine::json_detail::FieldReader reader{node};
        AimVisit(read, reader);
        if (!read.StorageIsConsistent()) return false;
        MoveStorage(read);
        version = 0;
        return true;
    }

    // ---- companion types ----

    class Enumerator {
    public:
        // One step; InvalidOperationException "InvalidOperation_EnumFailedVersion" once the
        // map has changed since the enumerator was made.
        bool MoveNext() {
            CheckVersion();
            while (index < dictionary->count) {
                int i = index++;
                if (dictionary->entriesHashCode[i] >= 0) {
                    current = Pair{dictionary->entriesKey[i], dictionary->entriesValue[i]};
                    return true;
                }
            }
            index = dictionary->count + 1;
            current = Pair{};
            return false;
        }
        // No checks: the default pair before the first step and after the last.
        const Pair& Current() const { return current; }
        // A DictionaryEntry for kind DictEntry, else the Pair.
        std::any CurrentUntyped() const {
            CheckStarted();
            if (getEnumeratorRetType == EnumeratorKind::DictEntry)
                return DictionaryEntry{current.key, current.value};
            return current;
        }
        std::any Key() const {
            CheckStarted();
            return current.key;
        }
        std::any Value() const {
            CheckStarted();
            return current.value;
        }
        DictionaryEntry Entry() const {
            CheckStarted();
            return DictionaryEntry{current.key, current.value};
        }
        void Reset() {
            CheckVersion();
            index = 0;
            current = Pair{};
        }
        void Dispose() {}
        EnumeratorKind Kind() const { return getEnumeratorRetType; }

    private:
        friend class SerializableDictionary;
        Enumerator(const SerializableDictionary* dictionary, EnumeratorKind kind)
            : dictionary(dictionary), version(dictionary->version), getEnumeratorRetType(kind) {}
        void CheckVersion() const {
            if (version != dictionary->version)
                throw InvalidOperationException(SR::InvalidOperation_EnumFailedVersion);
        }
        void CheckStarted() const {
            if (index == 0 || index == dictionary->count + 1)
                throw InvalidOperationException(SR::InvalidOperation_EnumOpCantHappen);
        }

        const SerializableDictionary* dictionary;
        int version;
        int index = 0;
        Pair current{};
        EnumeratorKind getEnumeratorRetType;
    };

    // Read-only view of the keys, in the map's enumeration order.
    class KeyCollection {
    public:
        explicit KeyCollection(const SerializableDictionary* dictionary) : dictionary(dictionary) {
            if (!dictionary) throw ArgumentNullException("dictionary");
        }

        class Enumerator {
        public:
            bool MoveNext() {
                CheckVersion();
                while (index < dictionary->count) {
                    int i = index++;
                    if (dictionary->entriesHashCode[i] >= 0) {
                        currentKey = dictionary->entriesKey[i];
                        return true;
                    }
                }
                index = dictionary->count + 1;
                currentKey = TKey{};
                return false;
            }
            const TKey& Current() const { return currentKey; }
            std::any CurrentUntyped() const {
                if (index == 0 || index == dictionary->count + 1)
                    throw InvalidOperationException(SR::InvalidOperation_EnumOpCantHappen);
                return currentKey;
            }
            void Reset() {
                CheckVersion();
                index = 0;
                currentKey = TKey{};
            }
            void Dispose() {}

        private:
            friend class KeyCollection;
            explicit Enumerator(const SerializableDictionary* dictionary)
                : dictionary(dictionary), version(dictionary->version) {}
            void CheckVersion() const {
                if (version != dictionary->version)
                    throw InvalidOperationException(SR::InvalidOperation_EnumFailedVersion);
            }
            const SerializableDictionary* dictionary;
            int index = 0;
            int version;
            TKey currentKey{};
        };

        int Count() const { return dictionary->Count(); }
        bool IsReadOnly() const { return true; }
        bool Contains(const TKey& item) const { return dictionary->ContainsKey(item); }
        void Add(const TKey&) { throw NotSupportedException(SR::NotSupported_KeyCollectionSet); }
        bool Remove(const TKey&) { throw NotSupportedException(SR::NotSupported_KeyCollectionSet); }
        void Clear() { throw NotSupportedException(SR::NotSupported_KeyCollectionSet); }

        Enumerator GetEnumerator() const { return Enumerator(dictionary); }
        EnumeratorIterator<Enumerator> begin() const {
            return EnumeratorIterator<Enumerator>(GetEnumerator());
        }
        EnumerationEnd end() const { return {}; }

        void CopyTo(std::vector<TKey>* array, int index) const {
            if (!array) throw ArgumentNullException("array");
            collections_detail::CheckCopyRange(int(array->size()), index, Count());
            for (int i = 0; i < dictionary->count; ++i)
                if (dictionary->entriesHashCode[i] >= 0)
                    (*array)[index++] = dictionary->entriesKey[i];
        }
        void CopyTo(UntypedArray* array, int index) const {
            dictionary->CopyUntyped(array, index, false,
                                    [this](int i) { return dictionary->entriesKey[i]; });
        }

        std::mutex& SyncRoot() const { return dictionary->SyncRoot(); }
        bool IsSynchronized() const { return false; }
        // What a debugger shows for the view.
        std::string DebuggerDisplay() const { return "Count = " + std::to_string(Count()); }

    private:
        const SerializableDictionary* dictionary;
    };

    // Read-only view of the values, in the map's enumeration order.
    class ValueCollection {
    public:
        explicit ValueCollection(const SerializableDictionary* dictionary)
            : dictionary(dictionary) {
            if (!dictionary) throw ArgumentNullException("dictionary");
        }

        class Enumerator {
        public:
            bool MoveNext() {
                CheckVersion();
                while (index < dictionary->count) {
                    int i = index++;
                    if (dictionary->entriesHashCode[i] >= 0) {
                        currentValue = dictionary->entriesValue[i];
                        return true;
                    }
                }
                index = dictionary->count + 1;
                currentValue = TValue{};
                return false;
            }
            const TValue& Current() const { return currentValue; }
            std::any CurrentUntyped() const {
                if (index == 0 || index == dictionary->count + 1)
                    throw InvalidOperationException(SR::InvalidOperation_EnumOpCantHappen);
                return currentValue;
            }
            void Reset() {
                CheckVersion();
                index = 0;
                currentValue = TValue{};
            }
            void Dispose() {}

        private:
            friend class ValueCollection;
            explicit Enumerator(const SerializableDictionary* dictionary)
                : dictionary(dictionary), version(dictionary->version) {}
            void CheckVersion() const {
                if (version != dictionary->version)
                    throw InvalidOperationException(SR::InvalidOperation_EnumFailedVersion);
            }
            const SerializableDictionary* dictionary;
            int index = 0;
            int version;
            TValue currentValue{};
        };

        int Count() const { return dictionary->Count(); }
        bool IsReadOnly() const { return true; }
        bool Contains(const TValue& item) const { return dictionary->ContainsValue(item); }
        void Add(const TValue&) {
            throw NotSupportedException(SR::NotSupported_ValueCollectionSet);
        }
        bool Remove(const TValue&) {
            throw NotSupportedException(SR::NotSupported_ValueCollectionSet);
        }
        void Clear() { throw NotSupportedException(SR::NotSupported_ValueCollectionSet); }

        Enumerator GetEnumerator() const { return Enumerator(dictionary); }
        EnumeratorIterator<Enumerator> begin() const {
            return EnumeratorIterator<Enumerator>(GetEnumerator());
        }
        EnumerationEnd end() const { return {}; }

        void CopyTo(std::vector<TValue>* array, int index) const {
            if (!array) throw ArgumentNullException("array");
            collections_detail::CheckCopyRange(int(array->size()), index, Count());
            for (int i = 0; i < dictionary->count; ++i)
                if (dictionary->entriesHashCode[i] >= 0)
                    (*array)[index++] = dictionary->entriesValue[i];
        }
        void CopyTo(UntypedArray* array, int index) const {
            dictionary->CopyUntyped(array, index, false,
                                    [this](int i) { return dictionary->entriesValue[i]; });
        }

        std::mutex& SyncRoot() const { return dictionary->SyncRoot(); }
        bool IsSynchronized() const { return false; }
        std::string DebuggerDisplay() const { return "Count = " + std::to_string(Count()); }

    private:
        const SerializableDictionary* dictionary;
    };

    // The untyped map contract: keys and values as std::any.
    class UntypedAccess {
    public:
        // Null for a key of another type or an absent key; ArgumentNullException for none.
        std::any Item(const std::any& key) const {
            if (!IsCompatibleKey(key)) return {};
            TKey typed{};
            collections_detail::FromAny(key, typed);
            int i = dictionary->FindEntry(typed);
            return i >= 0 ? std::any(dictionary->entriesValue[i]) : std::any();
        }
        void SetItem(const std::any& key, const std::any& value) {
            auto [k, v] = Convert(key, value);
            dictionary->SetItem(k, std::move(v));
        }
        void Add(const std::any& key, const std::any& value) {
            auto [k, v] = Convert(key, value);
            dictionary->Add(k, std::move(v));
        }
        bool Contains(const std::any& key) const {
            if (!IsCompatibleKey(key)) return false;
            TKey typed{};
            collections_detail::FromAny(key, typed);
            return dictionary->ContainsKey(typed);
        }
        void Remove(const std::any& key) {
            if (!IsCompatibleKey(key)) return;
            TKey typed{};
            collections_detail::FromAny(key, typed);
            dictionary->Remove(typed);
        }
        // The one enumerator of kind DictEntry.
        Enumerator GetEnumerator() const {
            return Enumerator(dictionary, EnumeratorKind::DictEntry);
        }
        KeyCollection& Keys() const { return dictionary->Keys(); }
        ValueCollection& Values() const { return dictionary->Values(); }
        int Count() const { return dictionary->Count(); }
        bool IsReadOnly() const { return false; }
        bool IsFixedSize() const { return false; }
        bool IsSynchronized() const { return false; }
        std::mutex& SyncRoot() const { return dictionary->SyncRoot(); }
        // Into an array of pairs, of DictionaryEntry, or of general objects (as pairs).
        void CopyTo(UntypedArray* array, int index) const {
            dictionary->CopyUntyped(array, index, true, [this](int i) {
                return Pair{dictionary->entriesKey[i], dictionary->entriesValue[i]};
            });
        }

    private:
        friend class SerializableDictionary;
        explicit UntypedAccess(SerializableDictionary* dictionary) : dictionary(dictionary) {}

        std::pair<TKey, TValue> Convert(const std::any& key, const std::any& value) const {
            if (!key.has_value()) throw ArgumentNullException("key");
            if constexpr (!NullableTraits<TValue>::canBeNull)
                if (!value.has_value()) throw ArgumentNullException("value");
            std::pair<TKey, TValue> out{};
            if (!collections_detail::FromAny(key, out.first))
                throw ArgumentException(SR::Arg_WrongType, "key");
            if (value.has_value() && !collections_detail::FromAny(value, out.second))
                throw ArgumentException(SR::Arg_WrongType, "value");
            return out;
        }

        SerializableDictionary* dictionary;
    };

protected:
    SerializableDictionary() { Initialize(0); }
    explicit SerializableDictionary(int initialCapacity) { Initialize(initialCapacity); }

private:
    SerializableDictionary(int staticCapacity, bool forceSize) {
        Initialize(staticCapacity, forceSize);
    }

    void Initialize(int capacity) { Initialize(capacity, false); }
    void Initialize(int capacity, bool forceSize) {
        int size = forceSize ? capacity : HashHelpers::GetPrime(capacity);
        buckets.assign(size, -1);
        entriesHashCode.assign(size, 0);
        entriesNext.assign(size, 0);
        entriesKey.assign(size, TKey{});
        entriesValue.assign(size, TValue{});
        freeList = -1;
    }

    int HashOf(const TKey& key) const { return Comparer().GetHashCode(key) & 0x7FFFFFFF; }

    int FindEntry(const TKey& key) const {
        if (IsNull(key)) throw ArgumentNullException("key");
        if (buckets.empty()) return -1;
        int h = HashOf(key);
        for (int i = buckets[h % Capacity()]; i >= 0; i = entriesNext[i])
            if (entriesHashCode[i] == h && Comparer().Equals(entriesKey[i], key)) return i;
        return -1;
    }

    void Insert(const TKey& key, TValue value, bool add) {
        InsertWith(Comparer(), key, std::move(value), add);
    }

    void InsertWith(const IEqualityComparer<TKey>& comparer, const TKey& key, TValue value,
                    bool add) {
        if (IsNull(key)) throw ArgumentNullException("key");
        if (buckets.empty()) Initialize(0);
        int h = comparer.GetHashCode(key) & 0x7FFFFFFF;
        int bucket = h % Capacity();
        for (int i = buckets[bucket]; i >= 0; i = entriesNext[i]) {
            if (entriesHashCode[i] == h && comparer.Equals(entriesKey[i], key)) {
                if (add) throw ArgumentException(SR::Argument_AddingDuplicate);
                entriesValue[i] = std::move(value);
                version++;
                return;
            }
        }
        int slot;
        if (freeCount > 0) {
            slot = freeList;
            freeList = entriesNext[slot];
            freeCount--;
        } else {
            if (count == Capacity()) {
                Resize();
                bucket = h % Capacity();
            }
            slot = count;
            count++;
        }
        entriesHashCode[slot] = h;
        entriesNext[slot] = buckets[bucket];
        entriesKey[slot] = key;
        entriesValue[slot] = std::move(value);
        buckets[bucket] = slot;
        version++;
    }

    void Resize() {
        int newSize = HashHelpers::ExpandPrime(count);
        std::vector<int> newBuckets(newSize, -1);
        entriesHashCode.resize(newSize, 0);
        entriesNext.resize(newSize, 0);
        entriesKey.resize(newSize, TKey{});
        entriesValue.resize(newSize, TValue{});
        for (int i = 0; i < count; ++i) {
            if (entriesHashCode[i] < 0) continue;
            int bucket = entriesHashCode[i] % newSize;
            entriesNext[i] = newBuckets[bucket];
            newBuckets[bucket] = i;
        }
        buckets = std::move(newBuckets);
    }

    // Writes each live slot's element (from `element(slot)`) into an untyped array.
    template <class F>
    void CopyUntyped(UntypedArray* array, int index, bool entries, F element) const {
        collections_detail::CheckUntypedArray(array, index, Count());
        using E = std::decay_t<decltype(element(0))>;
        if (array->HasElementType<E>() || (entries && array->HasElementType<DictionaryEntry>()) ||
            array->IsObjectArray()) {
            bool asEntries = entries && array->HasElementType<DictionaryEntry>();
            for (int i = 0; i < count; ++i) {
                if (entriesHashCode[i] < 0) continue;
                std::any item = asEntries
                                    ? std::any(DictionaryEntry{entriesKey[i], entriesValue[i]})
                                    : std::any(element(i));
                // Only an array of general objects can refuse; what it took so far stays.
                if (!array->TrySetValue(index++, std::move(item)))
                    throw ArgumentException(SR::Argument_InvalidArrayType, "array");
            }
            return;
        }
        throw ArgumentException(SR::Argument_InvalidArrayType, "array");
    }

    bool StorageIsConsistent() const {
        const size_t cap = buckets.size();
        if (entriesHashCode.size() != cap || entriesNext.size() != cap ||
            entriesKey.size() != cap || entriesValue.size() != cap)
            return false;
        if (count < 0 || size_t(count) > cap || freeCount < 0 || freeCount > count) return false;
        std::vector<char> seen(count, 0);
        int reached = 0;
        for (size_t b = 0; b < cap; ++b) {
            for (int i = buckets[b]; i != -1; i = entriesNext[i]) {
                if (i < 0 || i >= count || seen[i] || entriesHashCode[i] < 0 ||
                    size_t(entriesHashCode[i]) % cap != b)
                    return false;
                seen[i] = 1;
                reached++;
            }
        }
        int freed = 0;
        for (int i = freeList; i != -1; i = entriesNext[i]) {
            if (i < 0 || i >= count || seen[i] || entriesHashCode[i] != -1) return false;
            seen[i] = 1;
            freed++;
        }
        return freed == freeCount && reached + freed == count;
    }

    void CopyStorage(const SerializableDictionary& o) {
        buckets = o.buckets;
        count = o.count;
        entriesHashCode = o.entriesHashCode;
        entriesNext = o.entriesNext;
        entriesKey = o.entriesKey;
        entriesValue = o.entriesValue;
        freeCount = o.freeCount;
        freeList = o.freeList;
    }
    void MoveStorage(SerializableDictionary& o) {
        buckets = std::move(o.buckets);
        count = o.count;
        entriesHashCode = std::move(o.entriesHashCode);
        entriesNext = std::move(o.entriesNext);
        entriesKey = std::move(o.entriesKey);
        entriesValue = std::move(o.entriesValue);
        freeCount = o.freeCount;
        freeList = o.freeList;
    }

    std::vector<int> buckets;
    int count = 0;
    std::vector<int> entriesHashCode;
    std::vector<int> entriesNext;
    std::vector<TKey> entriesKey;
    std::vector<TValue> entriesValue;
    int freeCount = 0;
    int freeList = -1;
    // Not stored.
    int version = 0;
    mutable std::unique_ptr<KeyCollection> keys;
    mutable std::unique_ptr<ValueCollection> values;
    mutable std::atomic<std::mutex*> _syncRoot{nullptr};
};

// Debugger presentations of a map and its views: their elements as arrays.
template <class TKey, class TValue>
class IDictionaryDebugView {
public:
    explicit IDictionaryDebugView(const SerializableDictionary<TKey, TValue>* dictionary)
        : _dict(dictionary) {
        if (!dictionary) throw ArgumentNullException("dictionary");
    }
    std::vector<KeyValuePair<TKey, TValue>> Items() const {
        std::vector<KeyValuePair<TKey, TValue>> items(_dict->Count());
        _dict->CopyTo(&items, 0);
        return items;
    }

private:
    const SerializableDictionary<TKey, TValue>* _dict;
};

template <class TKey, class TValue>
class DictionaryKeyCollectionDebugView {
public:
    using Collection = typename SerializableDictionary<TKey, TValue>::KeyCollection;
    explicit DictionaryKeyCollectionDebugView(const Collection* collection)
        : _collection(collection) {
        if (!collection) throw ArgumentNullException("collection");
    }
    std::vector<TKey> Items() const {
        std::vector<TKey> items(_collection->Count());
        _collection->CopyTo(&items, 0);
        return items;
    }

private:
    const Collection* _collection;
};

template <class TKey, class TValue>
class DictionaryValueCollectionDebugView {
public:
    using Collection = typename SerializableDictionary<TKey, TValue>::ValueCollection;
    explicit DictionaryValueCollectionDebugView(const Collection* collection)
        : _collection(collection) {
        if (!collection) throw ArgumentNullException("collection");
    }
    std::vector<TValue> Items() const {
        std::vector<TValue> items(_collection->Count());
        _collection->CopyTo(&items, 0);
        return items;
    }

private:
    const Collection* _collection;
};

// Collections with a checked stored form (RestoreStored) are written field by field and
// restored through RestoreStored, which also starts them at version 0.
template <class T>
concept StoredHashCollection = requires(T& t, const engine::JsonNode& node) {
    { t.RestoreStored(node) } -> std::convertible_to<bool>;
};

}  // namespace com::brisel::rivenmarks

template <class T>
requires com::brisel::rivenmarks::StoredHashCollection<T>
struct engine::JsonTraits<T, void> {
    static void Write(engine::JsonWriter& w, const T& value) {
        w.BeginObject();
        engine::json_detail::FieldWriter writer{w};
        T::AimVisit(value, writer);
        w.EndObject();
    }
    static bool Read(const engine::JsonNode& node, T& value) { return value.RestoreStored(node); }
};
