/*
 * Fades the screen out, loads a scene and fades back in, all within one coroutine started on the
 * overlay's fade component. Start clears any earlier transition, builds the overlay and hands over
 * to Run, which steps _phase through Covering, Loading and Uncovering back to Idle. Run and the
 * sceneLoaded listener meet in _loading and _loaded: Run names the scene and waits, the listener
 * sets the flag.
 */
#include "platform/vscript/SceneTransition.h"

#include <memory>

namespace breakroom::platform::vscript {

namespace {

engine::SceneObject* BuildDefaultOverlay(engine::World& world, engine::SceneObject* parent) {
    engine::SceneObject& o = world.CreateUIObject("Fade Overlay", parent);
    if (engine::RectTransform* rect = o.rectTransform()) {
        // Stretched over the whole parent rectangle (the screen).
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({0, 0});
    }
    o.AddComponent<FadeOverlay>();
    return &o;
}

}  // namespace

SceneTransition::SceneTransition(engine::World& world) : _world(world) {
    // Only the awaited scene counts, and only during Loading, so another scene that finishes
    // meanwhile does not end the wait. The lambda holds this, so the destructor must remove it by
    // its token.
    _loadedToken =
        world.scenes().sceneLoaded.Add([this](engine::Scene& scene, engine::LoadSceneMode) {
            if (_phase == Phase::Loading && scene.name() == _loading)
                _loaded = true;
        });
}

SceneTransition::~SceneTransition() {
    _world.scenes().sceneLoaded.Remove(_loadedToken);
}

const engine::ObjectTemplate& SceneTransition::OverlayTemplate() {
    if (auto* found = _world.resources.Load<engine::ObjectTemplate>(kOverlayTemplateName))
        return *found;
    auto owned = std::make_unique<engine::CodeTemplate>(&BuildDefaultOverlay);
    owned->SetName(std::string(kOverlayTemplateName));
    return _world.resources.Add(std::move(owned));
}

engine::SceneObject* SceneTransition::Start(const engine::ObjectTemplate& overlay,
                                            std::string scene, engine::LoadSceneMode mode,
                                            float duration) {
    // The old routine is stopped first because it shares _phase, _loaded and _overlay with the new
    // one and would go on writing to them.
    if (engine::SceneObject* old = _overlay.Get()) {
        for (FadeOverlay* f : old->GetComponentsInChildren<FadeOverlay>(true))
            f->StopAllRoutines();
        _world.Destroy(*old);
    }
    _overlay.Reset();
    _phase = Phase::Idle;
    _loaded = false;

    engine::SceneObject* root = _world.Instantiate(overlay);
    if (!root) {
        _world.log.Error(
            "Scene transition to '{}': the overlay '{}' could not be built; "
            "loading without a fade",
            scene, overlay.name());
        _world.scenes().LoadScene(scene, mode);
        return nullptr;
    }
    // Must come before any load: the routine runs on this overlay and would be lost if a scene
    // change removed it.
    _world.scenes().DontDestroyOnLoad(*root);
    FadeOverlay* fade = root->GetComponentInChildren<FadeOverlay>(true);
    if (!fade)
        fade = &root->AddComponent<FadeOverlay>();
    fade->opacity = 0;
    _overlay = root;
    if (!fade->gameObject().activeInHierarchy()) {
        // An inactive overlay cannot run the fade; the scene still changes.
        _world.log.Error(
            "Scene transition to '{}': the overlay's fade is inactive; loading "
            "without a fade",
            scene);
        _world.scenes().LoadScene(scene, mode);
        _world.Destroy(*root);
        _overlay.Reset();
        return root;
    }
    fade->StartRoutine(Run(this, fade, std::move(scene), mode, duration));
    return root;
}

engine::Routine SceneTransition::Run(SceneTransition* self, FadeOverlay* fade, std::string scene,
                                     engine::LoadSceneMode mode, float duration) {
    engine::World& world = self->_world;
    // With a duration of 1, half is 0.5, so 0.25 s into covering t and the opacity are 0.5. A
    // duration of zero or less makes t 1 at once and avoids the division.
    const float half = duration > 0 ? duration / 2 : 0;

    self->_phase = Phase::Covering;
    float start = world.time.unscaledTime();
    for (;;) {
        float t = half > 0 ? (world.time.unscaledTime() - start) / half : 1;
        if (t >= 1)
            break;
        fade->opacity = t;
        co_await engine::WaitFrame{};
    }
    // The loop leaves without writing its last step, so full cover is set here before the load.
    fade->opacity = 1;

    // These three are set before LoadScene, so that a load finishing inside the call is noticed
    // too.
    self->_phase = Phase::Loading;
    self->_loading = scene;
    self->_loaded = false;
    if (world.scenes().LoadScene(scene, mode))
        co_await engine::WaitUntil{[self] { return self->_loaded; }};

    self->_phase = Phase::Uncovering;
    // The clock restarts here so that loading time does not shorten the uncovering.
    start = world.time.unscaledTime();
    for (;;) {
        float t = half > 0 ? (world.time.unscaledTime() - start) / half : 1;
        if (t >= 1)
            break;
        fade->opacity = 1 - t;
        co_await engine::WaitFrame{};
    }
    fade->opacity = 0;
    self->_phase = Phase::Idle;
    if (engine::SceneObject* root = self->_overlay.Get())
        world.Destroy(*root);
    self->_overlay.Reset();
}

}  // namespace breakroom::platform::vscript
