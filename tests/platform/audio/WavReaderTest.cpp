/*
 * Passes byte vectors, most of them built with WavBytes, to ReadWav and checks both outcomes: a
 * result with the exact samples, or no result and a reason that contains the expected words. After
 * the good files come a table of malformed ones and then cut and scrambled copies of a good file.
 * The last test goes through AudioClip, which adds the clip's name and its length in seconds.
 */
#include "platform/audio/WavReader.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Random.h"
#include "tests/platform/audio/WavBytes.h"

namespace breakroom::platform::audio {
namespace {

using testing::WavBytes;
using Bytes = std::vector<std::uint8_t>;

TEST(WavReader, ReadsMonoSamplesExactly) {
    // Holds both ends of the 16-bit range and -1, so a slip in sign or byte order changes at least
    // one value.
    const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234};
    std::string why;
    auto wav = ReadWav(WavBytes::Pcm16(1, 22050, samples), &why);
    ASSERT_TRUE(wav) << why;
    EXPECT_EQ(wav->channels, 1);
    EXPECT_EQ(wav->sampleRate, 22050);
    EXPECT_EQ(wav->samples, samples);
    EXPECT_EQ(wav->frames(), 6);
}

TEST(WavReader, SkipsOtherChunksWithTheirPaddingAndReadsExtensiblePcm) {
    const std::vector<std::int16_t> samples = {10, -10, 20, -20};
    // A reader that forgot the pad byte after the 3-byte LIST body would look for the next chunk
    // one byte too early and miss the format.
    Bytes wav = WavBytes()
                    .Chunk("LIST", {'a', 'b', 'c'})  // odd size: a pad byte follows
                    .ExtensibleFormat(2, 8000, 1)
                    .Chunk("junk", {1, 2})
                    .Data(samples)
                    .Finish();
    wav.insert(wav.end(), {9, 9, 9});  // bytes after the RIFF chunk are ignored
    std::string why;
    auto read = ReadWav(wav, &why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->channels, 2);
    // Four interleaved samples over two channels make two frames.
    EXPECT_EQ(read->frames(), 2);
    EXPECT_EQ(read->samples, samples);
}

TEST(WavReader, AcceptsAFileWithNoSamples) {
    // The reason argument may be left out. An empty data chunk is still a valid file, so there is
    // a result, with zero frames.
    auto wav = ReadWav(WavBytes::Pcm16(1, 8000, {}));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->frames(), 0);
}

TEST(WavReader, RefusesMalformedFilesSayingWhy) {
    const std::vector<std::int16_t> four = {1, 2, 3, 4};
    // The bytes are made by a function so that each case can build a good file and then spoil it.
    // The reason is matched as a substring, which leaves the rest of the message free to change.
    struct Case {
        const char* what;
        std::function<Bytes()> make;
        const char* reason;  // part of the reason
    };
    const Case cases[] = {
        {"empty", [] { return Bytes{}; }, "not a WAVE file"},
        {"too short",
         [] {
             return Bytes{'R', 'I', 'F', 'F'};
         },
         "not a WAVE file"},
        {"not RIFF",
         [&] {
             Bytes b = WavBytes::Pcm16(1, 8000, four);
             b[0] = 'X';
             return b;
         },
         "not a WAVE file"},
        {"not WAVE",
         [&] {
             // Byte 8 is the 'W' of "WAVE", after the RIFF id and its size.
             Bytes b = WavBytes::Pcm16(1, 8000, four);
             b[8] = 'A';
             return b;
         },
         "not a WAVE file"},
        {"truncated file",
         [&] {
             const Bytes b = WavBytes::Pcm16(1, 8000, four);
             // The RIFF size still describes all 52 bytes, but only 49 are left.
             return Bytes(b.begin(), b.end() - 3);
         },
         "truncated"},
        {"data claims more than there is",
         [&] {
             Bytes b = WavBytes::Pcm16(1, 8000, four);
             // The data chunk starts at 12 + 24 = 36, so its size is at 40. The claim is close to
             // 2^32: added to the body's offset of 44 in 32 bits it would wrap round to 28 and
             // seem to fit.
             WavBytes::Set32(b, 40, 0xFFFFFFF0u);  // the data chunk's size
             return b;
         },
         "chunk 'data' at byte 36 claims"},
        {"fmt too short", [] { return WavBytes().Chunk("fmt ", Bytes(14, 0)).Finish(); },
         "fewer than 16"},
        {"extensible fmt too short",
         [] {
             // A 16-byte body is long enough for plain PCM, but the extensible tag 0xFFFE, stored
             // low byte first, calls for 40.
             Bytes body(16, 0);
             body[0] = 0xFE;
             body[1] = 0xFF;
             return WavBytes().Chunk("fmt ", body).Finish();
         },
         "fewer than 40"},
        {"float samples", [&] { return WavBytes().Format(3, 1, 8000, 32).Data(four).Finish(); },
         "not PCM"},
        {"extensible non-PCM",
         [&] { return WavBytes().ExtensibleFormat(1, 8000, 3).Data(four).Finish(); }, "not PCM"},
        {"8-bit samples", [&] { return WavBytes().Format(1, 1, 8000, 8).Data(four).Finish(); },
         "8-bit samples"},
        {"no channels", [&] { return WavBytes().Format(1, 0, 8000, 16, 2).Data(four).Finish(); },
         "0 channels"},
        {"nine channels", [&] { return WavBytes().Format(1, 9, 8000, 16).Data(four).Finish(); },
         "9 channels"},
        {"rate 0", [&] { return WavBytes().Format(1, 1, 0, 16).Data(four).Finish(); },
         "sample rate 0"},
        {"block align wrong",
         [&] { return WavBytes().Format(1, 2, 8000, 16, 2).Data(four).Finish(); }, "block align 2"},
        {"no fmt", [&] { return WavBytes().Data(four).Finish(); }, "no 'fmt '"},
        {"no data", [] { return WavBytes().Format(1, 1, 8000, 16).Finish(); }, "no 'data'"},
        {"part of a frame",
         [] {
             // Three samples are 6 bytes, which is one and a half frames of 4 bytes.
             return WavBytes().Format(1, 2, 8000, 16).Data({1, 2, 3}).Finish();
         },
         "not a whole number of 4-byte frames"},
        {"two fmt chunks",
         [&] {
             return WavBytes().Format(1, 1, 8000, 16).Format(1, 1, 8000, 16).Data(four).Finish();
         },
         "a second 'fmt '"},
    };
    for (const Case& c : cases) {
        // A fresh string for each case, so an earlier message cannot satisfy the search.
        std::string why;
        EXPECT_FALSE(ReadWav(c.make(), &why)) << c.what;
        EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
    }
}

