/*
 * Builds and swaps a character's model and turns clips into bone rotations. InstallModel fills the
 * bone slots, with their rest placement, that GetBone, Place and Evaluate read, so a model must be
 * built before they have any effect. SetState, CrossFadeGesture and StopGesture record what should
 * play; the next Evaluate, normally from LateUpdate, moves the clocks and weights on and then
 * writes the bones. Each posing starts again from the captured rest placement, so clocks and
 * weights carry over between frames but bone rotations do not.
 */
#include "platform/character/CharacterAnimator.h"

#include <algorithm>

#include "platform/character/PoseModifier.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"

namespace breakroom::platform::character {

using engine::SceneObject;
using engine::Transform;

namespace {
// Shifting brings the bone's bit to the bottom: mask 8 moves bone 3, since 8 >> 3 & 1 is 1. A mask
// whose last bit is cleared becomes 0 and so means every bone, not none.
bool Moves(BoneMask mask, int bone) {
    return mask == kAllBones || (mask >> bone & 1u) != 0;
}
AnimationClip* Mutable(const AnimationClip* c) {
    return const_cast<AnimationClip*>(c);
}
}  // namespace

void CharacterAnimator::Awake() {
    EnsureModel();
}

void CharacterAnimator::OnDestroy() {
    _modifiers.clear();
}

// Does nothing once a model stands. A bad modelIndex leaves _model empty, so each later call
// tries, and logs, again.
void CharacterAnimator::EnsureModel() {
    if (_model || models.empty())
        return;
    if (modelIndex < 0 || modelIndex >= static_cast<int>(models.size())) {
        world().log.Error("CharacterAnimator '{}': model index {} outside its {} models",
                          gameObject().Path(), modelIndex, models.size());
        return;
    }
    ChangeModel(modelIndex);
}

bool CharacterAnimator::ChangeModel(int index) {
    if (index < 0 || index >= static_cast<int>(models.size())) {
        world().log.Error("CharacterAnimator '{}': no model {} (it has {})", gameObject().Path(),
                          index, models.size());
        return false;
    }
    engine::ObjectTemplate* t = models[static_cast<std::size_t>(index)].Get();
    if (!t) {
        world().log.Error("CharacterAnimator '{}': model {} is missing", gameObject().Path(),
                          index);
        return false;
    }
    if (!ChangeModel(*t))
        return false;
    // Set only after success, so a refused change keeps the old index. The template overload
    // leaves modelIndex alone.
    modelIndex = index;
    return true;
}

bool CharacterAnimator::ChangeModel(const engine::ObjectTemplate& model) {
    engine::InstantiateParams params;
    params.parent = &gameObject();
    SceneObject* built = world().Instantiate(model, params);
    if (!built) {
        world().log.Error("CharacterAnimator '{}': model '{}' could not be built",
                          gameObject().Path(), model.name());
        return false;
    }
    return InstallModel(built, model);
}

bool CharacterAnimator::InstallModel(SceneObject* built, const engine::ObjectTemplate& from) {
    // The model is the animator's to build; content written back leaves it out.
    built->SetGenerated(true);
    built->transform().SetLocalPosition({});
    built->transform().SetLocalRotation(Quat::Identity());
    SceneObject* old = _model.Get();
    _model = built;
    _modelTemplate = const_cast<engine::ObjectTemplate*>(&from);

    // Find the bones by name anywhere in the new model.
    for (BoneSlot& b : _bones)
        b = {};
    std::vector<SceneObject*> stack{built};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        HumanBone bone;
        // The slots were just emptied, so the first object found under a bone's name keeps the
        // slot and later duplicates are passed over. Popping from the back visits the last child's
        // branch first.
        if (BoneFromName(o->name(), bone) &&
            !_bones[static_cast<std::size_t>(Index(bone))].object) {
            auto& slot = _bones[static_cast<std::size_t>(Index(bone))];
            slot.object = o;
            // Taken before Evaluate first turns these bones. Read later, it would include a pose,
            // and Evaluate would add the next pose on top.
            slot.restPosition = o->transform().localPosition();
            slot.restRotation = o->transform().localRotation();
        }
        for (SceneObject* c : o->children())
            stack.push_back(c);
    }
    // Attachments move to the new bones before the old model goes.
    std::erase_if(_attachments, [](const Attachment& a) { return !a.object; });
    for (const Attachment& a : _attachments)
        Place(a);
    if (old) {
        old->SetActive(false);
        world().Destroy(*old);
    }
    modelChanged.Invoke(*this);
    return true;
}

