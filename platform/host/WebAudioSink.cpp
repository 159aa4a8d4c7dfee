/*
 * Plays the mixer's sound through an OpenAL stream. Open makes the device, context, source and
 * buffers, fills every buffer and starts playback. From then on Pump takes back each buffer that
 * has played out, has Fill mix and convert new sound into it, and queues it again behind the
 * others.
 */
#include "platform/host/WebAudioSink.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

namespace breakroom::platform::host {

engine::Result<std::unique_ptr<WebAudioSink>> WebAudioSink::Open() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        return engine::Error{"no audio: the browser gives the page no audio output"};
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context)
            alcDestroyContext(context);
        alcCloseDevice(device);
        return engine::Error{"no audio: the browser's audio output cannot be opened"};
    }
    // The sink owns the device and context from here, so a later error return releases them
    // through the destructor.
    std::unique_ptr<WebAudioSink> sink(new WebAudioSink());
    sink->_device = device;
    sink->_context = context;
    // The constructor's 44100 stands when the device reports no rate.
    ALCint rate = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &rate);
    if (rate > 0)
        sink->SetOutputRate(rate);
    alGenSources(1, &sink->_source);
    alGenBuffers(kBuffers, sink->_buffers.data());
    if (alGetError() != AL_NO_ERROR)
        return engine::Error{"no audio: the browser's audio output has no room for a stream"};
    sink->_mix.resize(2 * kBufferFrames);
    sink->_pcm.resize(2 * kBufferFrames);
    for (unsigned buffer : sink->_buffers)
        sink->Fill(buffer);
    // Starts with all four buffers full: 4 * 2048 = 8192 frames, about 0.19 s at 44100, the
    // longest Pump may stay away before the stream runs dry.
    alSourceQueueBuffers(sink->_source, kBuffers, sink->_buffers.data());
    alSourcePlay(sink->_source);
    return sink;
}

WebAudioSink::~WebAudioSink() {
    if (_source) {
        // The source goes first, as OpenAL refuses to delete buffers still attached to one; both
        // need the context, so it is destroyed after them.
        alSourceStop(_source);
        alDeleteSources(1, &_source);
        alDeleteBuffers(kBuffers, _buffers.data());
    }
    alcMakeContextCurrent(nullptr);
    if (_context)
        alcDestroyContext(static_cast<ALCcontext*>(_context));
    if (_device)
        alcCloseDevice(static_cast<ALCdevice*>(_device));
}

void WebAudioSink::Fill(unsigned buffer) {
    Mix(_mix.data(), kBufferFrames);
    // Full scale 1.0 becomes 32767, and 0.5 becomes 16383.5, rounded to 16384.
    for (std::size_t i = 0; i < _mix.size(); ++i)
        _pcm[i] = static_cast<short>(std::lround(_mix[i] * 32767.0f));
    alBufferData(buffer, AL_FORMAT_STEREO16, _pcm.data(),
                 static_cast<ALsizei>(_pcm.size() * sizeof(short)), outputRate());
}

void WebAudioSink::Pump() {
    ALint played = 0;
    alGetSourcei(_source, AL_BUFFERS_PROCESSED, &played);
    for (ALint i = 0; i < played; ++i) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(_source, 1, &buffer);
        Fill(buffer);
        alSourceQueueBuffers(_source, 1, &buffer);
    }
    // A stream that ran dry (a hidden tab's frames stop) starts again.
    ALint state = 0;
    alGetSourcei(_source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING)
        alSourcePlay(_source);
}

}  // namespace breakroom::platform::host
