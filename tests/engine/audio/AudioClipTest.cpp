// Clips: made in code, decoded from WAV files, and the silent stand-in for anything that fails.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Debug.h"

namespace engine {
namespace {

// A file in a folder of this process's own (ctest runs the cases in parallel processes), removed with
// everything in it when the process ends.
std::filesystem::path TempPath(const std::string& name) {
    // The folder's lifetime is tied to this struct: its path holds the process id, so two
    // processes running at once never share it, and the destructor deletes it.
    struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("brimful_clip_" + std::to_string(getpid()));
        // The error_code overload reports a failed delete through ec instead of throwing; an
        // exception leaving a destructor would terminate the process.
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    // Built on the first call and shared by later ones, then destroyed at normal process exit.
    // That also clears up files left when a failed ASSERT returns from a test before its own
    // remove.
    static const Folder folder;
    // Does nothing when the folder is already there, so repeated calls are fine.
    std::filesystem::create_directories(folder.path);
    return folder.path / name;
}

// A WAV image with the given format fields and raw sample bytes.
std::string WavBytes(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                     const std::string& data, bool withList = false) {
    // WAV fields are little-endian, so the low byte goes first: 0x1234 becomes 34 12.
    auto u16 = [](std::uint16_t v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    };
    auto u32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                           static_cast<char>((v >> 16) & 0xFF), static_cast<char>(v >> 24)};
    };
    // Bytes in one frame over all channels: 2 channels of 24 bits give 6. The division is
    // integral, so the 4-bit mono case gets 0, and a byte rate of 0 with it.
    const std::uint16_t block = static_cast<std::uint16_t>(channels * bits / 8);
    // The order is fixed by the format and adds up to 16 bytes (2+2+4+4+2+2).
    std::string fmt = u16(format) + u16(channels) + u32(rate) + u32(rate * block) + u16(block) + u16(bits);
    std::string body = "WAVE";
    body += "fmt " + u32(static_cast<std::uint32_t>(fmt.size())) + fmt;
    // The size field says 3 and leaves out the pad byte, so a reader must round up to 4 or it
    // looks for the data chunk one byte too early.
    if (withList) body += "LIST" + u32(3) + "abc" + std::string(1, '\0'); // odd-sized chunk, padded
    body += "data" + u32(static_cast<std::uint32_t>(data.size())) + data;
    // The RIFF size counts from "WAVE" onwards, 8 bytes less than the whole file.
    return "RIFF" + u32(static_cast<std::uint32_t>(body.size())) + body;
}

void WriteFile(const std::filesystem::path& p, const std::string& bytes) {
    // The stream is a temporary, closed at the end of this statement, so the bytes are on file
    // before a test loads it.
    std::ofstream(p, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

TEST(AudioClipTest, CreatedFromSamplesReportsItsShape) {
    // The samples are interleaved: 44100 floats over 2 channels make 22050 frames. samples()
    // counts frames, not floats, and 22050 / 44100 Hz gives the 0.5 s below.
    auto clip = AudioClip::Create("tone", std::vector<float>(2 * 22050, 0.25f), 2, 44100);
    EXPECT_EQ(clip->name(), "tone");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 44100);
    EXPECT_EQ(clip->samples(), 22050);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_FALSE(clip->isFallback());
    // Room for two stereo frames. The offset counts frames too: from 22048 it reads the last two,
    // 22048 and 22049, while from 22049 it would need frame 22050, which does not exist.
    std::vector<float> four(4);
    EXPECT_TRUE(clip->GetData(four, 22048));
    EXPECT_FLOAT_EQ(four[3], 0.25f);
    EXPECT_FALSE(clip->GetData(four, 22049)); // runs off the end
}

TEST(AudioClipTest, BadArgumentsGiveTheSilentStandIn) {
    Debug::ClearRecent();
    // Three samples cannot be split into whole stereo frames; the next clip fails on its zero
    // channels instead.
    auto odd = AudioClip::Create("odd", std::vector<float>(3), 2, 44100);
    auto none = AudioClip::Create("none", {}, 0, 44100);
    for (const auto& clip : {odd, none}) {
        EXPECT_TRUE(clip->isFallback());
        EXPECT_GT(clip->samples(), 0);
        for (float s : clip->data())
            EXPECT_EQ(s, 0.0f);
    }
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "'odd'"));
}

