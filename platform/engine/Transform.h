#pragma once
// Placement of a scene object: local position, rotation and scale relative to its parent,
// and the world placement derived from the parent chain. The hierarchy itself (parent,
// ordered children) belongs to SceneObject; Transform reads it from its owner.
// RectTransform is the placement of interface objects: a rectangle laid out inside the
// parent's rectangle by anchors, pivot, size and anchored position.

#include <cstring>
#include <string_view>

#include "platform/engine/Math.h"

namespace breakroom::platform::engine {

class SceneObject;
class RectTransform;

class Transform {
public:
    explicit Transform(SceneObject& owner) : _owner(&owner) {}
    virtual ~Transform() = default;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& gameObject() const { return *_owner; }
    Transform* parent() const;
    virtual RectTransform* AsRect() { return nullptr; }

    virtual Vec3 localPosition() const { return _localPosition; }
    virtual void SetLocalPosition(Vec3 p) {
        if (Changes(_localPosition, p)) {
            _localPosition = p;
            Moved();
        }
    }
    Quat localRotation() const { return _localRotation; }
    void SetLocalRotation(Quat q) {
        q = q.Normalized();
        if (Changes(_localRotation, q)) {
            _localRotation = q;
            Moved();
        }
    }
    Vec3 localScale() const { return _localScale; }
    void SetLocalScale(Vec3 s) {
        if (Changes(_localScale, s)) {
            _localScale = s;
            Moved();
        }
    }
    Vec3 localEulerAngles() const { return _localRotation.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quat::Euler(deg)); }

    // The world placement is worked out from the parent chain when first read after a change
    // and kept until the object or one of its ancestors moves (see Moved).
    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 deg) { SetRotation(Quat::Euler(deg)); }
    // Scale in world space, ignoring any skew from rotated parents.
    Vec3 lossyScale() const;
    void SetPositionAndRotation(Vec3 p, Quat q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }

    Mat4 localToWorldMatrix() const;
    // Kept like the world placement: a child's SetPosition reads its parent's, so the
    // children of an object that stays put share one inverse.
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const {
        return worldToLocalMatrix().MultiplyPoint(world);
    }
    Vec3 TransformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 InverseTransformDirection(Vec3 world) const { return rotation().Inverse() * world; }

    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
    // Rotates by Euler degrees about the object's own axes.
    void Rotate(Vec3 eulerDeg) { SetLocalRotation(_localRotation * Quat::Euler(eulerDeg)); }
    void LookAt(Vec3 worldTarget, Vec3 worldUp = Vec3::Up());

    // Hierarchy conveniences that forward to the owner.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child by path of names, "Arm/Hand". Inactive children are found too.
    Transform* Find(std::string_view path) const;

    // Forgets the kept world placement of this object and of everything below it; every
    // change of a local placement, a layout field or the parent calls it.
    void Moved();

protected:
    // Whether storing `next` over `now` changes anything, bit for bit (so -0 and 0 differ, and
    // the kept values are always those the stored fields give).
    template <typename T>
    static bool Changes(const T& now, const T& next) {
        return std::memcmp(&now, &next, sizeof(T)) != 0;
    }

    SceneObject* _owner;
    Vec3 _localPosition{};
    Quat _localRotation{};
    Vec3 _localScale = Vec3::One();

private:
    // World values kept between changes, each worked out on its first read; a bit set in
    // _stale means that value must be worked out again. When every bit of an object is set,
    // every bit of its descendants is set too, so Moved stops there.
    enum : unsigned char {
        kMatrixStale = 1,
        kPositionStale = 2,
        kRotationStale = 4,
        kScaleStale = 8,
        kInverseStale = 16,
        kAllStale = 31
    };
    mutable unsigned char _stale = kAllStale;
    mutable Quat _worldRotation{};
    mutable Vec3 _worldPosition{};
    mutable Vec3 _worldScale = Vec3::One();
    mutable Mat4 _worldMatrix{};
    mutable Mat4 _worldInverse{};
};

class RectTransform final : public Transform {
public:
    using Transform::Transform;
    RectTransform* AsRect() override { return this; }

    // Offset of the pivot from the point the anchors give, in the parent's units.
    Vec2 anchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vec2 p) { Set(_anchoredPosition, p); }
    // Size relative to the distance between the anchors (the full size when the anchors meet).
    Vec2 sizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vec2 s) { Set(_sizeDelta, s); }
    Vec2 pivot() const { return _pivot; }
    void SetPivot(Vec2 p) { Set(_pivot, p); }
    Vec2 anchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vec2 a) { Set(_anchorMin, a); }
    Vec2 anchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vec2 a) { Set(_anchorMax, a); }
    float anchoredZ() const { return _localPosition.z; }

    // Sets the size along an axis (0 = horizontal, 1 = vertical) whatever the anchors are.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in the object's own space: its lower-left corner is -pivot * size.
    Rect rect() const;
    // The rectangle of the parent RectTransform, or the root rectangle when there is none.
    Rect ParentRect() const;
    // Position of the pivot in the parent's space, from the layout.
    Vec3 localPosition() const override;
    void SetLocalPosition(Vec3 p) override;

    // The size of the root rectangle for a RectTransform without a rect parent (the canvas
    // sets it to its reference resolution). A root's rectangle is centred on its position.
    void SetRootSize(Vec2 size) { Set(_rootSize, size); }
    Vec2 rootSize() const { return _rootSize; }

private:
    // A layout field moves this object and, through its rectangle, the children laid out in it.
    void Set(Vec2& field, Vec2 value) {
        if (Changes(field, value)) {
            field = value;
            Moved();
        }
    }
    Vec2 AnchorPointMin(const Rect& parentRect) const;
    Vec2 AnchorSpan(const Rect& parentRect) const;

    Vec2 _anchoredPosition{};
    Vec2 _sizeDelta{100, 100};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _rootSize{0, 0};
};

}  // namespace breakroom::platform::engine
