#pragma once
// The tween kinds as content names them: the TweenAnimation component and the ease, loop and
// animation-type names other kinds' fields use.

#include "platform/content/TypeBuilder.h"
#include "platform/engine/World.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenAnimation.h"

namespace breakroom::platform::tween {

void Describe(content::EnumBuilder<Ease>& b);
void Describe(content::EnumBuilder<LoopType>& b);
void Describe(content::EnumBuilder<TweenAnimationType>& b);

void Describe(content::TypeBuilder<TweenAnimation>& b);

void RegisterTweenContentKinds(engine::World& world);

}  // namespace breakroom::platform::tween
