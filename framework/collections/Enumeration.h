// Range-for support over the collections' enumerators (MoveNext / Current).
#pragma once

#include <optional>
#include <utility>

namespace com::brisel::rivenmarks {

struct EnumerationEnd {};

// Walks an enumerator: each ++ is one MoveNext, so a change of the collection during the loop
// fails exactly as the enumerator's own step does.
template <class TEnumerator>
class EnumeratorIterator {
public:
    explicit EnumeratorIterator(TEnumerator enumerator) : e(std::move(enumerator)) {
        done = !e.MoveNext();
    }
    decltype(auto) operator*() const { return e.Current(); }
    EnumeratorIterator& operator++() {
        done = !e.MoveNext();
        return *this;
    }
    bool operator==(EnumerationEnd) const { return done; }

private:
    TEnumerator e;
    bool done;
};

}  // namespace com::brisel::rivenmarks
