// SerializableLookup: a multi-map stored as flat arrays, like SerializableDictionary but
// without removal: every Add keeps a new entry, and a key gives its elements oldest first.
//
// Entries fill slots 0 .. count-1 in the order they were added; each lies on the chain of its
// bucket, newest first. As with the map, a restored lookup is used as stored (no rehashing),
// so key hashes must be stable across runs. A concrete lookup type derives from this one.
#pragma once

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "engine/io/JsonSerializer.h"
#include "framework/collections/CollectionErrors.h"
#include "framework/collections/Enumeration.h"
#include "framework/collections/EqualityComparer.h"
#include "framework/collections/HashHelpers.h"
#include "framework/collections/SerializableDictionary.h"

namespace com::brisel::rivenmarks {

template <class TKey, class TElement>
class SerializableLookup {
public:
    class LookupCollection;
    class Grouping;
    class GroupingEnumerator;

    virtual ~SerializableLookup() = default;
    // A copy holds the same entries in the same slots and starts at version 0.
    SerializableLookup(const SerializableLookup& other) { CopyStorage(other); }
    SerializableLookup& operator=(const SerializableLookup& other) {
        if (this != &other) {
            CopyStorage(other);
            version++;
        }
        return *this;
    }

    // Every element under every key.
    int Count() const { return count; }
    int Capacity() const { return int(buckets.size()); }

    // A new view of the key's elements, oldest first; empty for an absent key.
    LookupCollection Item(const TKey& key) const { return LookupCollection(this, key); }
    // Always a new entry, also for a key (and element) already present.
    void Add(const TKey& key, TElement element) { Insert(key, std::move(element)); }
    bool Contains(const TKey& key) const { return FindEntry(key) >= 0; }
    // The element most recently added under the key; on a miss the element type's default.
    bool TryGetValue(const TKey& key, TElement& element) const {
        int i = FindEntry(key);
        if (i >= 0) {
            element = entriesValue[i];
            return true;
        }
        element = TElement{};
        return false;
    }

    // Nothing changes, not even the version, on an empty lookup.
    void Clear() {
        if (count <= 0) return;
        std::fill(buckets.begin(), buckets.end(), -1);
        for (int i = 0; i < count; ++i) {
            entriesHashCode[i] = 0;
            entriesNext[i] = 0;
            entriesKey[i] = TKey{};
            entriesValue[i] = TElement{};
        }
        count = 0;
        version++;
    }

    // Repacks into exactly Count() slots, grouped by key: keys in the order of their first
    // entry, each key's elements in insertion order. The version stays.
    void TrimExcess() {
        // Hashed with this lookup's own Comparer, so an overridden key equality still holds.
        SerializableLookup packed(count, true);
        for (GroupingEnumerator groups = GetEnumerator(); groups.MoveNext();) {
            const TKey& key = groups.Current().Key();
            for (int slot : FindSlotsOldestFirst(key))
                packed.InsertWith(Comparer(), key, entriesValue[slot]);
        }
        buckets = std::move(packed.buckets);
        count = packed.count;
        entriesHashCode = std::move(packed.entriesHashCode);
        entriesNext = std::move(packed.entriesNext);
        entriesKey = std::move(packed.entriesKey);
        entriesValue = std::move(packed.entriesValue);
    }

    // One grouping per distinct key, in the order of each key's first entry.
    GroupingEnumerator GetEnumerator() const { return GroupingEnumerator(this); }
    EnumeratorIterator<GroupingEnumerator> begin() const {
        return EnumeratorIterator<GroupingEnumerator>(GetEnumerator());
    }
    EnumerationEnd end() const { return {}; }

    virtual const IEqualityComparer<TKey>& Comparer() const {
        return EqualityComparer<TKey>::Default();
    }

    AIM_FIELDS(SerializableLookup, buckets, count, entriesHashCode, entriesNext, entriesKey,
               entriesValue)

    // As SerializableDictionary::RestoreStored: stored data that would break the lookup is
    // refused (false, unchanged); a restored lookup starts at version 0.
    bool RestoreStored(const engine::JsonNode& node) {
        if (!node.IsObject()) return false;
        SerializableLookup read(*this);
        engine::json_detail::FieldReader reader{node};
        AimVisit(read, reader);
        if (!read.StorageIsConsistent()) return false;
        CopyStorage(read);
        version = 0;
        return true;
    }

