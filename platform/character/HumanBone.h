#pragma once
// The named bones of a character model. A model is a hierarchy of scene objects named after
// these bones (the names below, exactly); the animator finds them by name when the model is
// built. The figure models (FigureModel.h) have all of them:
//
//   Hips                       root of the skeleton, just below the waist
//     Spine - Chest - Neck - Head
//             Chest - LeftUpperArm - LeftLowerArm - LeftHand     (the character's left, -X)
//             Chest - RightUpperArm - RightLowerArm - RightHand  (+X)
//     LeftUpperLeg - LeftLowerLeg - LeftFoot
//     RightUpperLeg - RightLowerLeg - RightFoot
//
// A character faces its +Z axis with +Y up.

#include <string_view>

namespace breakroom::platform::character {

enum class HumanBone {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
};

inline constexpr int kHumanBoneCount = 17;

// The object name of a bone in a model.
std::string_view BoneName(HumanBone bone);
// The bone of an object name; false when no bone has that name.
bool BoneFromName(std::string_view name, HumanBone& out);
// The bone the given one hangs from; Hips has none (returns Hips).
HumanBone ParentBone(HumanBone bone);

inline constexpr int Index(HumanBone b) {
    return static_cast<int>(b);
}

}  // namespace breakroom::platform::character