Transform* CharacterAnimator::GetBone(HumanBone bone) const {
    int i = Index(bone);
    if (i < 0 || i >= kHumanBoneCount)
        return nullptr;
    SceneObject* o = _bones[static_cast<std::size_t>(i)].object.Get();
    return o ? &o->transform() : nullptr;
}

Transform* CharacterAnimator::FindBone(std::string_view name) const {
    HumanBone b;
    return BoneFromName(name, b) ? GetBone(b) : nullptr;
}

Vec3 CharacterAnimator::RestPosition(HumanBone bone) const {
    return _bones[static_cast<std::size_t>(Index(bone))].restPosition;
}

Quat CharacterAnimator::RestRotation(HumanBone bone) const {
    return _bones[static_cast<std::size_t>(Index(bone))].restRotation;
}

bool CharacterAnimator::AttachToBone(SceneObject& object, HumanBone bone, Vec3 offset,
                                     Quat rotation, AttachSpace space) {
    EnsureModel();
    if (!GetBone(bone)) {
        world().log.Error("CharacterAnimator '{}': cannot attach '{}', the model has no bone '{}'",
                          gameObject().Path(), object.Path(), BoneName(bone));
        return false;
    }
    // Attaching an object again replaces its entry, so it never has two bones competing for it at
    // a model change.
    std::erase_if(_attachments,
                  [&](const Attachment& a) { return !a.object || a.object.Get() == &object; });
    _attachments.push_back({&object, bone, offset, rotation.Normalized(), space});
    Place(_attachments.back());
    return true;
}

void CharacterAnimator::Place(const Attachment& a) {
    Transform* bone = GetBone(a.bone);
    SceneObject* o = a.object.Get();
    if (!bone || !o)
        return;
    o->SetParent(&bone->gameObject(), false);
    if (a.space == AttachSpace::Local) {
        o->transform().SetLocalPosition(a.offset);
        o->transform().SetLocalRotation(a.rotation);
    } else {
        // World placement is applied once, here; as a child of the bone the object then moves and
        // turns with it.
        o->transform().SetPosition(bone->position() + a.offset);
        o->transform().SetRotation(a.rotation);
    }
}

bool CharacterAnimator::DetachFromBone(SceneObject& object) {
    auto it = std::find_if(_attachments.begin(), _attachments.end(),
                           [&](const Attachment& a) { return a.object.Get() == &object; });
    if (it == _attachments.end())
        return false;
    // Without its entry, the next InstallModel no longer puts the object back under a bone.
    _attachments.erase(it);
    object.SetParent(nullptr, true);
    return true;
}

void CharacterAnimator::SetState(const AnimationClip* clip, int layer, float weight,
                                 float transitionTime, float speed, BoneMask mask) {
    if (layer < 0 || layer >= kLayerCount) {
        world().log.Error("CharacterAnimator '{}': no animation layer {} (0..{})",
                          gameObject().Path(), layer, kLayerCount - 1);
        return;
    }
    Layer& l = _layers[static_cast<std::size_t>(layer)];
    // The outgoing state keeps its clock, speed and mask so it plays on while it fades. Only one
    // is kept: a change in the middle of a crossfade drops the older clip.
    l.previous = l.current;
    l.previousWeight = l.weight;
    l.current = {Mutable(clip), 0, speed, mask};
    l.targetWeight = clip ? engine::math::Clamp01(weight) : 0;
    l.blendTime = std::max(transitionTime, 0.0f);
    l.blend = l.blendTime > 0 ? 0 : 1;
    if (l.blend >= 1)
        l.weight = l.targetWeight;
}

const AnimationClip* CharacterAnimator::StateClip(int layer) const {
    if (layer < 0 || layer >= kLayerCount)
        return nullptr;
    return _layers[static_cast<std::size_t>(layer)].current.clip.Get();
}

void CharacterAnimator::CrossFadeGesture(const AnimationClip& clip, float speed, float fadeIn,
                                         float fadeOut, BoneMask mask) {
    // A replaced gesture hands over its weight, so the pose does not fall back to the states
    // first: from 0.6 with fadeIn 0.1, full weight comes after 0.04 s.
    float start = _gesture.clip ? _gesture.weight : 0;
    _gesture = {};
    _gesture.clip = Mutable(&clip);
    _gesture.speed = speed;
    _gesture.fadeIn = std::max(fadeIn, 0.0f);
    _gesture.fadeOut = std::max(fadeOut, 0.0f);
    _gesture.weight = _gesture.fadeIn > 0 ? start : 1;
    _gesture.mask = mask;
}

void CharacterAnimator::StopGesture(float fadeOut) {
    if (!_gesture.clip)
        return;
    // Evaluate lowers the weight from where it stands, so a gesture at 0.5 is gone in half of
    // fadeOut.
    _gesture.stopping = true;
    _gesture.fadeOut = std::max(fadeOut, 0.0f);
    if (_gesture.fadeOut == 0)
        _gesture = {};
}

