#pragma once
// Makes the audio service audible: an SDL2 audio device whose callback runs the mixer
// (audio::MixingSink) on SDL's audio thread.

#include <memory>

#include "platform/audio/MixingSink.h"
#include "platform/engine/Result.h"

namespace breakroom::platform::host {

class SdlAudioSink final : public audio::MixingSink {
public:
    // Opens the default output device; an error when there is none.
    static engine::Result<std::unique_ptr<SdlAudioSink>> Open();
    ~SdlAudioSink() override;
    int deviceRate() const { return outputRate(); }

private:
    SdlAudioSink() = default;
    unsigned _device = 0;
};

}  // namespace breakroom::platform::host
