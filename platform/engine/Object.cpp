/*
 * Allocates each object's LifeBlock with a process-wide id, and on destruction marks it dead
 * before dropping the object's hold.
 */
#include "platform/engine/Object.h"

#include <atomic>

namespace breakroom::platform::engine {

namespace {
std::atomic<std::uint64_t> g_nextInstanceId{1};
}

Object::Object() : _life(new detail::LifeBlock{.id = g_nextInstanceId.fetch_add(1)}) {}

Object::~Object() {
    _life->alive = false;
    detail::Release(_life);
}

}  // namespace breakroom::platform::engine
