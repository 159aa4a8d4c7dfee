/*
 * Holds the skeleton's names and parent links in two tables indexed by HumanBone, and answers
 * lookups from them. Both must change together with the enum.
 */
#include "platform/character/HumanBone.h"

#include <array>

namespace breakroom::platform::character {

namespace {
constexpr std::array<std::string_view, kHumanBoneCount> kNames{
    "Hips",         "Spine",    "Chest",         "Neck",          "Head",      "LeftUpperArm",
    "LeftLowerArm", "LeftHand", "RightUpperArm", "RightLowerArm", "RightHand", "LeftUpperLeg",
    "LeftLowerLeg", "LeftFoot", "RightUpperLeg", "RightLowerLeg", "RightFoot"};
// Each parent except that of Hips has a lower index than its child; code that creates bones in
// index order relies on this.
constexpr std::array<HumanBone, kHumanBoneCount> kParents{
    HumanBone::Hips,          HumanBone::Hips,          HumanBone::Spine,
    HumanBone::Chest,         HumanBone::Neck,          HumanBone::Chest,
    HumanBone::LeftUpperArm,  HumanBone::LeftLowerArm,  HumanBone::Chest,
    HumanBone::RightUpperArm, HumanBone::RightLowerArm, HumanBone::Hips,
    HumanBone::LeftUpperLeg,  HumanBone::LeftLowerLeg,  HumanBone::Hips,
    HumanBone::RightUpperLeg, HumanBone::RightLowerLeg};
}  // namespace

std::string_view BoneName(HumanBone bone) {
    int i = Index(bone);
    return i >= 0 && i < kHumanBoneCount ? kNames[static_cast<std::size_t>(i)] : std::string_view{};
}

// The match is exact, including case, and `out` is left untouched when nothing matches.
bool BoneFromName(std::string_view name, HumanBone& out) {
    for (int i = 0; i < kHumanBoneCount; ++i) {
        if (kNames[static_cast<std::size_t>(i)] == name) {
            out = static_cast<HumanBone>(i);
            return true;
        }
    }
    return false;
}

// Hips is its own parent and also the answer for a value out of range, so a loop climbing the
// skeleton must stop at Hips itself.
HumanBone ParentBone(HumanBone bone) {
    int i = Index(bone);
    return i >= 0 && i < kHumanBoneCount ? kParents[static_cast<std::size_t>(i)] : HumanBone::Hips;
}

}  // namespace breakroom::platform::character
