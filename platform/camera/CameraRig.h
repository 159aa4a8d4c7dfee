#pragma once
// CameraRig: the world's camera rig, the state the virtual cameras share. It keeps the enabled
// virtual cameras and target groups, the solo camera, and the camera impulses still shaking.
// Made on first use with world.Service<CameraRig>(); the brain on the real camera drives it
// once a frame.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/camera/CameraImpulseSource.h"
#include "platform/engine/Math.h"
#include "platform/engine/World.h"

namespace breakroom::platform::camera {

class CameraTargetGroup;
class VirtualCamera;

class CameraRig final : public engine::WorldService {
public:
    // Room for a handful of overlapping shakes up front: impulses start on hits in the middle
    // of play, where growing the list would allocate.
    explicit CameraRig(engine::World& world) : _world(world) { _impulses.reserve(kImpulseRoom); }

    // The solo camera is live whatever the priorities, while it is enabled on an active object.
    // nullptr clears it.
    void SetSoloCamera(VirtualCamera* camera);
    VirtualCamera* soloCamera() const;

    // The enabled virtual cameras on active objects, in the order they were enabled.
    std::span<VirtualCamera* const> virtualCameras() const { return _cameras; }
    // The camera to show: the solo camera when it is usable, else the highest priority, on a
    // tie the one enabled last. nullptr when no virtual camera is enabled.
    VirtualCamera* FindLiveCamera() const;

    // Places every target group, then has every virtual camera work out its pose, for a real
    // camera of the given aspect and projection. Runs once a frame: later calls in the same
    // frame do nothing, so several brains see the same poses.
    void UpdateCameras(float deltaTime, float aspect, bool orthographic);

    // Starts a shake (see CameraImpulseSource).
    void AddImpulse(engine::Vec3 position, engine::Vec3 velocity,
                    const ImpulseDefinition& definition);
    // How far the running impulses push a camera standing at `listener`, now.
    engine::Vec3 ImpulseDisplacement(engine::Vec3 listener) const;
    std::size_t activeImpulseCount() const { return _impulses.size(); }

private:
    friend class VirtualCamera;
    friend class CameraTargetGroup;

    static constexpr std::size_t kImpulseRoom = 16;

    struct Impulse {
        engine::Vec3 position;
        engine::Vec3 velocity;
        ImpulseDefinition definition;
        float startTime = 0;
    };

    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraTargetGroup& group);
    void Remove(CameraTargetGroup& group);
    bool IsUsable(const VirtualCamera& camera) const;

    engine::World& _world;
    std::vector<VirtualCamera*> _cameras;
    std::vector<CameraTargetGroup*> _groups;
    engine::Ref<VirtualCamera> _solo;
    std::uint64_t _enableCounter = 0;
    std::int64_t _updatedFrame = -1;
    std::vector<Impulse> _impulses;
};

}  // namespace breakroom::platform::camera
