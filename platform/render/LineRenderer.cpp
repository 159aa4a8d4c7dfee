/*
 * Stores a line's points and checks each access by index. A refused call logs the object's path
 * and changes nothing.
 */
#include "platform/render/LineRenderer.h"

namespace breakroom::platform::render {

// Shrinking drops points from the end; the points that stay keep their values.
void LineRenderer::SetPositionCount(int count) {
    if (count < 0) {
        world().log.Error("LineRenderer on '{}': position count {} is negative; left at {}",
                          gameObject().Path(), count, positionCount());
        return;
    }
    _positions.resize(static_cast<std::size_t>(count));
}

void LineRenderer::SetPosition(int index, engine::Vec3 position) {
    if (index < 0 || index >= positionCount()) {
        // With no points the logged range reads 0..-1, so any index is refused.
        world().log.Error("LineRenderer on '{}': position {} is outside 0..{}; not set",
                          gameObject().Path(), index, positionCount() - 1);
        return;
    }
    _positions[static_cast<std::size_t>(index)] = position;
}

engine::Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        world().log.Error("LineRenderer on '{}': position {} is outside 0..{}", gameObject().Path(),
                          index, positionCount() - 1);
        return {};
    }
    return _positions[static_cast<std::size_t>(index)];
}

// Spans handed out earlier by GetPositions may dangle after this, as the vector can reallocate.
void LineRenderer::SetPositions(std::span<const engine::Vec3> positions) {
    _positions.assign(positions.begin(), positions.end());
}

}  // namespace breakroom::platform::render
