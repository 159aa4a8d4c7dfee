/*
 * Parses a WAVE image in one pass over its chunks, then decodes the samples. The walk checks the
 * format fields and only notes where the sample data lies, so the two chunks may come in either
 * order. The byte helpers do no bounds checks of their own; ReadWav proves the range before each
 * use. Any failed check leaves through Refuse, so no partly filled result is returned.
 */
#include "platform/audio/WavReader.h"

#include <fmt/format.h>

namespace breakroom::platform::audio {

namespace {

// Little-endian: bytes 34 12 (hex) give 0x1234. The caller must make sure that at + 1 lies inside
// the span.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
    // Each byte is widened to unsigned before its shift, so a top byte of 0x80 or more never
    // passes through a signed int.
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
// The array of 5 is four characters and the terminator, which is not compared. Ids shorter than
// four letters need their spaces, as in "fmt ".
bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char (&tag)[5]) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (b[at + i] != static_cast<std::uint8_t>(tag[i]))
            return false;
    }
    return true;
}
// The chunk id for messages, with bytes that are not printable shown as '?'.
std::string TagText(std::span<const std::uint8_t> b, std::size_t at) {
    std::string s;
    for (std::size_t i = 0; i < 4; ++i) {
        const char c = static_cast<char>(b[at + i]);
        s += (c >= 0x20 && c < 0x7f) ? c : '?';
    }
    return s;
}

// Lets a failed check report and return in one statement; a null `why` drops the reason.
std::optional<WavData> Refuse(std::string* why, std::string reason) {
    if (why)
        *why = std::move(reason);
    return std::nullopt;
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;
constexpr std::uint32_t kMaxSampleRate = 384000;

}  // namespace

std::optional<WavData> ReadWav(std::span<const std::uint8_t> bytes, std::string* whyRefused) {
    // The length test must come first, as it keeps both Tag calls inside the bytes.
    if (bytes.size() < 12 || !Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) {
        return Refuse(whyRefused, "not a WAVE file: it does not begin with 'RIFF' .... 'WAVE'");
    }
    // Held in 64 bits so that adding 8 below cannot wrap for a claimed size near the 32-bit limit.
    const std::uint64_t riffSize = U32(bytes, 4);
    // The claimed size leaves out the 8 bytes of id and size but counts the 4 of 'WAVE', hence the
    // minimum of 4.
    if (riffSize < 4 || riffSize + 8 > bytes.size()) {
        return Refuse(whyRefused, fmt::format("the RIFF chunk claims {} bytes but the file has {} "
                                              "after its header (truncated?)",
                                              riffSize, bytes.size() - 8));
    }
    const std::size_t end = static_cast<std::size_t>(riffSize) + 8;

    bool haveFormat = false;
    int channels = 0;
    std::uint32_t sampleRate = 0;
    std::size_t blockAlign = 0;
    std::optional<std::size_t> dataAt;
    std::size_t dataSize = 0;

    std::size_t at = 12;
    // Needs a whole 8-byte chunk header; a shorter remainder is ignored.
    while (at + 8 <= end) {
        const std::uint32_t size = U32(bytes, at + 4);
        const std::size_t body = at + 8;
        // The loop condition makes body at most end, so the subtraction cannot wrap. With body 44
        // and end 100, a size of 56 passes and 57 is refused.
        if (size > end - body) {
            return Refuse(whyRefused,
                          fmt::format("chunk '{}' at byte {} claims {} bytes but only {} remain",
                                      TagText(bytes, at), at, size, end - body));
        }
        if (Tag(bytes, at, "fmt ")) {
            if (haveFormat)
                return Refuse(whyRefused, fmt::format("a second 'fmt ' chunk at byte {}", at));
            if (size < 16) {
                return Refuse(whyRefused,
                              fmt::format("the 'fmt ' chunk at byte {} has {} bytes, fewer than 16",
                                          at, size));
            }
            std::uint16_t tag = U16(bytes, body);
            // The extensible tag only says that the real format is in the sub-format id, which
            // starts 24 bytes into the body; the 40-byte minimum covers that id whole.
            if (tag == kFormatExtensible) {
                if (size < 40) {
                    return Refuse(whyRefused,
                                  fmt::format("the extensible 'fmt ' chunk at byte {} has {} "
                                              "bytes, fewer than 40",
                                              at, size));
                }
                tag = U16(bytes, body + 24);  // the first field of the sub-format id
            }
            if (tag != kFormatPcm) {
                return Refuse(whyRefused,
                              fmt::format("format {} at byte {} is not PCM (format 1)", tag, body));
            }
            channels = U16(bytes, body + 2);
            sampleRate = U32(bytes, body + 4);
            blockAlign = U16(bytes, body + 12);
            const int bits = U16(bytes, body + 14);
            if (bits != 16) {
                return Refuse(whyRefused,
                              fmt::format("{}-bit samples; only 16-bit PCM is read", bits));
            }
            if (channels < 1 || channels > kMaxChannels) {
                return Refuse(whyRefused,
                              fmt::format("{} channels; 1 to {} are read", channels, kMaxChannels));
            }
            if (sampleRate < 1 || sampleRate > kMaxSampleRate) {
                return Refuse(whyRefused, fmt::format("sample rate {} is outside 1..{}", sampleRate,
                                                      kMaxSampleRate));
            }
            // Stereo must give 4. Since channels is at least 1 by now, this also guarantees a
            // nonzero divisor for the frame check after the loop.
            if (blockAlign != static_cast<std::size_t>(channels) * 2) {
                return Refuse(whyRefused,
                              fmt::format("block align {} does not match {} channels of 16 bits",
                                          blockAlign, channels));
            }
            haveFormat = true;
        } else if (Tag(bytes, at, "data")) {
            if (dataAt)
                return Refuse(whyRefused, fmt::format("a second 'data' chunk at byte {}", at));
            // Only the place is noted, as the format may not have been read yet.
            dataAt = body;
            dataSize = size;
        }
        // Chunks are padded to an even size; a missing final pad byte is tolerated.
        at = body + size + (size & 1u);
    }

    // Must precede the frame check below: without a format, blockAlign is still 0 and the
    // remainder would divide by zero.
    if (!haveFormat)
        return Refuse(whyRefused, "no 'fmt ' chunk");
    if (!dataAt)
        return Refuse(whyRefused, "no 'data' chunk");
    // For stereo, 12 bytes are three frames, while 10 would end halfway through one and are
    // refused. An empty data chunk passes and yields no samples.
    if (dataSize % blockAlign != 0) {
        return Refuse(whyRefused,
                      fmt::format("the 'data' chunk at byte {} has {} bytes, not a whole number of "
                                  "{}-byte frames",
                                  *dataAt - 8, dataSize, blockAlign));
    }

    WavData out;
    out.channels = channels;
    out.sampleRate = static_cast<int>(sampleRate);
    out.samples.resize(dataSize / 2);
    // The cast reads the 16 bits as two's complement: bytes 00 80 (hex) become -32768.
    for (std::size_t i = 0; i < out.samples.size(); ++i)
        out.samples[i] = static_cast<std::int16_t>(U16(bytes, *dataAt + 2 * i));
    return out;
}

}  // namespace breakroom::platform::audio
