#pragma once
// The headless sink: records every start, change and stop (which clip, from which source,
// when, at which volume) for tests, bots and the headless host's summary, and knows which
// voices are sounding. It keeps the newest `maxEntries` entries so that a long headless run
// does not grow without end; `TotalStarts()` counts all.
//
// Recording allocates nothing once the sink is made: the entries live in a ring reserved up
// front, and names are kept inline in each entry (a longer name keeps its first
// `kNameCapacity` or `kPathCapacity` bytes).

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/audio/AudioSink.h"

namespace breakroom::platform::audio {

// A name stored in place, up to N bytes; compares and prints as its text.
template <std::size_t N>
class InlineName {
public:
    InlineName() = default;
    InlineName(std::string_view text) { Assign(text); }
    void Assign(std::string_view text) {
        _size = std::min(text.size(), N);
        std::memcpy(_data, text.data(), _size);
    }
    std::string_view view() const { return {_data, _size}; }
    operator std::string_view() const { return view(); }
    bool empty() const { return _size == 0; }
    friend bool operator==(const InlineName& a, std::string_view b) { return a.view() == b; }
    friend std::ostream& operator<<(std::ostream& out, const InlineName& n) {
        return out << n.view();
    }

private:
    char _data[N] = {};
    std::size_t _size = 0;
};

class RecordingAudioSink final : public AudioSink {
public:
    static constexpr std::size_t kNameCapacity = 64;   // a clip's name
    static constexpr std::size_t kPathCapacity = 160;  // a source object's path

    enum class Kind { Start, Change, Stop };
    struct Entry {
        Kind kind = Kind::Start;
        VoiceId voice = 0;
        InlineName<kNameCapacity> clip;    // the clip's name
        InlineName<kPathCapacity> source;  // the source object's path
        VoiceParams params;                // after the entry
        bool oneShot = false;
        double time = 0;  // unscaled seconds
    };

    // The kept entries, oldest first.
    class EntryList {
    public:
        class Iterator {
        public:
            using iterator_category = std::forward_iterator_tag;
            using value_type = Entry;
            using difference_type = std::ptrdiff_t;
            using pointer = const Entry*;
            using reference = const Entry&;
            Iterator() = default;
            Iterator(const EntryList* list, std::size_t i) : _list(list), _i(i) {}
            const Entry& operator*() const { return (*_list)[_i]; }
            const Entry* operator->() const { return &(*_list)[_i]; }
            Iterator& operator++() {
                ++_i;
                return *this;
            }
            Iterator operator++(int) {
                Iterator old = *this;
                ++_i;
                return old;
            }
            friend bool operator==(const Iterator& a, const Iterator& b) { return a._i == b._i; }

        private:
            const EntryList* _list = nullptr;
            std::size_t _i = 0;
        };

        std::size_t size() const { return _ring.size(); }
        bool empty() const { return _ring.empty(); }
        const Entry& operator[](std::size_t i) const { return _ring[(_head + i) % _ring.size()]; }
        const Entry& front() const { return (*this)[0]; }
        const Entry& back() const { return (*this)[size() - 1]; }
        Iterator begin() const { return {this, 0}; }
        Iterator end() const { return {this, size()}; }

    private:
        friend class RecordingAudioSink;
        std::vector<Entry> _ring;  // full once `_head` moves; capacity reserved up front
        std::size_t _head = 0;     // the oldest entry once the ring is full
    };

    explicit RecordingAudioSink(std::size_t maxEntries = 4096);

    void OnStart(const VoiceStart& start) override;
    void OnChange(VoiceId voice, const VoiceParams& params, double time) override;
    void OnStop(VoiceId voice, double time) override;

    const EntryList& Entries() const { return _entries; }
    // The start entries, oldest first.
    std::vector<Entry> Starts() const;
    // How many voices of the clip started (among the kept entries).
    int CountStarts(std::string_view clip) const;
    std::size_t TotalStarts() const { return _totalStarts; }

    // The voices sounding now, by id (oldest first), each as it sounds now.
    const std::vector<std::pair<VoiceId, Entry>>& Playing() const { return _playing; }
    bool IsPlaying(std::string_view clip) const;
    void Clear();

private:
    void Keep(const Entry& e);
    std::pair<VoiceId, Entry>* FindPlaying(VoiceId voice);

    std::size_t _maxEntries;
    EntryList _entries;
    std::vector<std::pair<VoiceId, Entry>> _playing;  // ids rise, so it stays sorted
    std::size_t _totalStarts = 0;
};

}  // namespace breakroom::platform::audio
