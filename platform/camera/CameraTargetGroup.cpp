/*
 * Keeps a weighted list of scene objects and places the group's transform at their centre.
 * Enabling the group adds it to the rig, which then calls UpdateTransform each frame. Members that
 * are gone or have no positive weight stay listed but count for nothing.
 */
#include "platform/camera/CameraTargetGroup.h"

#include <algorithm>

#include "platform/camera/CameraRig.h"

namespace breakroom::platform::camera {

using engine::Vec3;

void CameraTargetGroup::AddMember(engine::Transform& target, float weight, float radius) {
    if (FindMember(target) >= 0)
        return;
    targets.push_back({engine::Ref<engine::SceneObject>(target.gameObject()), weight, radius});
}

bool CameraTargetGroup::RemoveMember(const engine::Transform& target) {
    int i = FindMember(target);
    if (i < 0)
        return false;
    // Later members move down one place, so indices from an earlier FindMember no longer hold.
    targets.erase(targets.begin() + i);
    return true;
}

int CameraTargetGroup::FindMember(const engine::Transform& target) const {
    for (std::size_t i = 0; i < targets.size(); ++i) {
        if (targets[i].target.Get() == &target.gameObject())
            return static_cast<int>(i);
    }
    return -1;
}

bool CameraTargetGroup::isEmpty() const {
    return std::none_of(targets.begin(), targets.end(),
                        [](const TargetGroupMember& m) { return m.target && m.weight > 0; });
}

Vec3 CameraTargetGroup::Center() const {
    Vec3 sum{};
    float total = 0;
    for (const TargetGroupMember& m : targets) {
        if (!m.target || m.weight <= 0)
            continue;
        sum += m.target->transform().position() * m.weight;
        total += m.weight;
    }
    // Weight 1 at x = 0 and weight 3 at x = 4 give 12 / 4 = 3. The test also avoids dividing by
    // zero.
    return total > 0 ? sum / total : transform().position();
}

BoundingSphere CameraTargetGroup::Sphere() const {
    BoundingSphere s{Center(), 0};
    for (const TargetGroupMember& m : targets) {
        if (!m.target || m.weight <= 0)
            continue;
        // Weight shifts the centre but not the reach: with that centre at 3 and radii of 1, the
        // reaches are 4 and 2, so the radius is 4.
        float reach = Vec3::Distance(m.target->transform().position(), s.center) + m.radius;
        s.radius = std::max(s.radius, reach);
    }
    return s;
}

void CameraTargetGroup::UpdateTransform() {
    if (!isEmpty())
        transform().SetPosition(Center());
}

void CameraTargetGroup::OnEnable() {
    world().Service<CameraRig>().Add(*this);
}

void CameraTargetGroup::OnDisable() {
    world().Service<CameraRig>().Remove(*this);
}

}  // namespace breakroom::platform::camera