TEST(AudioClipTest, DecodesEveryPcmLayout) {
    struct Case {
        const char* name;
        std::uint16_t format, bits;
        std::string data; // two stereo frames
        float expected[4];
    };
    // Lengths are given because the data holds zero bytes, which would end a plain C string.
    // Worked values: s16 00 40 is 0x4000, 16384 / 32768 = 0.5; u8 is centred on 128, so C0 is (192
    // - 128) / 128 = 0.5; s24 00 00 40 is 0x400000 / 2^23 = 0.5.
    const Case cases[] = {
        {"s16",
         1,
         16,
         std::string("\x00\x40\x00\xC0\xFF\x7F\x00\x80", 8),
         {0.5f, -0.5f, 32767 / 32768.0f, -1.0f}},
        {"u8", 1, 8, std::string("\x80\xC0\x40\x00", 4), {0.0f, 0.5f, -0.5f, -1.0f}},
        {"s24",
         1,
         24,
         std::string("\x00\x00\x40\x00\x00\xC0\x00\x00\x00\x00\x00\x80", 12),
         {0.5f, -0.5f, 0.0f, -1.0f}},
        {"f32",
         3,
         32,
         std::string("\x00\x00\x00\x3F\x00\x00\x80\xBE\x00\x00\x00\x00\x00\x00\x80\x3F", 16),
         {0.5f, -0.25f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        const auto path = TempPath(std::string(c.name) + ".wav");
        // The extra LIST chunk is on for each layout, so the loader also has to step over a chunk
        // it does not need.
        WriteFile(path, WavBytes(c.format, 2, 22050, c.bits, c.data, true));
        auto clip = AudioClip::LoadWav(path.string());
        ASSERT_FALSE(clip->isFallback()) << c.name;
        EXPECT_EQ(clip->name(), std::string(c.name));
        EXPECT_EQ(clip->channels(), 2);
        EXPECT_EQ(clip->frequency(), 22050);
        // Must stop the test on failure, as the loop below indexes four samples.
        ASSERT_EQ(clip->samples(), 2) << c.name;
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(clip->data()[static_cast<std::size_t>(i)], c.expected[i], 1e-6f) << c.name;
        std::filesystem::remove(path);
    }
}

TEST(AudioClipTest, MissingOrBrokenFilesLogTheFileAndYieldSilence) {
    // 200 mono frames in 444 bytes: 12 of RIFF header, 24 of fmt chunk, 8 of data header and 400
    // of samples. Cutting 100 leaves a data header that still claims 400; keeping 36 ends right
    // after the fmt chunk.
    const std::string good = WavBytes(1, 1, 44100, 16, std::string(400, '\x10'));
    struct Case {
        const char* name;
        std::string bytes; // empty name: no file at all
        const char* reason;
    };
    const Case cases[] = {
        {"missing", "", "cannot open"},
        {"empty", std::string(), "not a RIFF/WAVE file"},
        {"text", "hello, this is not a sound", "not a RIFF/WAVE file"},
        {"truncated", good.substr(0, good.size() - 100), "truncated data chunk"},
        {"adpcm", WavBytes(2, 1, 44100, 4, std::string(16, '\0')), "not PCM"},
        {"nodata", good.substr(0, 36), "no data chunk"},
    };
    for (const Case& c : cases) {
        const auto path = TempPath(std::string(c.name) + ".wav");
        // The case name decides, not the bytes: "missing" and "empty" both have none, but "empty"
        // still gets a file of length zero.
        if (std::string(c.name) != "missing") WriteFile(path, c.bytes);
        // Cleared for each case, since two of them expect the same reason and an old message would
        // satisfy the later one.
        Debug::ClearRecent();
        auto clip = AudioClip::LoadWav(path.string());
        EXPECT_TRUE(clip->isFallback()) << c.name;
        EXPECT_EQ(clip->name(), std::string(c.name));
        EXPECT_GT(clip->samples(), 0);
        EXPECT_LE(clip->length(), 0.2f);
        EXPECT_TRUE(Debug::Contains(LogLevel::Error, path.string())) << c.name;
        EXPECT_TRUE(Debug::Contains(LogLevel::Error, c.reason)) << c.name;
        std::filesystem::remove(path);
    }
}

TEST(AudioClipTest, GeneratedSoundsAreSharedByName) {
    auto a = AudioClip::LoadGenerated("click");
    auto b = AudioClip::LoadGenerated("click");
    // Compares the handles, so both calls must give the same clip object, not just equal samples.
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a->isFallback());
    Debug::ClearRecent();
    auto missing = AudioClip::LoadGenerated("no_such_sound");
    EXPECT_TRUE(missing->isFallback());
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "no_such_sound.wav"));
}

} // namespace
} // namespace engine
