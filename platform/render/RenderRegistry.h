#pragma once
// RenderRegistry: what there is to draw in a world, for the window host. Renderers and lights
// add themselves while they are enabled on an active object; the host reads these lists each
// frame instead of searching the scene. Order is not meaningful (the host sorts as it draws).

#include <span>
#include <vector>

#include "platform/engine/World.h"

namespace breakroom::platform::render {

class Light;
class Renderer;

class RenderRegistry final : public engine::WorldService {
public:
    explicit RenderRegistry(engine::World& /*world*/) {}

    std::span<Renderer* const> renderers() const { return _renderers; }
    std::span<Light* const> lights() const { return _lights; }

private:
    friend class Renderer;
    friend class Light;

    // Swap-and-pop with an index kept on the item: pooled objects switch on and off often.
    template <typename T>
    static void Add(std::vector<T*>& list, T& item, int& index) {
        if (index >= 0)
            return;
        index = static_cast<int>(list.size());
        list.push_back(&item);
    }
    template <typename T>
    static void Remove(std::vector<T*>& list, int& index) {
        if (index < 0)
            return;
        auto i = static_cast<std::size_t>(index);
        list[i] = list.back();
        list[i]->_registryIndex = index;
        list.pop_back();
        index = -1;
    }

    std::vector<Renderer*> _renderers;
    std::vector<Light*> _lights;
};

}  // namespace breakroom::platform::render
