#pragma once
// AnimationClip: a short animation of a character's bones, as rotation keys per bone relative
// to the model's rest pose. Clips are data assets (content's kind "AnimationClip", one file
// each in content/assets/clips/): the animator plays them as states (a looping or held pose on
// a layer) and gestures (played once over the states, faded in and out).

#include <string>
#include <vector>

#include "platform/character/HumanBone.h"
#include "platform/engine/Math.h"
#include "platform/engine/Resources.h"

namespace breakroom::platform::character {

using engine::Quat;

struct RotationKey {
    float time = 0;  // seconds from the clip's start
    Quat rotation;   // relative to the bone's rest rotation
};

struct BoneTrack {
    HumanBone bone = HumanBone::Hips;
    std::vector<RotationKey> keys;  // in time order
};

class AnimationClip : public engine::DataAsset {
public:
    float length = 1;   // seconds
    bool loop = false;  // a looping clip wraps around; otherwise it holds its last pose
    std::vector<BoneTrack> tracks;

    // Adds a key; keeps each track in time order.
    void AddKey(HumanBone bone, float time, Quat rotation);
    // The rotation of a bone at `time` seconds (wrapped or held as the clip says); false when
    // the clip does not animate that bone.
    bool Sample(HumanBone bone, float time, Quat& out) const;
};

}  // namespace breakroom::platform::character
