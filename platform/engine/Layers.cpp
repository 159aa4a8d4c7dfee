/*
 * Maps layer names to slots and back through one table built at compile time and indexed by slot.
 * Slots without a name hold an empty string, and masks are built from names by way of the same
 * lookup.
 */
#include "platform/engine/Layers.h"

#include <array>

namespace breakroom::platform::engine {

namespace {
constexpr std::array<std::string_view, kLayerCount> kNames = [] {
    std::array<std::string_view, kLayerCount> n{};
    n[layers::kDefault] = "Default";
    n[layers::kTransparentFX] = "TransparentFX";
    n[layers::kIgnoreRaycast] = "Ignore Raycast";
    n[layers::kWater] = "Water";
    n[layers::kUI] = "UI";
    n[layers::kGround] = "Ground";
    n[layers::kWall] = "Wall";
    n[layers::kBall] = "Ball";
    n[layers::kRagdoll] = "Ragdoll";
    n[layers::kCharacter] = "Character";
    return n;
}();
}  // namespace

int NameToLayer(std::string_view name) {
    // An empty name would otherwise match the first unnamed slot, 3.
    if (name.empty())
        return -1;
    for (int i = 0; i < kLayerCount; ++i) {
        if (kNames[static_cast<std::size_t>(i)] == name)
            return i;
    }
    return -1;
}

std::string_view LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount)
        return {};
    return kNames[static_cast<std::size_t>(layer)];
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask m;
    for (std::string_view n : names)
        m = m | Of(NameToLayer(n));
    return m;
}

}  // namespace breakroom::platform::engine
