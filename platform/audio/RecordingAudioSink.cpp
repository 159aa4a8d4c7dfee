/*
 * Turns sink calls into entries in a bounded ring, and beside it keeps a list of sounding voices
 * sorted by id. A start fills that list, and later changes and stops copy the clip, source and
 * one-shot flag from it, since those calls carry only an id. Queries about history read the ring,
 * while IsPlaying reads the list.
 */
#include "platform/audio/RecordingAudioSink.h"

#include "platform/audio/AudioClip.h"

namespace breakroom::platform::audio {

namespace {
// Voices sounding at once that fit before the list grows.
constexpr std::size_t kPlayingRoom = 64;
}  // namespace

RecordingAudioSink::RecordingAudioSink(std::size_t maxEntries) : _maxEntries(maxEntries) {
    _entries._ring.reserve(maxEntries);
    _playing.reserve(kPlayingRoom);
}

// With room for 3, entries A, B, C fill slots 0 to 2; D then overwrites A and moves the head to 1,
// so reading from the head gives B, C, D. A capacity of 0 keeps nothing, and returning early also
// avoids indexing an empty ring.
void RecordingAudioSink::Keep(const Entry& e) {
    if (_maxEntries == 0)
        return;
    std::vector<Entry>& ring = _entries._ring;
    if (ring.size() < _maxEntries) {
        ring.push_back(e);
        return;
    }
    ring[_entries._head] = e;  // over the oldest
    _entries._head = (_entries._head + 1) % ring.size();
}

// Binary search, so it relies on the list staying sorted by id. The pointer is good only until the
// next insert or erase.
std::pair<VoiceId, RecordingAudioSink::Entry>* RecordingAudioSink::FindPlaying(VoiceId voice) {
    auto it = std::lower_bound(_playing.begin(), _playing.end(), voice,
                               [](const auto& p, VoiceId id) { return p.first < id; });
    return it != _playing.end() && it->first == voice ? &*it : nullptr;
}

void RecordingAudioSink::OnStart(const VoiceStart& start) {
    Entry e{.kind = Kind::Start,
            .voice = start.voice,
            .clip = std::string_view(start.clip->name()),
            .source = start.source,
            .params = start.params,
            .oneShot = start.oneShot,
            .time = start.time};
    if (auto* p = FindPlaying(start.voice)) {
        p->second = e;
    } else {
        // Inserting at the sorted place keeps the search valid even if an id arrives out of order.
        auto at = std::upper_bound(_playing.begin(), _playing.end(), start.voice,
                                   [](VoiceId id, const auto& q) { return id < q.first; });
        _playing.insert(at, {start.voice, e});
    }
    ++_totalStarts;
    Keep(e);
}

void RecordingAudioSink::OnChange(VoiceId voice, const VoiceParams& params, double time) {
    Entry e{.kind = Kind::Change, .voice = voice, .params = params, .time = time};
    if (auto* p = FindPlaying(voice)) {
        p->second.params = params;
        e.clip = p->second.clip;
        e.source = p->second.source;
        e.oneShot = p->second.oneShot;
    }
    Keep(e);
}

void RecordingAudioSink::OnStop(VoiceId voice, double time) {
    Entry e{.kind = Kind::Stop, .voice = voice, .time = time};
    if (auto* p = FindPlaying(voice)) {
        e.clip = p->second.clip;
        e.source = p->second.source;
        e.params = p->second.params;
        e.oneShot = p->second.oneShot;
        // Comes after the copies above, because erasing shifts later voices into the slot p points
        // at.
        _playing.erase(_playing.begin() + (p - _playing.data()));
    }
    Keep(e);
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

// The head goes back to 0 because the ring fills by appending again. The sounding voices are kept,
// so a later stop still finds its clip.
void RecordingAudioSink::Clear() {
    _entries._ring.clear();
    _entries._head = 0;
    _totalStarts = 0;
}

}  // namespace breakroom::platform::audio
