#include "platform/host/SdlAudioSink.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "platform/audio/AudioClip.h"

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
    sink->_rate = have.freq;
    SDL_PauseAudioDevice(sink->_device, 0);
    return sink;
}

SdlAudioSink::~SdlAudioSink() {
    if (_device) {
        SDL_CloseAudioDevice(_device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioSink::OnStart(const audio::VoiceStart& start) {
    Voice v;
    v.samples = start.clip->sharedData();
    v.channels = start.clip->channels();
    v.frequency = start.clip->frequency();
    v.params = start.params;
    std::lock_guard guard(_lock);
    _voices[start.voice] = std::move(v);
}

void SdlAudioSink::OnChange(audio::VoiceId voice, const audio::VoiceParams& params, double) {
    std::lock_guard guard(_lock);
    if (auto it = _voices.find(voice); it != _voices.end())
        it->second.params = params;
}

void SdlAudioSink::OnStop(audio::VoiceId voice, double) {
    std::lock_guard guard(_lock);
    _voices.erase(voice);
}

void SdlAudioSink::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * 2, 0.0f);
    std::lock_guard guard(_lock);
    for (auto it = _voices.begin(); it != _voices.end();) {
        Voice& v = it->second;
        const auto& data = *v.samples;
        const auto length = static_cast<double>(data.size() / static_cast<std::size_t>(v.channels));
        const double step = static_cast<double>(v.frequency) / _rate * std::fabs(v.params.pitch);
        bool finished = length <= 0;
        for (int f = 0; f < frames && !finished; ++f) {
            if (v.position >= length) {
                if (!v.params.loop) {
                    finished = true;
                    break;
                }
                v.position = std::fmod(v.position, length);
            }
            auto i0 = static_cast<std::size_t>(v.position);
            std::size_t i1 =
                i0 + 1 < static_cast<std::size_t>(length) ? i0 + 1 : (v.params.loop ? 0 : i0);
            const auto t = static_cast<float>(v.position - static_cast<double>(i0));
            for (int c = 0; c < 2; ++c) {
                int ch = std::min(c, v.channels - 1);
                float a =
                    data[i0 * static_cast<std::size_t>(v.channels) + static_cast<std::size_t>(ch)] /
                    32768.0f;
                float b =
                    data[i1 * static_cast<std::size_t>(v.channels) + static_cast<std::size_t>(ch)] /
                    32768.0f;
                out[f * 2 + c] += (a + (b - a) * t) * v.params.volume;
            }
            v.position += step;
        }
        // A voice whose clip ran out stays until the service stops it; it just falls silent.
        ++it;
    }
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace breakroom::platform::host
