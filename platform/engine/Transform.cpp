/*
 * Derives world placement from local placement on demand and keeps each result until its stale bit
 * is set again. Local setters call Moved, which marks the whole subtree; reads then climb the
 * parent chain only as far as stale values require. World setters convert into the parent's space
 * and go through the local setters. RectTransform replaces the stored x and y with a layout
 * computed from the parent's rectangle, and the matrices pick it up through the virtual
 * localPosition.
 */
#include "platform/engine/Transform.h"

#include "platform/engine/SceneObject.h"

namespace breakroom::platform::engine {

Transform* Transform::parent() const {
    SceneObject* p = _owner->parent();
    return p ? &p->transform() : nullptr;
}

void Transform::Moved() {
    // Stopping here is sound because working out a child's value also reads, and so refreshes, one
    // of its parent's: a fully stale parent cannot have a child with a fresh value.
    if (_stale == kAllStale)
        return;  // so is everything below
    _stale = kAllStale;
    for (SceneObject* c : _owner->children())
        c->transform().Moved();
}

Vec3 Transform::position() const {
    if (_stale & kPositionStale) {
        Transform* p = parent();
        // Uses the parent's matrix, so reading a position does not need this object's own matrix.
        _worldPosition =
            p ? p->localToWorldMatrix().MultiplyPoint(localPosition()) : localPosition();
        _stale &= static_cast<unsigned char>(~kPositionStale);
    }
    return _worldPosition;
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = parent();
    SetLocalPosition(p ? p->worldToLocalMatrix().MultiplyPoint(world) : world);
}

Quat Transform::rotation() const {
    if (_stale & kRotationStale) {
        Transform* p = parent();
        // Normalized at each level so rounding errors don't build up down a deep chain.
        _worldRotation = p ? (p->rotation() * _localRotation).Normalized() : _localRotation;
        _stale &= static_cast<unsigned char>(~kRotationStale);
    }
    return _worldRotation;
}

void Transform::SetRotation(Quat world) {
    Transform* p = parent();
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(p ? p->rotation().Inverse() * world : world);
}

Vec3 Transform::lossyScale() const {
    if (_stale & kScaleStale) {
        Transform* p = parent();
        _worldScale = p ? Vec3::Scale(p->lossyScale(), _localScale) : _localScale;
        _stale &= static_cast<unsigned char>(~kScaleStale);
    }
    return _worldScale;
}

Mat4 Transform::localToWorldMatrix() const {
    if (_stale & kMatrixStale) {
        Mat4 local = Mat4::TRS(localPosition(), _localRotation, _localScale);
        Transform* p = parent();
        _worldMatrix = p ? p->localToWorldMatrix() * local : local;
        _stale &= static_cast<unsigned char>(~kMatrixStale);
    }
    return _worldMatrix;
}

Mat4 Transform::worldToLocalMatrix() const {
    if (_stale & kInverseStale) {
        _worldInverse = localToWorldMatrix().Inverse();
        _stale &= static_cast<unsigned char>(~kInverseStale);
    }
    return _worldInverse;
}

void Transform::LookAt(Vec3 worldTarget, Vec3 worldUp) {
    Vec3 dir = worldTarget - position();
    // A target within about 1e-6 units gives no usable direction, so the rotation is left alone.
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
    // SetSiblingIndex clamps this oversized index to the end of the list.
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
    // A root size of 800 by 600 gives the corner (-400, -300); an unset size gives an empty
    // rectangle at the origin.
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
    // Without a root size, a root's span is zero and its size is just _sizeDelta. ParentRect calls
    // back into rect(), so this climbs the rect parents on each call.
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
    // With an 800 wide parent starting at -400, anchors 0 to 1 and pivot 0.5, x is -400 + 400 plus
    // the anchored offset.
    Vec2 p = anchorCorner + Vec2{span.x * _pivot.x, span.y * _pivot.y} + _anchoredPosition;
    return {p.x, p.y, _localPosition.z};
}

void RectTransform::SetLocalPosition(Vec3 p) {
    if (!(parent() && parent()->AsRect())) {
        Transform::SetLocalPosition(p);
        return;
    }
    Vec3 current = localPosition();
    // The layout adds the anchored position unscaled, so shifting it by the difference lands on p:
    // from x 10 to 25, an offset of 4 becomes 19.
    Set(_anchoredPosition, _anchoredPosition + Vec2{p.x - current.x, p.y - current.y});
    if (Changes(_localPosition.z, p.z)) {
        _localPosition.z = p.z;
        Moved();
    }
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    Vec2 span = AnchorSpan(ParentRect());
    Vec2 delta = _sizeDelta;
    if (axis == 0) {
        // Inverts size = span + delta: 600 wide across an 800 span stores -200. A root with a root
        // size set keeps that size regardless.
        delta.x = size - span.x;
    } else {
        delta.y = size - span.y;
    }
    Set(_sizeDelta, delta);
}

}  // namespace breakroom::platform::engine
