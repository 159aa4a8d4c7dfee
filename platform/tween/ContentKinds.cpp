/*
 * Ties the tween types to the names content uses for them. The Describe overloads fill a builder
 * with name and value pairs for the three enums, and with names bound to member pointers for
 * TweenAnimation's fields and operations. RegisterTweenContentKinds then enters the component in
 * the world's type registry under its own name.
 */
#include "platform/tween/ContentKinds.h"

#include "platform/content/TypeRegistry.h"

namespace breakroom::platform::tween {

using content::EnumBuilder;
using content::TypeBuilder;

void Describe(EnumBuilder<Ease>& b) {
    // The names are the ease's own, so content and code never disagree on one.
    for (int i = 0; i < kEaseCount; ++i) {
        // The cast relies on the eases being numbered from 0 to kEaseCount - 1 without gaps.
        const auto ease = static_cast<Ease>(i);
        b.Value(std::string(ToString(ease)), ease);
    }
}

void Describe(EnumBuilder<LoopType>& b) {
    b.Value("Restart", LoopType::Restart).Value("Yoyo", LoopType::Yoyo);
}

// Unlike the ease names, these strings are written out by hand, so a new enumerator needs its own
// line here.
void Describe(EnumBuilder<TweenAnimationType>& b) {
    using A = TweenAnimationType;
    b.Value("LocalMove", A::LocalMove)
        .Value("Move", A::Move)
        .Value("AnchorPos", A::AnchorPos)
        .Value("Scale", A::Scale)
        .Value("UniformScale", A::UniformScale)
        .Value("LocalRotate", A::LocalRotate)
        .Value("Rotate", A::Rotate)
        .Value("PunchPosition", A::PunchPosition)
        .Value("PunchScale", A::PunchScale);
}

// The strings are what content refers to, so renaming a C++ member leaves content working as long
// as its string stays.
void Describe(TypeBuilder<TweenAnimation>& b) {
    using T = TweenAnimation;
    b.Field("animationType", &T::animationType)
        .Field("duration", &T::duration)
        .Field("delay", &T::delay)
        .Field("easeType", &T::easeType)
        .Field("loops", &T::loops)
        .Field("loopType", &T::loopType)
        .Field("isRelative", &T::isRelative)
        .Field("isUnscaled", &T::isUnscaled)
        .Field("autoGenerate", &T::autoGenerate)
        .Field("autoPlay", &T::autoPlay)
        .Field("endValueFloat", &T::endValueFloat)
        .Field("endValueV2", &T::endValueV2)
        .Field("endValueV3", &T::endValueV3)
        .Field("vibrato", &T::vibrato)
        .Field("elasticity", &T::elasticity)
        .Field("onComplete", &T::onComplete)
        .Operation("Play", &T::Play)
        .Operation("Pause", &T::Pause)
        .Operation("Complete", &T::Complete)
        .Operation("Kill", &T::Kill);
}

void RegisterTweenContentKinds(engine::World& world) {
    content::TypeRegistry::Of(world).RegisterComponent<TweenAnimation>("TweenAnimation");
}

}  // namespace breakroom::platform::tween
