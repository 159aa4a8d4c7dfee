#pragma once
// A sound held in memory: 16-bit samples, interleaved by channel, at a sample rate. Clips are
// resources found by name (the file name without ".wav" for the clips of content/audio/).
// The samples are shared and never change, so a mixer on another thread may keep them while
// it plays, even after the clip is removed from the resources.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Resources.h"
#include "platform/engine/Result.h"

namespace breakroom::platform::audio {

class AudioClip final : public engine::Resource {
public:
    // A clip of `samples` (interleaved, a whole number of frames), or nullptr with the reason in
    // `whyRefused` when the channels (1..8), the rate (at least 1) or the sample count do not fit.
    static std::unique_ptr<AudioClip> Create(std::string name, int channels, int frequency,
                                             std::vector<std::int16_t> samples,
                                             std::string* whyRefused = nullptr);
    // A clip from the bytes of a WAVE file (see WavReader.h); the error names the clip.
    static engine::Result<std::unique_ptr<AudioClip>> FromWav(std::string name,
                                                              std::span<const std::uint8_t> bytes);
    // A clip from a WAVE file, named after the file without its extension; the error names the
    // file.
    static engine::Result<std::unique_ptr<AudioClip>> LoadWavFile(
        const std::filesystem::path& path);

    int channels() const { return _channels; }
    // Sample frames per second.
    int frequency() const { return _frequency; }
    // Length in sample frames.
    std::int64_t samples() const { return _frames; }
    // Length in seconds at normal pitch.
    float length() const {
        return static_cast<float>(static_cast<double>(_frames) / static_cast<double>(_frequency));
    }
    std::span<const std::int16_t> data() const { return *_data; }
    std::shared_ptr<const std::vector<std::int16_t>> sharedData() const { return _data; }

private:
    AudioClip() = default;
    int _channels = 1;
    int _frequency = 44100;
    std::int64_t _frames = 0;
    std::shared_ptr<const std::vector<std::int16_t>> _data;
};

}  // namespace breakroom::platform::audio
