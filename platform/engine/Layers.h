#pragma once
// Physics layers: the 32 layer slots a scene object can be on, their names, and masks of them.
//
// The names are fixed for the whole game: the engine's own ("Default", "TransparentFX",
// "Ignore Raycast", "Water", "UI") and the game's from slot 8 on. Content refers to layers by
// these names; code reads them with NameToLayer or LayerMask::GetMask.
//
//   slot  name            what is on it
//   0     Default         everything not placed elsewhere
//   1     TransparentFX   effects
//   2     Ignore Raycast  hit by nothing that uses the default ray-cast layers
//   4     Water
//   5     UI              interface objects
//   8     Ground          the court's floor and other walkable ground
//   9     Wall            the court's walls and obstacles
//   10    Ball            thrown balls
//   11    Ragdoll         the muscles of the competitors' ragdoll puppets
//   12    Character       the character controllers' capsules
//
// Which layers collide is each physics world's collision matrix (PhysicsWorld3D,
// PhysicsWorld2D); in 3D every pair collides by default except Character with Ball and
// Character with Ragdoll, so that balls strike the ragdoll's muscles rather than the capsule
// that moves the character.

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace breakroom::platform::engine {

inline constexpr int kLayerCount = 32;

namespace layers {
inline constexpr int kDefault = 0;
inline constexpr int kTransparentFX = 1;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kWater = 4;
inline constexpr int kUI = 5;
inline constexpr int kGround = 8;
inline constexpr int kWall = 9;
inline constexpr int kBall = 10;
inline constexpr int kRagdoll = 11;
inline constexpr int kCharacter = 12;
}  // namespace layers

// The slot of a layer name, or -1 when no layer has that name.
int NameToLayer(std::string_view name);
// The name of a slot, or "" for an unnamed slot or one outside 0..31.
std::string_view LayerToName(int layer);

// A set of layers, one bit per slot.
struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : value(bits) {}

    static constexpr LayerMask Everything() { return LayerMask(0xffffffffu); }
    static constexpr LayerMask Nothing() { return LayerMask(0); }
    // The layers named; unknown names are left out.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    static constexpr LayerMask Of(int layer) {
        return layer >= 0 && layer < kLayerCount ? LayerMask(1u << layer) : LayerMask();
    }

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (value >> layer & 1u) != 0;
    }
    constexpr LayerMask operator|(LayerMask o) const { return LayerMask(value | o.value); }
    constexpr LayerMask operator&(LayerMask o) const { return LayerMask(value & o.value); }
    constexpr LayerMask operator~() const { return LayerMask(~value); }
    constexpr bool operator==(const LayerMask&) const = default;
};

// What ray casts and overlaps hit when no mask is given: every layer but "Ignore Raycast".
inline constexpr LayerMask kDefaultRaycastLayers = ~LayerMask::Of(layers::kIgnoreRaycast);

// Whether a query reports trigger colliders: as the world's queriesHitTriggers says, never,
// or always.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace breakroom::platform::engine
