#pragma once
// The headless sink: records every start, change and stop (which clip, from which source,
// when, at which volume) for tests, bots and the headless host's summary, and knows which
// voices are sounding. It keeps the newest `maxEntries` entries so that a long headless run
// does not grow without end; `TotalStarts()` counts all.

#include <cstddef>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioSink.h"

namespace breakroom::platform::audio {

class RecordingAudioSink final : public AudioSink {
public:
    enum class Kind { Start, Change, Stop };
    struct Entry {
        Kind kind = Kind::Start;
        VoiceId voice = 0;
        std::string clip;    // the clip's name
        std::string source;  // the source object's path
        VoiceParams params;  // after the entry
        bool oneShot = false;
        double time = 0;  // unscaled seconds
    };

    explicit RecordingAudioSink(std::size_t maxEntries = 4096) : _maxEntries(maxEntries) {}

    void OnStart(const VoiceStart& start) override;
    void OnChange(VoiceId voice, const VoiceParams& params, double time) override;
    void OnStop(VoiceId voice, double time) override;

    const std::deque<Entry>& Entries() const { return _entries; }
    // The start entries, oldest first.
    std::vector<Entry> Starts() const;
    // How many voices of the clip started (among the kept entries).
    int CountStarts(std::string_view clip) const;
    std::size_t TotalStarts() const { return _totalStarts; }

    // The voices sounding now, by id, each as it sounds now.
    const std::map<VoiceId, Entry>& Playing() const { return _playing; }
    bool IsPlaying(std::string_view clip) const;
    void Clear();

private:
    void Keep(Entry e);

    std::size_t _maxEntries;
    std::deque<Entry> _entries;
    std::map<VoiceId, Entry> _playing;
    std::size_t _totalStarts = 0;
};

}  // namespace breakroom::platform::audio
