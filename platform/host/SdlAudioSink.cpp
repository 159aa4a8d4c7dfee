#include "platform/host/SdlAudioSink.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace breakroom::platform::host {

namespace {
void Callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlAudioSink*>(self)->Mix(reinterpret_cast<float*>(stream),
                                          bytes / static_cast<int>(2 * sizeof(float)));
}

// While it lives, the process's standard error goes nowhere. The sound library SDL loads
// prints its own diagnostics there when a machine has no audio device (a dozen lines per
// try); SDL reports the failure itself through SDL_GetError, which is what we print.
class QuietStandardError {
public:
    QuietStandardError() {
        std::fflush(stderr);
        _saved = ::dup(STDERR_FILENO);
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (_saved >= 0 && null >= 0)
            ::dup2(null, STDERR_FILENO);
        if (null >= 0)
            ::close(null);
    }
    ~QuietStandardError() {
        if (_saved < 0)
            return;
        std::fflush(stderr);
        ::dup2(_saved, STDERR_FILENO);
        ::close(_saved);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int _saved = -1;
};
}  // namespace

engine::Result<std::unique_ptr<SdlAudioSink>> SdlAudioSink::Open() {
    std::string error;
    QuietStandardError quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio: ") + SDL_GetError();
        return engine::Error{error};
    }
    std::unique_ptr<SdlAudioSink> sink(new SdlAudioSink());
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &Callback;
    want.userdata = sink.get();
    sink->_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!sink->_device) {
        error = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return engine::Error{error};
    }
    sink->SetOutputRate(have.freq);
    SDL_PauseAudioDevice(sink->_device, 0);
    return sink;
}

SdlAudioSink::~SdlAudioSink() {
    if (_device) {
        SDL_CloseAudioDevice(_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

}  // namespace breakroom::platform::host
