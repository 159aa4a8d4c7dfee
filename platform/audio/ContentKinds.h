#pragma once
// The audio source as content names it, its clip by the clip's resource name.

#include "platform/audio/AudioSource.h"
#include "platform/content/TypeBuilder.h"
#include "platform/engine/World.h"

namespace breakroom::platform::audio {

void Describe(content::TypeBuilder<AudioSource>& b);

void RegisterAudioContentKinds(engine::World& world);

}  // namespace breakroom::platform::audio
