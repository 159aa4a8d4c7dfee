#pragma once
// The character kinds as content names them: the walking character, its animator, the hand
// and head pose actions, the player marker, the ragdoll puppet and the animation clip (a data
// asset: bones by name, rotations as Euler degrees).

#include "platform/character/AnimationClip.h"
#include "platform/character/Character.h"
#include "platform/character/CharacterAnimator.h"
#include "platform/character/FigureModel.h"
#include "platform/character/HandReachAction.h"
#include "platform/character/HeadTrackAction.h"
#include "platform/character/PlayerHook.h"
#include "platform/character/Puppet.h"
#include "platform/content/TypeBuilder.h"
#include "platform/engine/World.h"

namespace breakroom::platform::character {

void Describe(content::EnumBuilder<AnimatorUpdateMode>& b);
void Describe(content::EnumBuilder<Hand>& b);
void Describe(content::EnumBuilder<PuppetMode>& b);
void Describe(content::EnumBuilder<HumanBone>& b);

void Describe(content::TypeBuilder<RotationKey>& b);
void Describe(content::TypeBuilder<BoneTrack>& b);
void Describe(content::TypeBuilder<AnimationClip>& b);
void Describe(content::TypeBuilder<Character>& b);
void Describe(content::TypeBuilder<CharacterAnimator>& b);
void Describe(content::TypeBuilder<HandReachAction>& b);
void Describe(content::TypeBuilder<HeadTrackAction>& b);
void Describe(content::TypeBuilder<PlayerHook>& b);
void Describe(content::TypeBuilder<Puppet>& b);

void RegisterCharacterContentKinds(engine::World& world);

}  // namespace breakroom::platform::character
