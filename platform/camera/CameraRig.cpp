/*
 * Holds the shared lists behind the camera system: enabled cameras, target groups and running
 * impulses. UpdateCameras refreshes poses once a frame, after which FindLiveCamera picks one and
 * ImpulseDisplacement sums the shakes at a given point. Add and Remove keep the lists free of
 * duplicates.
 */
#include "platform/camera/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/CameraTargetGroup.h"
#include "platform/camera/VirtualCamera.h"

namespace breakroom::platform::camera {

using engine::Vec3;

void CameraRig::SetSoloCamera(VirtualCamera* camera) {
    _solo = engine::Ref<VirtualCamera>(camera);
}

VirtualCamera* CameraRig::soloCamera() const {
    return _solo.Get();
}

bool CameraRig::IsUsable(const VirtualCamera& camera) const {
    return camera.isActiveAndEnabled();
}

VirtualCamera* CameraRig::FindLiveCamera() const {
    if (VirtualCamera* solo = _solo.Get(); solo && IsUsable(*solo))
        return solo;
    VirtualCamera* best = nullptr;
    for (VirtualCamera* c : _cameras) {
        if (!best || c->priority > best->priority ||
            (c->priority == best->priority && c->_enableOrder > best->_enableOrder))
            best = c;
    }
    return best;
}

void CameraRig::UpdateCameras(float deltaTime, float aspect, bool orthographic) {
    std::int64_t frame = _world.time.frameCount();
    if (frame == _updatedFrame)
        return;
    // The first caller in a frame decides the delta time, aspect and projection for everyone.
    _updatedFrame = frame;

    float now = _world.time.time();
    std::erase_if(_impulses,
                  [now](const Impulse& i) { return now - i.startTime >= i.definition.duration; });

    // Groups move first, so cameras that follow or look at one see this frame's centre.
    for (CameraTargetGroup* g : _groups)
        g->UpdateTransform();
    for (VirtualCamera* c : _cameras)
        c->UpdateState(deltaTime, aspect, orthographic);
}

void CameraRig::AddImpulse(Vec3 position, Vec3 velocity, const ImpulseDefinition& definition) {
    // Such an impulse could never move a camera, since ImpulseDisplacement skips those whose age
    // has reached their duration.
    if (definition.duration <= 0)
        return;
    _impulses.push_back({position, velocity, definition, _world.time.time()});
}

Vec3 CameraRig::ImpulseDisplacement(Vec3 listener) const {
    float now = _world.time.time();
    Vec3 total{};
    for (const Impulse& i : _impulses) {
        const ImpulseDefinition& d = i.definition;
        float t = now - i.startTime;
        if (t < 0 || t >= d.duration)
            continue;
        float falloff = 1;
        // A distance of 0 or less turns falloff off: the shake is felt in full everywhere.
        if (d.dissipationDistance > 0) {
            falloff = 1 - Vec3::Distance(listener, i.position) / d.dissipationDistance;
            if (falloff <= 0)
                continue;
        }
        float fade = 1 - t / d.duration;
        float wave = std::cos(2 * engine::kPi * d.frequency * t);
        // The cosine starts at 1, so the first push is the strongest. With the default definition,
        // 0.1 s in and 50 m away, falloff is 0.5, fade squared 0.25 and wave about 0.31, giving
        // about 0.04 m per unit of velocity.
        total += i.velocity * (d.amplitudeGain * falloff * fade * fade * wave);
    }
    return total;
}

void CameraRig::Add(VirtualCamera& camera) {
    // Renewed even for a camera already listed, so it wins priority ties while keeping its place
    // in the list.
    camera._enableOrder = ++_enableCounter;
    if (std::find(_cameras.begin(), _cameras.end(), &camera) == _cameras.end())
        _cameras.push_back(&camera);
}

void CameraRig::Remove(VirtualCamera& camera) {
    std::erase(_cameras, &camera);
}

void CameraRig::Add(CameraTargetGroup& group) {
    if (std::find(_groups.begin(), _groups.end(), &group) == _groups.end())
        _groups.push_back(&group);
}

void CameraRig::Remove(CameraTargetGroup& group) {
    std::erase(_groups, &group);
}

}  // namespace breakroom::platform::camera
