/*
 * Keeps the list of playing voices and reports their starts, changes and stops to the sink.
 * OnInput moves each voice forward by the frame's unscaled time and stops those that are over;
 * OnDraw then sends the parameters that differ from the last ones sent. AudioSource starts and
 * stops voices through the private methods and knows them by id. Each voice refers to its source
 * and clip through a Ref, so both are looked up again at each use and may be gone.
 */
#include "platform/audio/AudioService.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

namespace breakroom::platform::audio {

namespace {
// The frame clock is single precision; a clip whose length is a whole number of frames must
// end on that frame, not one later.
constexpr double kEndTolerance = 1e-5;

float Clamp01(float v) {
    return v >= 0 ? std::min(v, 1.0f) : 0.0f;  // NaN fails the test and counts as 0
}
}  // namespace

namespace {
// Voices sounding at once that fit before the lists grow.
constexpr std::size_t kVoiceRoom = 64;
// Writes the object's path ("Root/Child/Object") into `out`, reusing its capacity.
void AppendPath(const engine::SceneObject& object, std::string& out) {
    // Recursing into the parent first writes the root's name at the front.
    if (const engine::SceneObject* parent = object.parent()) {
        AppendPath(*parent, out);
        out += '/';
    }
    out += object.name();
}
}  // namespace

AudioService::AudioService(engine::World& world)
    : _world(world), _sink(std::make_unique<RecordingAudioSink>()) {
    // Sounds start in the middle of play: the lists and the path buffer are made now.
    _voices.reserve(kVoiceRoom);
    _ended.reserve(kVoiceRoom);
    _path.reserve(256);
}

AudioService::~AudioService() = default;

double AudioService::Now() const {
    return static_cast<double>(_world.time.unscaledTime());
}

void AudioService::SetMasterVolume(float volume) {
    _masterVolume = Clamp01(volume);
    SyncAll();
}

void AudioService::SetSink(std::unique_ptr<AudioSink> sink) {
    const double now = Now();
    // The old sink hears its stops before the assignment below destroys it.
    for (const Voice& v : _voices)
        _sink->OnStop(v.id, now);
    _sink = sink ? std::move(sink) : std::make_unique<RecordingAudioSink>();
    for (Voice& v : _voices) {
        // The voice keeps its id and its last sent parameters, so the ids held by audio sources
        // stay valid.
        v.position = 0;
        StartOnSink(v);
    }
}

VoiceParams AudioService::ParamsOf(const Voice& v) const {
    VoiceParams p;
    const AudioSource* s = v.source.Get();
    // With the source gone there is nothing to compute from; returning the last sent values makes
    // SyncAll see no change.
    if (!s)
        return v.sent;
    // A volume of 0.5, a scale of 0.5 and a master volume of 0.8 give 0.2. The master volume was
    // clamped when it was set.
    p.volume = s->mute ? 0.0f : Clamp01(s->volume) * Clamp01(v.volumeScale) * _masterVolume;
    p.pitch = s->pitch;
    p.loop = !v.oneShot && s->loop;
    return p;
}

void AudioService::StartOnSink(const Voice& v) {
    const AudioClip* clip = v.clip.Get();
    const AudioSource* source = v.source.Get();
    if (!clip || !source)
        return;
    // The sink gets a view of this buffer, which the next start overwrites, so a sink that keeps
    // the path must copy it.
    _path.clear();
    AppendPath(source->gameObject(), _path);
    _sink->OnStart(VoiceStart{.voice = v.id,
                              .clip = clip,
                              .source = _path,
                              .params = v.sent,
                              .oneShot = v.oneShot,
                              .time = Now()});
}

VoiceId AudioService::Start(AudioSource& source, AudioClip& clip, float volumeScale, bool oneShot) {
    Voice v{.id = _nextId++,
            .source = engine::Ref<AudioSource>(source),
            .clip = engine::Ref<AudioClip>(clip),
            .volumeScale = volumeScale,
            .oneShot = oneShot,
            .startFrame = _world.time.frameCount()};
    // Set before StartOnSink, which passes these values on; SyncAll later compares against them.
    v.sent = ParamsOf(v);
    StartOnSink(v);
    _voices.push_back(std::move(v));
    return _voices.back().id;
}

void AudioService::StopVoice(VoiceId id) {
    auto it =
        std::find_if(_voices.begin(), _voices.end(), [id](const Voice& v) { return v.id == id; });
    if (it == _voices.end())
        return;
    _voices.erase(it);
    _sink->OnStop(id, Now());
}

void AudioService::StopAll(const AudioSource& source) {
    // The ids are gathered first because StopVoice erases from _voices, which would invalidate the
    // iterators of the loop above.
    std::vector<VoiceId> ids;
    for (const Voice& v : _voices) {
        if (v.source.Get() == &source)
            ids.push_back(v.id);
    }
    for (VoiceId id : ids)
        StopVoice(id);
}

bool AudioService::IsPlaying(VoiceId id) const {
    return std::any_of(_voices.begin(), _voices.end(), [id](const Voice& v) { return v.id == id; });
}

bool AudioService::HasVoices(const AudioSource& source) const {
    return std::any_of(_voices.begin(), _voices.end(),
                       [&](const Voice& v) { return v.source.Get() == &source; });
}

double AudioService::Position(VoiceId id) const {
    for (const Voice& v : _voices) {
        if (v.id == id)
            return v.position;
    }
    return 0;
}

void AudioService::OnInput() {
    if (_voices.empty())
        return;
    const double dt = static_cast<double>(_world.time.unscaledDeltaTime());
    const std::int64_t frame = _world.time.frameCount();
    std::vector<VoiceId>& ended = _ended;
    ended.clear();
    for (Voice& v : _voices) {
        const AudioClip* clip = v.clip.Get();
        const AudioSource* source = v.source.Get();
        if (!clip || !source) {
            ended.push_back(v.id);  // its clip was unloaded or its source is gone
            continue;
        }
        // The frame a voice started in had passed before it started.
        if (v.startFrame < frame)
            v.position += dt * std::fabs(static_cast<double>(source->pitch));
        // Length in seconds at normal pitch: 66150 frames at 44100 per second give 1.5.
        const double length = static_cast<double>(clip->samples()) / clip->frequency();
        const bool loop = !v.oneShot && source->loop;
        // An empty clip goes to the other branch and ends even when looping, since a remainder by
        // 0 is NaN. Otherwise the overshoot is kept: 1.52 seconds into a 1.5 second clip becomes
        // 0.02.
        if (loop && length > 0) {
            v.position = std::fmod(v.position, length);
        } else if (v.position + kEndTolerance >= length) {
            // A position of 1.499995 in a 1.5 second clip counts as the end, as rounding may leave
            // the sum just short.
            ended.push_back(v.id);
        }
    }
    for (VoiceId id : ended)
        StopVoice(id);
}

void AudioService::OnDraw() {
    SyncAll();
}

void AudioService::SyncAll() {
    const double now = Now();
    for (Voice& v : _voices) {
        const VoiceParams p = ParamsOf(v);
        if (p != v.sent) {
            v.sent = p;
            _sink->OnChange(v.id, p, now);
        }
    }
}

}  // namespace breakroom::platform::audio
