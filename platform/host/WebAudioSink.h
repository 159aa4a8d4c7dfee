#pragma once
// The browser host's sound (the browser build only): the mixer (audio::MixingSink) feeding a
// stream of short buffers to emscripten's OpenAL, which plays them through Web Audio. No audio
// thread there: Pump, called once a frame from the main loop, refills the buffers played.
// Browsers hold sound back until the page is first touched or clicked; the stream starts then.

#include <array>
#include <memory>
#include <vector>

#include "platform/audio/MixingSink.h"
#include "platform/engine/Result.h"

namespace breakroom::platform::host {

class WebAudioSink final : public audio::MixingSink {
public:
    // Opens the browser's default output; an error when the page has no audio.
    static engine::Result<std::unique_ptr<WebAudioSink>> Open();
    ~WebAudioSink() override;
    // Mixes into every buffer already played and queues it again.
    void Pump();

private:
    static constexpr int kBufferFrames = 2048;
    static constexpr int kBuffers = 4;
    WebAudioSink() : MixingSink(44100) {}
    void Fill(unsigned buffer);
    void* _device = nullptr;
    void* _context = nullptr;
    unsigned _source = 0;
    std::array<unsigned, kBuffers> _buffers{};
    std::vector<float> _mix;
    std::vector<short> _pcm;
};

}  // namespace breakroom::platform::host