    // The elements of one key as they were when the view was made. Once the lookup changes,
    // stepping through the view and CopyTo fail with "InvalidOperation_EnumFailedVersion".
    class LookupCollection {
    public:
        class Enumerator {
        public:
            bool MoveNext() {
                if (position + 1 >= int(view.indexes.size())) {
                    position = int(view.indexes.size());
                    return false;
                }
                view.CheckVersion();
                ++position;
                current = view.lookup->entriesValue[view.indexes[position]];
                return true;
            }
            const TElement& Current() const { return current; }
            // A view's enumeration cannot be restarted.
            void Reset() { throw NotSupportedException(); }
            void Dispose() {}

        private:
            friend class LookupCollection;
            explicit Enumerator(LookupCollection view) : view(std::move(view)) {}
            LookupCollection view;
            int position = -1;
            TElement current{};
        };

        int Count() const { return int(indexes.size()); }
        bool IsReadOnly() const { return true; }
        void Add(const TElement&) { throw NotSupportedException(); }
        bool Remove(const TElement&) { throw NotSupportedException(); }
        void Clear() { throw NotSupportedException(); }
        bool Contains(const TElement& element) const {
            for (Enumerator e = GetEnumerator(); e.MoveNext();)
                if (e.Current() == element) return true;
            return false;
        }
        // Writes the view's elements from array[arrayIndex] on. Checked before anything is
        // written: a missing array, an index outside 0..length, or too little room throw.
        void CopyTo(std::vector<TElement>* array, int arrayIndex) const {
            CheckVersion();
            if (!array) throw ArgumentNullException("array");
            if (arrayIndex < 0 || arrayIndex > int(array->size()))
                throw ArgumentOutOfRangeException("arrayIndex", arrayIndex,
                                                  SR::ArgumentOutOfRange_Index);
            if (int(array->size()) - arrayIndex < Count())
                throw ArgumentException(SR::Arg_ArrayPlusOffTooSmall);
            for (int slot : indexes) (*array)[arrayIndex++] = lookup->entriesValue[slot];
        }

        Enumerator GetEnumerator() const { return Enumerator(*this); }
        EnumeratorIterator<Enumerator> begin() const {
            return EnumeratorIterator<Enumerator>(GetEnumerator());
        }
        EnumerationEnd end() const { return {}; }

    private:
        friend class SerializableLookup;
        LookupCollection(const SerializableLookup* lookup, const TKey& key)
            : lookup(lookup),
              version(lookup->version),
              indexes(lookup->FindSlotsOldestFirst(key)) {}
        void CheckVersion() const {
            if (version != lookup->version)
                throw InvalidOperationException(SR::InvalidOperation_EnumFailedVersion);
        }

        const SerializableLookup* lookup;
        int version;
        std::vector<int> indexes;  // slots of the key's entries, oldest first
    };

    // One key's group; enumerating it makes a new view, so it shows the current entries.
    class Grouping {
    public:
        const TKey& Key() const { return key; }
        typename LookupCollection::Enumerator GetEnumerator() const {
            return lookup->Item(key).GetEnumerator();
        }
        EnumeratorIterator<typename LookupCollection::Enumerator> begin() const {
            return EnumeratorIterator<typename LookupCollection::Enumerator>(GetEnumerator());
        }
        EnumerationEnd end() const { return {}; }

    private:
        friend class SerializableLookup;
        Grouping(const SerializableLookup* lookup, TKey key)
            : lookup(lookup), key(std::move(key)) {}
        const SerializableLookup* lookup;
        TKey key;
    };

    // Makes the groupings one by one, walking the slots in order.
    class GroupingEnumerator {
    public:
        bool MoveNext() {
            while (next < lookup->count) {
                int i = next++;
                if (lookup->IsFirstEntryOfKey(i)) {
                    current.emplace(Grouping(lookup, lookup->entriesKey[i]));
                    return true;
                }
            }
            current.reset();
            return false;
        }
        // Only valid after MoveNext returned true.
        const Grouping& Current() const { return *current; }
        // The groupings' enumeration cannot be restarted.
        void Reset() { throw NotSupportedException(); }
        void Dispose() {}

