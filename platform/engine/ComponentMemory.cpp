// Memory of components: free lists per size (in steps of 16 bytes), carved from 64 KiB
// blocks that start on a cache line (so components of 64 bytes fill one line each). A run of
// components of one kind made one after another lands at one stride in one block, so the
// frame step, which walks them in the order they were enabled, reads memory in order instead
// of jumping between objects, transforms and names. Blocks are kept for the process's life
// and their slots reused. Under AddressSanitizer components come from the ordinary heap, so
// that a use after free is still caught.

#include <mutex>
#include <new>
#include <vector>

#include "platform/engine/Component.h"

#if defined(__SANITIZE_ADDRESS__)
#define BREAKROOM_COMPONENT_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BREAKROOM_COMPONENT_HEAP 1
#endif
#endif

namespace breakroom::platform::engine {

namespace {

#ifndef BREAKROOM_COMPONENT_HEAP

constexpr std::size_t kStep = 16;
constexpr std::size_t kLargest = 2048;  // larger components come from the heap
constexpr std::size_t kClasses = kLargest / kStep;
constexpr std::size_t kBlockBytes = 64 * 1024;
constexpr std::align_val_t kBlockAlign{64};

struct FreeSlot {
    FreeSlot* next;
};

struct SizeClass {
    FreeSlot* free = nullptr;
    unsigned char* bump = nullptr;  // the unused end of the newest block
    unsigned char* end = nullptr;
};

// Worlds may run on several threads (one each); the lock is uncontended in a game.
struct Pools {
    std::mutex mutex;
    SizeClass classes[kClasses];
    std::vector<void*> blocks;
};

Pools& ThePools() {
    // Never destroyed: components of worlds still alive at exit free into it.
    static Pools* pools = new Pools;
    return *pools;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kStep - 1) / kStep - 1;
}

void* Take(std::size_t size) {
    const std::size_t slot = (size + kStep - 1) / kStep * kStep;
    Pools& pools = ThePools();
    std::lock_guard lock(pools.mutex);
    SizeClass& c = pools.classes[ClassOf(size)];
    if (FreeSlot* f = c.free) {
        c.free = f->next;
        return f;
    }
    if (static_cast<std::size_t>(c.end - c.bump) < slot) {
        auto* block = static_cast<unsigned char*>(::operator new(kBlockBytes, kBlockAlign));
        pools.blocks.push_back(block);
        c.bump = block;
        c.end = block + kBlockBytes / slot * slot;
    }
    void* p = c.bump;
    c.bump += slot;
    return p;
}

void Give(void* p, std::size_t size) {
    Pools& pools = ThePools();
    std::lock_guard lock(pools.mutex);
    SizeClass& c = pools.classes[ClassOf(size)];
    auto* f = static_cast<FreeSlot*>(p);
    f->next = c.free;
    c.free = f;
}

#endif

}  // namespace

void* Component::operator new(std::size_t size) {
#ifndef BREAKROOM_COMPONENT_HEAP
    if (size > 0 && size <= kLargest)
        return Take(size);
#endif
    return ::operator new(size);
}

void* Component::operator new(std::size_t size, std::align_val_t align) {
    return ::operator new(size, align);
}

void Component::operator delete(void* p, std::size_t size) noexcept {
    if (!p)
        return;
#ifndef BREAKROOM_COMPONENT_HEAP
    if (size > 0 && size <= kLargest) {
        Give(p, size);
        return;
    }
#endif
    ::operator delete(p, size);
}

void Component::operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
    ::operator delete(p, size, align);
}

}  // namespace breakroom::platform::engine
