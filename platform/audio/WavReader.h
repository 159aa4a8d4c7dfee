#pragma once
// Reads the sound files of the content: RIFF/WAVE files of 16-bit PCM samples, 1 to 8
// channels. Every size in the file is checked against the bytes there are, so a truncated or
// malformed file is refused with the reason and the byte offset, never read past its end.

#include <cstdint>
#include <iterator>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace breakroom::platform::audio {

struct WavData {
    int channels = 1;
    int sampleRate = 44100;             // frames per second
    std::vector<std::int16_t> samples;  // interleaved, frames * channels
    std::int64_t frames() const { return channels > 0 ? std::ssize(samples) / channels : 0; }
};

// The samples of a whole WAVE file held in `bytes`, or nullopt with the reason in `whyRefused`
// (when given). Chunks other than "fmt " and "data" are skipped; bytes after the RIFF chunk
// are ignored. The format is PCM (tag 1, or the extensible tag with a PCM sub-format).
std::optional<WavData> ReadWav(std::span<const std::uint8_t> bytes,
                               std::string* whyRefused = nullptr);

}  // namespace breakroom::platform::audio