void CharacterAnimator::AddModifier(IPoseModifier& modifier) {
    if (std::find(_modifiers.begin(), _modifiers.end(), &modifier) == _modifiers.end())
        _modifiers.push_back(&modifier);
}

void CharacterAnimator::RemoveModifier(IPoseModifier& modifier) {
    std::erase(_modifiers, &modifier);
}

void CharacterAnimator::LateUpdate() {
    float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? world().time.unscaledDeltaTime()
                                                              : world().time.deltaTime();
    Evaluate(dt);
}

void CharacterAnimator::Evaluate(float dt) {
    // Advance the clocks and the fades.
    for (Layer& l : _layers) {
        l.current.time += dt * l.current.speed;
        l.previous.time += dt * l.previous.speed;
        if (l.blend < 1) {
            // With blendTime 0.5 and dt 0.125 each frame adds 0.25, so the crossfade takes four
            // frames.
            l.blend = l.blendTime > 0 ? std::min(1.0f, l.blend + dt / l.blendTime) : 1;
            l.weight = engine::math::LerpUnclamped(l.previousWeight, l.targetWeight, l.blend);
        } else {
            l.weight = l.targetWeight;
        }
        if (l.blend >= 1)
            l.previous = {};
    }
    if (AnimationClip* g = _gesture.clip.Get()) {
        _gesture.time += dt * _gesture.speed;
        float length = _gesture.speed != 0 ? g->length : 0;
        // At speed 1 a 2 s clip with fadeOut 0.1 starts fading at 1.9 s. At speed 0 the clock
        // stands still, so the gesture holds its pose until it is stopped or replaced.
        bool ending = _gesture.stopping ||
                      (_gesture.speed != 0 && _gesture.time >= length - _gesture.fadeOut);
        if (ending) {
            _gesture.weight = _gesture.fadeOut > 0 ? _gesture.weight - dt / _gesture.fadeOut : 0;
        } else {
            _gesture.weight =
                _gesture.fadeIn > 0 ? std::min(1.0f, _gesture.weight + dt / _gesture.fadeIn) : 1;
        }
        if (_gesture.weight <= 0 || (_gesture.speed != 0 && _gesture.time >= length))
            _gesture = {};
    }

    // Pose every bone: rest, then each layer over the ones below, then the gesture.
    for (int b = 0; b < kHumanBoneCount; ++b) {
        BoneSlot& slot = _bones[static_cast<std::size_t>(b)];
        SceneObject* o = slot.object.Get();
        if (!o)
            continue;
        auto bone = static_cast<HumanBone>(b);
        // q is relative to rest, so identity leaves the bone at rest when no clip moves it.
        Quat q = Quat::Identity();
        for (const Layer& l : _layers) {
            auto sample = [&](const Playing& p, Quat& out) {
                const AnimationClip* c = p.clip.Get();
                return c && Moves(p.mask, b) && c->Sample(bone, p.time, out);
            };
            Quat cur, prev;
            bool hasCur = sample(l.current, cur);
            bool hasPrev = l.blend < 1 && sample(l.previous, prev);
            // Skipping here lets the result of the lower layers show through.
            if (!hasCur && !hasPrev)
                continue;
            Quat layerPose =
                hasCur && hasPrev ? Quat::Slerp(prev, cur, l.blend) : (hasCur ? cur : prev);
            // A bone that only the outgoing clip moves must fade by its own share: with both
            // weights 1 and blend 0.25, l.weight stays 1 but this gives 0.75.
            float w = hasCur ? l.weight : l.previousWeight * (1 - l.blend);
            // Layers override rather than add: at weight 1 this layer replaces what lies below, at
            // 0.5 it goes halfway.
            q = Quat::Slerp(q, layerPose, engine::math::Clamp01(w));
        }
        if (const AnimationClip* g = _gesture.clip.Get(); g && Moves(_gesture.mask, b)) {
            Quat gq;
            if (g->Sample(bone, _gesture.time, gq))
                q = Quat::Slerp(q, gq, engine::math::Clamp01(_gesture.weight));
        }
        // Written each time, so a shift made by a modifier in the last frame does not pile up.
        o->transform().SetLocalPosition(slot.restPosition);
        o->transform().SetLocalRotation(slot.restRotation * q);
    }

    // The size is read again on each pass, so a modifier added during the loop still runs in this
    // posing.
    for (std::size_t i = 0; i < _modifiers.size(); ++i)
        _modifiers[i]->ModifyPose(*this);
    poseUpdated.Invoke(*this);
}

}  // namespace breakroom::platform::character
