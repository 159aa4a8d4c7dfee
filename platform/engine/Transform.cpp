#include "platform/engine/Transform.h"

#include "platform/engine/SceneObject.h"

namespace breakroom::platform::engine {

Transform* Transform::parent() const {
    SceneObject* p = _owner->parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
    Transform* p = parent();
    return p ? p->localToWorldMatrix().MultiplyPoint(localPosition()) : localPosition();
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    SetLocalPosition(p ? p->worldToLocalMatrix().MultiplyPoint(world) : world);
}

Quat Transform::rotation() const {
    Transform* p = parent();
    return p ? (p->rotation() * _localRotation).Normalized() : _localRotation;
}

void Transform::SetRotation(Quat world) {
    Transform* p = parent();
    SetLocalRotation(p ? p->rotation().Inverse() * world : world);
}

Vec3 Transform::lossyScale() const {
    Transform* p = parent();
    return p ? Vec3::Scale(p->lossyScale(), _localScale) : _localScale;
}

Mat4 Transform::localToWorldMatrix() const {
    Mat4 local = Mat4::TRS(localPosition(), _localRotation, _localScale);
    Transform* p = parent();
    return p ? p->localToWorldMatrix() * local : local;
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    Vec3 dir = worldTarget - position();
    if (dir.SqrMagnitude() < 1e-12f)
        return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    _owner->SetParent(p ? &p->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
    return _owner->childCount();
}

Transform* Transform::GetChild(int index) const {
    SceneObject* c = _owner->GetChild(index);
    return c ? &c->transform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    return _owner->GetSiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    _owner->SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    _owner->SetSiblingIndex(1 << 30);
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* o = _owner->Find(path);
    return o ? &o->transform() : nullptr;
}

// ---- RectTransform ----

Rect RectTransform::ParentRect() const {
    if (Transform* p = parent()) {
        if (RectTransform* pr = p->AsRect())
            return pr->rect();
    }
    return {-_rootSize.x / 2, -_rootSize.y / 2, _rootSize.x, _rootSize.y};
}

Vec2 RectTransform::AnchorPointMin(const Rect& pr) const {
    return {pr.x + pr.width * _anchorMin.x, pr.y + pr.height * _anchorMin.y};
}

Vec2 RectTransform::AnchorSpan(const Rect& pr) const {
    return {pr.width * (_anchorMax.x - _anchorMin.x), pr.height * (_anchorMax.y - _anchorMin.y)};
}

Rect RectTransform::rect() const {
    bool isRoot = !(parent() && parent()->AsRect());
    Vec2 size = isRoot && _rootSize.x > 0 ? _rootSize : AnchorSpan(ParentRect()) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

Vec3 RectTransform::localPosition() const {
    if (!(parent() && parent()->AsRect()))
        return _localPosition;
    Rect pr = ParentRect();
    Vec2 span = AnchorSpan(pr);
    // The pivot sits at the anchor rectangle's corner plus the pivot share of the size.
    Vec2 anchorCorner = AnchorPointMin(pr);
    Vec2 p = anchorCorner + Vec2{span.x * _pivot.x, span.y * _pivot.y} + _anchoredPosition;
    return {p.x, p.y, _localPosition.z};
}

void RectTransform::SetLocalPosition(Vec3 p) {
    if (!(parent() && parent()->AsRect())) {
        _localPosition = p;
        return;
    }
    Vec3 current = localPosition();
    _anchoredPosition += Vec2{p.x - current.x, p.y - current.y};
    _localPosition.z = p.z;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vec2 span = AnchorSpan(ParentRect());
    if (axis == 0) {
        _sizeDelta.x = size - span.x;
    } else {
        _sizeDelta.y = size - span.y;
    }
}

}  // namespace breakroom::platform::engine
