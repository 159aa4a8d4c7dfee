#pragma once
// SceneTransition: the scene-transition service. Start covers the screen with a fresh
// colour-fade overlay (removing any earlier overlay and stopping its transition), loads the
// scene in the given mode once covered, waits until the scene has loaded and uncovers it
// again, then removes the overlay. It returns the overlay's scene object at once, so that the
// caller can tint it before it shows. The overlay survives the load it hides.
//
// The fade runs on unscaled time, so a transition also completes while the game is paused
// (time scale 0). Half of the duration covers, half uncovers, each a linear ramp of opacity.
// A scene that cannot load is logged by the scene manager; the overlay then uncovers at once.
//
// The overlay comes from an object template; the layer's own is the resource
// kOverlayTemplateName (content may provide its own under that name; the service registers a
// plain full-screen FadeOverlay when there is none). An overlay without a FadeOverlay gets one.

#include <string>
#include <string_view>

#include "platform/engine/World.h"
#include "platform/vscript/FadeOverlay.h"

namespace breakroom::platform::vscript {

class SceneTransition : public engine::WorldService {
public:
    static constexpr std::string_view kOverlayTemplateName = "vscript/Fade Overlay";

    enum class Phase : std::uint8_t { Idle, Covering, Loading, Uncovering };

    explicit SceneTransition(engine::World& world);
    ~SceneTransition() override;
    static SceneTransition& Of(engine::World& world) { return world.Service<SceneTransition>(); }

    // The overlay template named kOverlayTemplateName, registered first when absent.
    const engine::ObjectTemplate& OverlayTemplate();

    // Starts a transition to `scene` with an overlay built from `overlay`; `duration` is the
    // whole transition in seconds of unscaled time (usually 1). Returns the overlay's root,
    // or nullptr (logged) when the template fails to build; the scene is then loaded without
    // a fade.
    engine::SceneObject* Start(const engine::ObjectTemplate& overlay, std::string scene,
                               engine::LoadSceneMode mode, float duration);
    // The same with the layer's own overlay.
    engine::SceneObject* Start(std::string scene, engine::LoadSceneMode mode, float duration) {
        return Start(OverlayTemplate(), std::move(scene), mode, duration);
    }

    // The overlay of the transition in progress, nullptr when none.
    engine::SceneObject* overlay() const { return _overlay.Get(); }
    Phase phase() const { return _overlay ? _phase : Phase::Idle; }
    bool IsRunning() const { return phase() != Phase::Idle; }

private:
    static engine::Routine Run(SceneTransition* self, FadeOverlay* fade, std::string scene,
                               engine::LoadSceneMode mode, float duration);

    engine::World& _world;
    engine::Ref<engine::SceneObject> _overlay;
    std::string _loading;  // the scene the current transition waits for
    bool _loaded = false;
    Phase _phase = Phase::Idle;
    engine::ListenerToken _loadedToken = 0;
};

}  // namespace breakroom::platform::vscript
