// Replaces the global operator new and delete of app_tests with counting ones over malloc.
#include "CountingAllocator.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace testing_memory {
namespace {

// Keeps a running total of the heap bytes held through new and delete, and the highest total since
// the last ResetPeak. Each operator new passes its block through Counted and each operator delete
// through Release, which both measure with malloc_usable_size, so the totals balance but can
// exceed the bytes asked for. Both counters are constant-initialised, so allocations made before
// main are counted too.
std::atomic<size_t> current{0};
std::atomic<size_t> peak{0};

void* Counted(void* p) {
    if (!p) throw std::bad_alloc();
    size_t now = current.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    size_t seen = peak.load();
    // A failed exchange reloads seen, so the loop ends once this total is stored or another thread
    // has stored one at least as high. With current 100, peak 120 and a 40-byte block, now is 140
    // and becomes the peak.
    while (now > seen && !peak.compare_exchange_weak(seen, now)) {
    }
    return p;
}

void Release(void* p) {
    if (!p) return;
    // The size has to be read before free, while the block is still valid.
    current.fetch_sub(malloc_usable_size(p));
    std::free(p);
}

void* Aligned(size_t n, std::align_val_t a) {
    // posix_memalign rejects alignments below the size of a pointer, so 4 becomes 8 on a 64-bit
    // machine. Its blocks may go to free, which lets Release serve them as well.
    size_t align = size_t(a) < sizeof(void*) ? sizeof(void*) : size_t(a);
    void* p = nullptr;
    if (posix_memalign(&p, align, n ? n : 1) != 0) p = nullptr;
    return p;
}

}  // namespace

size_t Current() {
    return current.load();
}
size_t Peak() {
    return peak.load();
}
void ResetPeak() {
    // Starts from the bytes still held, not zero, so a later Peak is never below what was already
    // live.
    peak.store(current.load());
}

}  // namespace testing_memory

using testing_memory::Aligned;
using testing_memory::Counted;
using testing_memory::Release;

void* operator new(size_t n) {
    // malloc(0) may return null, which Counted would take for exhausted memory, so zero bytes
    // become one.
    return Counted(std::malloc(n ? n : 1));
}
void* operator new[](size_t n) {
    return Counted(std::malloc(n ? n : 1));
}
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    // Counted reports failure by throwing; here that becomes the null this form promises.
    try {
        return Counted(std::malloc(n ? n : 1));
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t n, const std::nothrow_t&) noexcept {
    try {
        return Counted(std::malloc(n ? n : 1));
    } catch (...) {
        return nullptr;
    }
}
void* operator new(size_t n, std::align_val_t a) {
    return Counted(Aligned(n, a));
}
void* operator new[](size_t n, std::align_val_t a) {
    return Counted(Aligned(n, a));
}
void operator delete(void* p) noexcept {
    Release(p);
}
void operator delete[](void* p) noexcept {
    Release(p);
}
void operator delete(void* p, size_t) noexcept {
    Release(p);
}
void operator delete[](void* p, size_t) noexcept {
    Release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete[](void* p, size_t, std::align_val_t) noexcept {
    Release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    Release(p);
}