    private:
        friend class SerializableLookup;
        explicit GroupingEnumerator(const SerializableLookup* lookup) : lookup(lookup) {}
        const SerializableLookup* lookup;
        int next = 0;
        std::optional<Grouping> current;
    };

protected:
    SerializableLookup() { Initialize(0); }
    explicit SerializableLookup(int initialCapacity) { Initialize(initialCapacity); }

private:
    SerializableLookup(int staticCapacity, bool forceSize) {
        Initialize(staticCapacity, forceSize);
    }

    void Initialize(int capacity) { Initialize(capacity, false); }
    void Initialize(int capacity, bool forceSize) {
        int size = forceSize ? capacity : HashHelpers::GetPrime(capacity);
        buckets.assign(size, -1);
        entriesHashCode.assign(size, 0);
        entriesNext.assign(size, -1);
        entriesKey.assign(size, TKey{});
        entriesValue.assign(size, TElement{});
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

    // The key's slots, newest first.
    std::vector<int> FindEntries(const TKey& key) const {
        if (IsNull(key)) throw ArgumentNullException("key");
        std::vector<int> slots;
        if (buckets.empty()) return slots;
        int h = HashOf(key);
        for (int i = buckets[h % Capacity()]; i >= 0; i = entriesNext[i])
            if (entriesHashCode[i] == h && Comparer().Equals(entriesKey[i], key))
                slots.push_back(i);
        return slots;
    }
    std::vector<int> FindSlotsOldestFirst(const TKey& key) const {
        std::vector<int> slots = FindEntries(key);
        std::reverse(slots.begin(), slots.end());
        return slots;
    }

    // No earlier slot holds an equal key.
    bool IsFirstEntryOfKey(int slot) const {
        int h = entriesHashCode[slot];
        for (int i = buckets[h % Capacity()]; i >= 0; i = entriesNext[i])
            if (i < slot && entriesHashCode[i] == h &&
                Comparer().Equals(entriesKey[i], entriesKey[slot]))
                return false;
        return true;
    }

    void Insert(const TKey& key, TElement element) {
        InsertWith(Comparer(), key, std::move(element));
    }
    void InsertWith(const IEqualityComparer<TKey>& comparer, const TKey& key, TElement element) {
        if (IsNull(key)) throw ArgumentNullException("key");
        if (buckets.empty()) Initialize(0);
        int h = comparer.GetHashCode(key) & 0x7FFFFFFF;
        if (count == Capacity()) Resize();
        int bucket = h % Capacity();
        int slot = count++;
        entriesHashCode[slot] = h;
        entriesKey[slot] = key;
        entriesValue[slot] = std::move(element);
        entriesNext[slot] = buckets[bucket];
        buckets[bucket] = slot;
        version++;
    }

    void Resize() {
        int newSize = HashHelpers::ExpandPrime(count);
        std::vector<int> newBuckets(newSize, -1);
        entriesHashCode.resize(newSize, 0);
        entriesNext.resize(newSize, -1);
        entriesKey.resize(newSize, TKey{});
        entriesValue.resize(newSize, TElement{});
        for (int i = 0; i < count; ++i) {
            int bucket = entriesHashCode[i] % newSize;
            entriesNext[i] = newBuckets[bucket];
            newBuckets[bucket] = i;
        }
        buckets = std::move(newBuckets);
    }

    bool StorageIsConsistent() const {
        const size_t cap = buckets.size();
        if (entriesHashCode.size() != cap || entriesNext.size() != cap ||
            entriesKey.size() != cap || entriesValue.size() != cap)
            return false;
        if (count < 0 || size_t(count) > cap) return false;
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
        return reached == count;
    }

    void CopyStorage(const SerializableLookup& o) {
        buckets = o.buckets;
        count = o.count;
        entriesHashCode = o.entriesHashCode;
        entriesNext = o.entriesNext;
        entriesKey = o.entriesKey;
        entriesValue = o.entriesValue;
    }

    std::vector<int> buckets;
    int count = 0;
    std::vector<int> entriesHashCode;
    std::vector<int> entriesNext;
    std::vector<TKey> entriesKey;
    std::vector<TElement> entriesValue;
    // Not stored.
    int version = 0;
};

}  // namespace com::brisel::rivenmarks
