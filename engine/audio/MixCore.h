#pragma once
// The mixing core shared by every backend: a table of voices and the code that mixes them into
// interleaved stereo float frames. The game thread edits voices and the backend renders, possibly from
// the device's callback thread, so every entry point takes the core's one mutex.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {
class AudioClip;
class AudioMixerGroup;
} // namespace engine

namespace engine::detail {

struct VoiceId {
    std::uint32_t index = 0xFFFFFFFFu;
    std::uint32_t generation = 0;
    bool valid() const { return index != 0xFFFFFFFFu; }
};

enum class VoiceState : std::uint8_t { Stopped, Playing, Paused };

// What a voice plays and how; the game side keeps a copy and sends it whole on every change.
struct VoiceSettings {
    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<const AudioMixerGroup> group; // null: straight to the output
    float volume = 1.0f;                          // 0..1
    float pitch = 1.0f;                           // -3..3; negative plays backwards
    float pan = 0.0f;                             // -1 (left) .. 1 (right)
    bool loop = false;
    bool mute = false;
    int priority = 128; // 0 most important .. 256 least
};

struct VoiceStatus {
    VoiceState state = VoiceState::Stopped;
    std::uint64_t position = 0; // clip frames in 32.32 fixed point
    bool audible = false;       // mixed in the last block (false while out-voiced by priority)
};

class MixCore {
public:
    static constexpr int Channels = 2;
    static constexpr int RampFrames = 128; // a full-scale gain change takes this many frames
    static constexpr int DefaultMaxAudible = 32;
    static constexpr std::uint64_t One = 1ull << 32; // one clip frame in fixed point

    static MixCore& Instance();

    VoiceId Create();
    // Stops the voice (and its one-shots) and frees its slot; a stale id is ignored.
    void Release(VoiceId id);
    void Apply(VoiceId id, const VoiceSettings& settings);
    // Playing: restart from the beginning; paused: resume; stopped: start from the current position.
    void Play(VoiceId id);
    void Pause(VoiceId id);
    void UnPause(VoiceId id);
    void Stop(VoiceId id);
    // Moves the playing position (32.32 clip frames), clamped to [0, clip length].
    void Seek(VoiceId id, std::uint64_t position);
    VoiceStatus Status(VoiceId id) const;
    // Fire-and-forget voice tied to `owner`: it ends with its clip, or when the owner stops or goes away.
    void PlayOneShot(VoiceId owner, const VoiceSettings& settings);
    // Voices that are playing, and voices that exist at all (one per live AudioVoice, plus one-shots).
    int ActiveVoiceCount() const;
    int VoiceCount() const;

    void SetOutputRate(int rate);
    int outputRate() const;
    void SetMaxAudibleVoices(int count);

    // Mixes `frames` frames into `out` (interleaved stereo, overwritten) and advances every playing voice.
    void Render(float* out, int frames);
    // Frames mixed since the count was last reset (each start of the output resets it).
    std::uint64_t framesRendered() const;
    void ResetFramesRendered();

private:
    struct Voice {
        VoiceSettings settings;
        VoiceState state = VoiceState::Stopped;
        std::uint64_t position = 0;
        float gainL = 0.0f, gainR = 0.0f; // current (slewed) gains
        bool audible = false;
        bool oneShot = false;
        bool ended = false;
        VoiceId owner;
        std::uint64_t serial = 0; // start order: among equal priorities the earlier start keeps its voice
    };
    struct Slot {
        std::uint32_t generation = 1;
        bool used = false;
        Voice voice;
    };
    // A short fade-out of a sound that was cut (stop, pause, seek, losing its voice) to avoid a click.
    struct Tail {
        std::shared_ptr<const AudioClip> clip;
        std::uint64_t position = 0;
        std::uint64_t step = 0;
        bool backward = false;
        bool loop = false;
        float gainL = 0.0f, gainR = 0.0f;
        int remaining = 0;
    };

    MixCore() = default;
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    void StopLocked(Voice& v);
    void StopOneShotsOf(VoiceId owner);
    void FadeOut(Voice& v); // leaves a tail of the voice's current sound
    void FreeSlot(std::uint32_t index);
    std::uint64_t StepOf(const Voice& v) const;
    void MixVoice(Voice& v, float* out, int frames);
    void AdvanceSilently(Voice& v, std::uint64_t frames);
    void MixTails(float* out, int frames);

    mutable std::mutex mutex_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Tail> tails_;
    std::vector<std::uint32_t> playing_; // scratch
    int outputRate_ = 44100;
    int maxAudible_ = DefaultMaxAudible;
    std::uint64_t serial_ = 0;
    std::uint64_t framesRendered_ = 0;
};

} // namespace engine::detail
