/*
 * Format, ExtensibleFormat and Data each build a chunk body and hand it to Chunk, which appends it
 * to one shared buffer; Finish puts the RIFF header in front. Chunks keep the order of the calls
 * and are not checked, so a caller can leave one out, repeat it or make it contradict the rest.
 * Numbers are written little-endian.
 */
#pragma once
// Builds WAVE files in memory for the audio tests, chunk by chunk, so that a test can write a
// good file or break exactly one thing in it.

#include <cstdint>
#include <string>
#include <vector>

namespace breakroom::platform::audio::testing {

class WavBytes {
public:
    // A whole 16-bit PCM file: "fmt " then "data".
    static std::vector<std::uint8_t> Pcm16(int channels, int rate,
                                           const std::vector<std::int16_t>& samples) {
        WavBytes w;
        w.Format(1, channels, rate, 16);
        w.Data(samples);
        return w.Finish();
    }

    WavBytes& Format(int tag, int channels, int rate, int bits, int blockAlign = -1) {
        // Left at -1, the frame size is derived: 2 channels of 16 bits give 2 * 16 / 8 = 4 bytes.
        // A value of 0 or more is written as given, even a wrong one, and the byte rate follows
        // it.
        const int align = blockAlign >= 0 ? blockAlign : channels * bits / 8;
        std::vector<std::uint8_t> b;
        Put16(b, tag);
        Put16(b, channels);
        Put32(b, static_cast<std::uint32_t>(rate));
        Put32(b, static_cast<std::uint32_t>(rate * align));
        Put16(b, align);
        Put16(b, bits);
        return Chunk("fmt ", b);
    }
    WavBytes& ExtensibleFormat(int channels, int rate, int subFormat) {
        std::vector<std::uint8_t> b;
        Put16(b, 0xFFFE);
        Put16(b, channels);
        Put32(b, static_cast<std::uint32_t>(rate));
        Put32(b, static_cast<std::uint32_t>(rate * channels * 2));
        Put16(b, channels * 2);
        Put16(b, 16);
        Put16(b, 22);  // extension size
        Put16(b, 16);  // valid bits
        Put32(b, 0);   // channel mask
        Put16(b, subFormat);
        // 26 bytes are written so far; 14 more make the 40 of an extensible format body.
        b.resize(b.size() + 14, 0);  // the rest of the sub-format id
        return Chunk("fmt ", b);
    }
    WavBytes& Data(const std::vector<std::int16_t>& samples) {
        std::vector<std::uint8_t> b;
        for (std::int16_t s : samples)
            Put16(b, static_cast<std::uint16_t>(s));
        return Chunk("data", b);
    }
    WavBytes& Chunk(const std::string& id, const std::vector<std::uint8_t>& body) {
        _body.insert(_body.end(), id.begin(), id.end());
        Put32(_body, static_cast<std::uint32_t>(body.size()));
        _body.insert(_body.end(), body.begin(), body.end());
        // RIFF chunks start at even offsets. The pad byte is not counted in the size: a 3-byte
        // body says 3 but takes 8 + 3 + 1 = 12 bytes.
        if (body.size() % 2)
            _body.push_back(0);
        return *this;
    }
    std::vector<std::uint8_t> Finish() const {
        std::vector<std::uint8_t> out = {'R', 'I', 'F', 'F'};
        // The size leaves out the first 8 bytes but counts "WAVE": 40 bytes of chunks give 44 in a
        // 52-byte file.
        Put32(out, static_cast<std::uint32_t>(4 + _body.size()));
        out.insert(out.end(), {'W', 'A', 'V', 'E'});
        out.insert(out.end(), _body.begin(), _body.end());
        return out;
    }

    static void Put16(std::vector<std::uint8_t>& b, int v) {
        b.push_back(static_cast<std::uint8_t>(v & 0xff));
        b.push_back(static_cast<std::uint8_t>((v >> 8) & 0xff));
    }
    static void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xff));
    }
    // Overwrites four bytes at `at` with v, little-endian.
    static void Set32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
        // Writes in place without growing the vector, so at + 4 must not exceed its size.
        for (int i = 0; i < 4; ++i)
            b[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xff);
    }

private:
    std::vector<std::uint8_t> _body;
};

}  // namespace breakroom::platform::audio::testing
