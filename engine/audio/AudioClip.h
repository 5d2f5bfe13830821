#pragma once
// A sound as decoded PCM: interleaved float samples in [-1, 1], a channel count and a sample rate.
// Clips never change after creation, so a voice can read one from the mixing thread without locks.
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    // A clip over samples made in code (`interleaved` holds frames * channels values).
    // Bad arguments (no channels, no rate, a sample count that is not whole frames) log an error and
    // yield the silent stand-in clip.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> interleaved, int channels,
                                             int frequency);
    // Decodes a WAV file (8/16/24/32-bit integer or 32-bit float PCM). A missing or broken file logs an
    // error naming it and yields a short silent clip, so callers never deal with a missing clip.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    // One of the game's generated sounds by name ("click" -> <generated dir>/sounds/click.wav). Clips are
    // shared: asking for the same name again while the first clip is alive answers the same clip.
    static std::shared_ptr<AudioClip> LoadGenerated(std::string_view soundName);
    static std::string GeneratedSoundPath(std::string_view soundName);

    // The stand-in used when a clip cannot be made: 0.1 s of mono silence at 44100 Hz.
    static std::shared_ptr<AudioClip> Silent(std::string name);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }
    // Length in sample frames (one frame holds one sample per channel).
    int samples() const { return frames_; }
    // Length in seconds.
    float length() const { return frequency_ > 0 ? static_cast<float>(frames_) / frequency_ : 0.0f; }
    // Interleaved samples, frames * channels values.
    std::span<const float> data() const { return samples_; }
    // Copies interleaved samples starting at frame `offsetSamples` into `out`; false when out of range.
    bool GetData(std::span<float> out, int offsetSamples) const;
    // True for the silent stand-in of a clip that could not be loaded or made.
    bool isFallback() const { return fallback_; }

private:
    AudioClip(std::string name, std::vector<float> samples, int channels, int frequency, bool fallback);

    std::string name_;
    std::vector<float> samples_;
    int channels_ = 1;
    int frequency_ = 44100;
    int frames_ = 0;
    bool fallback_ = false;
};

} // namespace engine
