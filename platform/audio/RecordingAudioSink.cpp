#include "platform/audio/RecordingAudioSink.h"

#include "platform/audio/AudioClip.h"

namespace breakroom::platform::audio {

void RecordingAudioSink::Keep(Entry e) {
    if (_maxEntries == 0)
        return;
    if (_entries.size() >= _maxEntries)
        _entries.pop_front();
    _entries.push_back(std::move(e));
}

void RecordingAudioSink::OnStart(const VoiceStart& start) {
    Entry e{.kind = Kind::Start,
            .voice = start.voice,
            .clip = start.clip->name(),
            .source = std::string(start.source),
            .params = start.params,
            .oneShot = start.oneShot,
            .time = start.time};
    _playing[start.voice] = e;
    ++_totalStarts;
    Keep(std::move(e));
}

void RecordingAudioSink::OnChange(VoiceId voice, const VoiceParams& params, double time) {
    Entry e{.kind = Kind::Change, .voice = voice, .params = params, .time = time};
    if (auto it = _playing.find(voice); it != _playing.end()) {
        it->second.params = params;
        e.clip = it->second.clip;
        e.source = it->second.source;
        e.oneShot = it->second.oneShot;
    }
    Keep(std::move(e));
}

void RecordingAudioSink::OnStop(VoiceId voice, double time) {
    Entry e{.kind = Kind::Stop, .voice = voice, .time = time};
    if (auto it = _playing.find(voice); it != _playing.end()) {
        e.clip = it->second.clip;
        e.source = it->second.source;
        e.params = it->second.params;
        e.oneShot = it->second.oneShot;
        _playing.erase(it);
    }
    Keep(std::move(e));
}

std::vector<RecordingAudioSink::Entry> RecordingAudioSink::Starts() const {
    std::vector<Entry> out;
    for (const Entry& e : _entries) {
        if (e.kind == Kind::Start)
            out.push_back(e);
    }
    return out;
}

int RecordingAudioSink::CountStarts(std::string_view clip) const {
    int n = 0;
    for (const Entry& e : _entries)
        n += e.kind == Kind::Start && e.clip == clip ? 1 : 0;
    return n;
}

bool RecordingAudioSink::IsPlaying(std::string_view clip) const {
    for (const auto& [id, e] : _playing) {
        if (e.clip == clip)
            return true;
    }
    return false;
}

void RecordingAudioSink::Clear() {
    _entries.clear();
    _totalStarts = 0;
}

}  // namespace breakroom::platform::audio
