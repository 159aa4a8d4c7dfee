/*
 * Turns samples or WAV bytes into clips. Both WAV loaders decode with ReadWav and pass the result
 * to Create, which checks the format and fills in the clip. A failure comes back as text, which
 * the loaders wrap in an error.
 */
#include "platform/audio/AudioClip.h"

#include <fmt/format.h>

#include "platform/audio/WavReader.h"
#include "platform/engine/Files.h"

namespace breakroom::platform::audio {

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int frequency,
                                             std::vector<std::int16_t> samples,
                                             std::string* whyRefused) {
    // Reads `name` by reference, so it may only be called before the name is moved into the clip.
    auto refuse = [&](std::string reason) -> std::unique_ptr<AudioClip> {
        if (whyRefused)
            *whyRefused = fmt::format("clip '{}': {}", name, reason);
        return nullptr;
    };
    if (channels < 1 || channels > 8)
        return refuse(fmt::format("{} channels; 1 to 8 are allowed", channels));
    if (frequency < 1)
        return refuse(fmt::format("frequency {} is not positive", frequency));
    // The channel check has to come first, since 0 channels would divide by zero here. 7 samples
    // in 2 channels leave 1 over and are refused.
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        return refuse(fmt::format("{} samples are not a whole number of {}-channel frames",
                                  samples.size(), channels));
    }
    auto clip = std::unique_ptr<AudioClip>(new AudioClip());
    clip->SetName(std::move(name));
    clip->_channels = channels;
    clip->_frequency = frequency;
    // Counted before the samples are moved away below. 88200 samples in 2 channels make 44100
    // frames.
    clip->_frames = static_cast<std::int64_t>(samples.size()) / channels;
    clip->_data = std::make_shared<const std::vector<std::int16_t>>(std::move(samples));
    return clip;
}

engine::Result<std::unique_ptr<AudioClip>> AudioClip::FromWav(std::string name,
                                                              std::span<const std::uint8_t> bytes) {
    std::string why;
    std::optional<WavData> wav = ReadWav(bytes, &why);
    if (!wav)
        return engine::Error{fmt::format("clip '{}': {}", name, why)};
    auto clip =
        Create(std::move(name), wav->channels, wav->sampleRate, std::move(wav->samples), &why);
    // Create has already put the clip's name into `why`, and `name` has been moved from by now.
    if (!clip)
        return engine::Error{why};
    return clip;
}

engine::Result<std::unique_ptr<AudioClip>> AudioClip::LoadWavFile(
    const std::filesystem::path& path) {
    auto bytes = engine::ReadWholeFile(path);
    if (!bytes)
        return bytes.GetError();
    std::string why;
    std::optional<WavData> wav = ReadWav(*bytes, &why);
    if (!wav)
        return engine::Error{fmt::format("{}: {}", path.string(), why)};
    auto clip =
        Create(path.stem().string(), wav->channels, wav->sampleRate, std::move(wav->samples), &why);
    if (!clip)
        return engine::Error{fmt::format("{}: {}", path.string(), why)};
    return clip;
}

}  // namespace breakroom::platform::audio
