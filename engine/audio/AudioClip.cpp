/*
 * Turns WAV files, or samples made in code, into immutable float clips. LoadGenerated maps a sound
 * name to a path and calls LoadWav, which reads the whole file into memory and passes it to
 * ParseWav; that walks the chunks and hands the sample data to DecodeSamples. The parsing helpers
 * report trouble as a reason string, which LoadWav logs before answering a silent clip. The only
 * shared state is LoadGenerated's cache, which has its own mutex.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <span>

#include "engine/core/Debug.h"
#include "engine/core/GameFile.h"

namespace engine {
namespace {

std::uint16_t ReadU16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
// Assembles the value least significant byte first, as RIFF stores it, so neither the host's byte
// order nor the alignment of p matters. The casts come before the shifts because a byte promoted
// to int could be shifted into the sign bit.
std::uint32_t ReadU32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Accepts both kinds of slash and drops only the last extension: "ui/click.v2.wav" gives
// "click.v2". A leading dot does not start an extension, so ".wav" stays whole.
std::string StemOf(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    std::string file = slash == std::string::npos ? path : path.substr(slash + 1);
    std::size_t dot = file.find_last_of('.');
    return dot == std::string::npos || dot == 0 ? file : file.substr(0, dot);
}

struct WavFormat {
    int formatTag = 0;
    int channels = 0;
    int frequency = 0;
    int bitsPerSample = 0;
    int blockAlign = 0;
};

// Decodes the data chunk into floats; answers an empty string on success, the reason otherwise. One loop
// per sample format (the music alone holds millions of samples).
std::string DecodeSamples(const WavFormat& f, const unsigned char* data, std::size_t bytes,
                          std::vector<float>& out) {
    const int bytesPerSample = f.bitsPerSample / 8;
    // The loops below step by sample size alone, so frames with padding are refused; 16-bit stereo
    // must have an alignment of 2 * 2 = 4. ParseWav has already required a channel and at least 8
    // bits, so an alignment that passes is nonzero and can divide.
    if (f.blockAlign != bytesPerSample * f.channels) return "inconsistent block alignment";
    // Drops a partial last frame: 10 bytes at 4 bytes a frame give 2 frames.
    const std::size_t frames = bytes / static_cast<std::size_t>(f.blockAlign);
    const std::size_t count = frames * static_cast<std::size_t>(f.channels);
    if (count > 0 && f.formatTag == 3 && bytesPerSample != 4) return "unsupported float sample size";
    if (count > 0 && f.formatTag != 3 && (bytesPerSample < 1 || bytesPerSample > 4))
        return "unsupported sample size";
    out.resize(count);
    float* o = out.data();
    const unsigned char* p = data;
    if (f.formatTag == 3) {
        for (std::size_t i = 0; i < count; ++i, p += 4) {
            // Rebuilds the float's bit pattern in host order first; memcpy then moves it without
            // breaking the aliasing rules.
            std::uint32_t bits = ReadU32(p);
            std::memcpy(&o[i], &bits, sizeof(float));
        }
        return {};
    }
    switch (bytesPerSample) {
    case 1:
        // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
        // gives about 0.992.
        for (std::size_t i = 0; i < count; ++i, ++p)
            o[i] = (static_cast<int>(p[0]) - 128) / 128.0f;
        break;
    case 2:
        // The signed cast restores the sign: 0x8000 reads as 32768, becomes -32768 and gives -1.
        for (std::size_t i = 0; i < count; ++i, p += 2)
            o[i] = static_cast<std::int16_t>(ReadU16(p)) / 32768.0f;
        break;
    case 3:
        for (std::size_t i = 0; i < count; ++i, p += 3) {
            // Puts the 24 bits in the top three bytes, so the sample's sign bit lands in bit 31
            // and no separate sign extension is needed. Bytes 00 00 40 become 0x40000000, which
            // gives 0.5.
            std::int32_t v = static_cast<std::int32_t>((static_cast<std::uint32_t>(p[0]) << 8) |
                                                       (static_cast<std::uint32_t>(p[1]) << 16) |
                                                       (static_cast<std::uint32_t>(p[2]) << 24));
            o[i] = static_cast<float>(v / 2147483648.0);
        }
        break;
    default:
        // Divides in double, which holds every 32-bit integer exactly, so the value is rounded
        // only once, on the way to float.
        for (std::size_t i = 0; i < count; ++i, p += 4)
            o[i] = static_cast<float>(static_cast<std::int32_t>(ReadU32(p)) / 2147483648.0);
        break;
    }
    return {};
}

// Parses a RIFF/WAVE image; answers an empty string on success, the reason otherwise.
std::string ParseWav(std::span<const unsigned char> file, WavFormat& format, std::vector<float>& out) {
    // The length test must come first, since the comparisons read as far as byte 12. Later bounds
    // use the real file length, not the size written in the RIFF header.
    if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
        std::memcmp(file.data() + 8, "WAVE", 4) != 0)
        return "not a RIFF/WAVE file";
    bool haveFormat = false;
    std::size_t pos = 12;
    // Needs a whole 8-byte chunk header, so a few stray bytes at the end simply finish the walk.
    while (pos + 8 <= file.size()) {
        const unsigned char* chunk = file.data() + pos;
        const std::uint32_t size = ReadU32(chunk + 4);
        const std::size_t body = pos + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || body + size > file.size()) return "truncated format chunk";
            const unsigned char* p = file.data() + body;
            format.formatTag = ReadU16(p);
            format.channels = ReadU16(p + 2);
            format.frequency = static_cast<int>(ReadU32(p + 4));
            format.blockAlign = ReadU16(p + 12);
            format.bitsPerSample = ReadU16(p + 14);
            // The extensible format keeps the real encoding in its sub-format field at offset 24,
            // hence the larger minimum size.
            if (format.formatTag == 0xFFFE) {
                if (size < 40) return "truncated extensible format chunk";
                format.formatTag = ReadU16(p + 24); // first two bytes of the sub-format identifier
            }
            if (format.formatTag != 1 && format.formatTag != 3) return "unsupported encoding (not PCM)";
            if (format.channels < 1 || format.frequency < 1) return "no channels or no sample rate";
            if (format.bitsPerSample % 8 != 0 || format.bitsPerSample < 8 || format.bitsPerSample > 32)
                return "unsupported sample size";
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            if (!haveFormat) return "data before the format chunk";
            if (body + size > file.size()) return "truncated data chunk";
            // The first data chunk ends the parse; whatever follows it is not looked at.
            return DecodeSamples(format, file.data() + body, size, out);
        }
        // Also steps over chunks of unknown type. A 5-byte chunk whose body starts at 20 puts the
        // next header at 20 + 5 + 1 = 26.
        pos = body + size + (size & 1u); // chunks are padded to even sizes
    }
    return haveFormat ? "no data chunk" : "no format chunk";
}

} // namespace

// Divides by channels, so callers must have checked that it is at least 1. The frame count comes
// from the member samples_, because the parameter has been moved from by then; samples_ must
// therefore stay declared before frames_.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int channels, int frequency, bool fallback)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), frequency_(frequency),
      frames_(static_cast<int>(samples_.size() / static_cast<std::size_t>(channels))), fallback_(fallback) {}

std::shared_ptr<AudioClip> AudioClip::Silent(std::string name) {
    // The constructor is private, so std::make_shared cannot reach it.
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::vector<float>(4410, 0.0f), 1, 44100, true));
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> interleaved, int channels,
                                             int frequency) {
    // The channel test guards the modulo against zero. An empty sample list passes and gives a
    // clip of zero frames that is not marked as a fallback.
    if (channels < 1 || frequency < 1 || interleaved.size() % static_cast<std::size_t>(channels) != 0) {
        Debug::LogError("AudioClip '" + name +
                        "': bad channel count, sample rate or sample count; using silence");
        return Silent(std::move(name));
    }
    return std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), std::move(interleaved), channels, frequency, false));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    std::string text, why;
    if (!GameFile::Read(path, text, &why)) {
        Debug::LogError("AudioClip: cannot open sound file '" + path + "' (" + why + "); using silence");
        return Silent(StemOf(path));
    }
    WavFormat format;
    std::vector<float> samples;
    const std::string reason =
        ParseWav({reinterpret_cast<const unsigned char*>(text.data()), text.size()}, format, samples);
    if (!reason.empty()) {
        Debug::LogError("AudioClip: broken sound file '" + path + "' (" + reason + "); using silence");
        return Silent(StemOf(path));
    }
    return std::shared_ptr<AudioClip>(
        new AudioClip(StemOf(path), std::move(samples), format.channels, format.frequency, false));
}

std::string AudioClip::GeneratedSoundPath(std::string_view soundName) {
    return std::string(BRIMFUL_GENERATED_DIR) + "/sounds/" + std::string(soundName) + ".wav";
}

std::shared_ptr<AudioClip> AudioClip::LoadGenerated(std::string_view soundName) {
    static std::mutex cacheMutex;
    static std::map<std::string, std::weak_ptr<AudioClip>, std::less<>> cache;
    // Held during the load as well, so two threads asking for the same sound do not both decode
    // it. Loads of different sounds wait for each other too.
    std::lock_guard lock(cacheMutex);
    auto it = cache.find(soundName);
    if (it != cache.end())
        if (auto clip = it->second.lock()) return clip;
    auto clip = LoadWav(GeneratedSoundPath(soundName));
    // The weak pointer does not keep the clip alive; once it expires, the next request loads again
    // and replaces the entry. A silent fallback is cached the same way, so a missing file is not
    // retried while someone holds that clip.
    cache[std::string(soundName)] = clip;
    return clip;
}

// Copies everything or nothing. The offset counts frames but out.size() counts single samples:
// frame 3 of a stereo clip starts at sample 6.
bool AudioClip::GetData(std::span<float> out, int offsetSamples) const {
    if (offsetSamples < 0) return false;
    const std::size_t start = static_cast<std::size_t>(offsetSamples) * channels_;
    if (start + out.size() > samples_.size()) return false;
    std::copy(samples_.begin() + static_cast<std::ptrdiff_t>(start),
              samples_.begin() + static_cast<std::ptrdiff_t>(start + out.size()), out.begin());
    return true;
}

} // namespace engine
