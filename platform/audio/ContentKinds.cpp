/*
 * Binds the names content may use on an AudioSource to its fields and operations, then registers
 * the type by name in the world's type registry. The quoted strings are what content sees, not the
 * C++ names.
 */
#include "platform/audio/ContentKinds.h"

#include "platform/content/TypeRegistry.h"

namespace breakroom::platform::audio {

using content::TypeBuilder;

void Describe(TypeBuilder<AudioSource>& b) {
    b.Field("clip", &AudioSource::clip)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("playOnAwake", &AudioSource::playOnAwake)
        .Operation("Play", &AudioSource::Play)
        .Operation("Stop", &AudioSource::Stop);
}

void RegisterAudioContentKinds(engine::World& world) {
    content::TypeRegistry::Of(world).RegisterComponent<AudioSource>("AudioSource");
}

}  // namespace breakroom::platform::audio
