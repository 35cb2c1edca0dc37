// A dynamically typed array: the target of the collections' untyped copy operations.
#pragma once

#include <any>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace com::brisel::rivenmarks {

// Elements are held as std::any. The array has one element type: an array of general objects
// (std::any) accepts any value; an array of references to T can also be handled as general
// objects but refuses values that are not T; a plain array of T cannot be handled as general
// objects at all. Rank and lower bound exist so that callers can hand over the shapes the
// copies refuse.
class UntypedArray {
public:
    template <class T>
    static UntypedArray Of(int length) {
        return UntypedArray(typeid(T), false, 1, 0, std::vector<std::any>(length, std::any(T{})));
    }
    template <class T>
    static UntypedArray OfReferences(int length) {
        return UntypedArray(typeid(T), true, 1, 0, std::vector<std::any>(length));
    }
    static UntypedArray OfObjects(int length) {
        return UntypedArray(typeid(std::any), true, 1, 0, std::vector<std::any>(length));
    }
    // An array of general objects with `rank` dimensions, `length` elements in all.
    static UntypedArray MultiDimensional(int rank, int length) {
        return UntypedArray(typeid(std::any), true, rank, 0, std::vector<std::any>(length));
    }
    static UntypedArray WithLowerBound(int lowerBound, int length) {
        return UntypedArray(typeid(std::any), true, 1, lowerBound, std::vector<std::any>(length));
    }

    int Rank() const { return rank; }
    int GetLowerBound(int /*dimension*/) const { return lowerBound; }
    int Length() const { return int(elements.size()); }
    std::type_index ElementType() const { return elementType; }
    template <class T>
    bool HasElementType() const {
        return elementType == std::type_index(typeid(T));
    }
    // The array can be handled as an array of general objects.
    bool IsObjectArray() const { return objectArray; }

    // Stores a value at a zero-based position; false when the array refuses its type.
    bool TrySetValue(int index, std::any value) {
        if (elementType != std::type_index(typeid(std::any)) &&
            (!value.has_value() || std::type_index(value.type()) != elementType))
            return false;
        elements.at(index) = std::move(value);
        return true;
    }
    const std::any& GetValue(int index) const { return elements.at(index); }
    template <class T>
    const T& Get(int index) const {
        return std::any_cast<const T&>(elements.at(index));
    }

private:
    UntypedArray(const std::type_info& type, bool objectArray, int rank, int lowerBound,
                 std::vector<std::any> elements)
        : elementType(type),
          objectArray(objectArray),
          rank(rank),
          lowerBound(lowerBound),
          elements(std::move(elements)) {}

    std::type_index elementType;
    bool objectArray;
    int rank;
    int lowerBound;
    std::vector<std::any> elements;
};

}  // namespace com::brisel::rivenmarks