TEST(WavReader, NeverReadsPastTheBytesOfACutOrScrambledFile) {
    // Every prefix of a good file, and files with bytes changed at random, either read or are
    // refused; the sanitizer builds catch any read outside the buffer.
    const Bytes good = WavBytes()
                           .Chunk("LIST", {1, 2, 3})
                           .Format(1, 2, 8000, 16)
                           .Data({1, 2, 3, 4, 5, 6})
                           .Finish();
    // Stops short of the full length, since the whole file is valid; each shorter one must be
    // refused.
    for (std::size_t n = 0; n < good.size(); ++n) {
        const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(ReadWav(cut)) << "cut to " << n << " bytes";
    }
    // The fixed seed gives the same changes on each run, so a failure can be repeated.
    engine::Random random(7);
    for (int round = 0; round < 2000; ++round) {
        // Starts again from the good file, so at most three bytes differ. Changes that hit only
        // sample values leave the file readable, which is why the result is not checked.
        Bytes b = good;
        for (int k = 0; k < 3; ++k) {
            const auto at = static_cast<std::size_t>(random.Range(0, static_cast<int>(b.size())));
            b[at] = static_cast<std::uint8_t>(random.NextU32());
        }
        (void)ReadWav(b);
    }
}

TEST(AudioClip, TakesItsLengthFromTheSamples) {
    auto made =
        AudioClip::FromWav("beep", WavBytes::Pcm16(2, 8000, std::vector<std::int16_t>(8000)));
    ASSERT_TRUE(made) << made.ErrorMessage();
    const AudioClip& clip = **made;
    EXPECT_EQ(clip.name(), "beep");
    EXPECT_EQ(clip.channels(), 2);
    EXPECT_EQ(clip.frequency(), 8000);
    // Counts samples per channel: 8000 values over 2 channels are 4000, and at 8000 per second
    // they last 0.5 s.
    EXPECT_EQ(clip.samples(), 4000);
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);

    auto bad = AudioClip::FromWav("bad", Bytes{1, 2, 3});
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.ErrorMessage().find("clip 'bad'"), std::string::npos) << bad.ErrorMessage();
    std::string why;
    // Create returns a null clip and gives its reason through the pointer, whereas FromWav returns
    // a result that carries its own message. Three samples cannot fill two channels evenly.
    EXPECT_FALSE(AudioClip::Create("odd", 2, 8000, {1, 2, 3}, &why));
    EXPECT_NE(why.find("not a whole number"), std::string::npos) << why;
}

}  // namespace
}  // namespace breakroom::platform::audio
