/*
 * Mixes playing voices into blocks of float stereo. Voices live in reusable slots, reached through
 * ids that pair an index with a generation. Game-side calls and Render take the same mutex, so a
 * change falls between blocks. Render ranks the playing voices, mixes the most important, moves
 * the others on silently, then adds the tails and limits the sum. Tails are short fading copies
 * that FadeOut leaves behind when a sound is cut. Find, FreeSlot, FadeOut, StopLocked and
 * StopOneShotsOf do not lock; their callers hold the mutex.
 */
#include "engine/audio/MixCore.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"

namespace engine::detail {
namespace {

// Upper limit on fading copies; FadeOut drops the oldest to make room for a new one.
constexpr std::size_t MaxTails = 32;
// Turns the lower 32 bits of a position into a fraction from 0 to 1.
constexpr float FracScale = 1.0f / 4294967296.0f;

// Linear interpolation between the frame at the position and the next one (the first frame again when
// looping, so a seamless loop stays seamless).
inline void SampleAt(const AudioClip& clip, std::uint64_t pos, bool loop, float& l, float& r) {
    const std::uint64_t n = static_cast<std::uint64_t>(clip.samples());
    // At position 2.25, idx is 2 and frac 0.25, so samples 0.4 and 0.8 at frames 2 and 3 give 0.5.
    const std::uint64_t idx = pos >> 32;
    if (idx >= n) {
        l = r = 0.0f;
        return;
    }
    const int ch = clip.channels();
    const float* d = clip.data().data();
    const float frac = static_cast<float>(pos & 0xFFFFFFFFu) * FracScale;
    // Without a loop the last frame is its own neighbour, which holds its value and keeps the read
    // inside the data.
    const std::uint64_t next = idx + 1 < n ? idx + 1 : (loop ? 0 : idx);
    const float* a = d + idx * ch;
    const float* b = d + next * ch;
    l = a[0] + (b[0] - a[0]) * frac;
    r = ch > 1 ? a[1] + (b[1] - a[1]) * frac : l;
}

// Moves a play cursor one output frame; false when a sound that does not loop runs off its end.
inline bool StepCursor(std::uint64_t& pos, std::uint64_t step, bool backward, bool loop, std::uint64_t len) {
    if (!backward) {
        pos += step;
        if (pos >= len) {
            if (!loop) return false;
            // The modulo keeps the overshoot, so the loop's timing does not drift: on a 10-frame
            // clip, 9.5 plus a step of 1 lands on 0.5. len must not be zero.
            pos %= len;
        }
    } else if (pos >= step) {
        pos -= step;
    } else {
        if (!loop) return false;
        // Running backward from 0.25 by a step of 1 overshoots by 0.75 and lands on 9.25 in a
        // 10-frame clip. An overshoot of exactly one length gives 0, because len itself is past
        // the last frame.
        const std::uint64_t back = (step - pos) % len;
        pos = back == 0 ? 0 : len - back;
    }
    return true;
}

inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Per-channel target gains: volume, group chain, mute and the balance-style stereo pan.
inline void TargetGains(const VoiceSettings& s, float& l, float& r) {
    float g = s.mute ? 0.0f : Clamp(s.volume, 0.0f, 1.0f);
    if (s.group) g *= s.group->EffectiveGain();
    const float pan = Clamp(s.pan, -1.0f, 1.0f);
    // Pan only lowers the opposite side: 0.5 gives left half of g and right the full g, while 0
    // leaves both at g.
    l = g * (pan > 0.0f ? 1.0f - pan : 1.0f);
    r = g * (pan < 0.0f ? 1.0f + pan : 1.0f);
}

} // namespace

MixCore& MixCore::Instance() {
    // Never destroyed: the device thread may still be running while statics are torn down at exit.
    static MixCore* core = new MixCore();
    return *core;
}

MixCore::Voice* MixCore::Find(VoiceId id) {
    if (!id.valid() || id.index >= slots_.size()) return nullptr;
    Slot& s = slots_[id.index];
    // The generation tells a live id from one whose slot has since been freed or given to another
    // voice; a stale id yields null, and callers treat that as nothing to do.
    return s.used && s.generation == id.generation ? &s.voice : nullptr;
}

const MixCore::Voice* MixCore::Find(VoiceId id) const {
    return const_cast<MixCore*>(this)->Find(id);
}

VoiceId MixCore::Create() {
    std::lock_guard lock(mutex_);
    std::uint32_t index;
    if (!freeSlots_.empty()) {
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& s = slots_[index];
    s.used = true;
    s.voice = Voice{};
    // A reused slot carries the generation FreeSlot raised, so ids from its earlier use do not
    // match the new voice.
    return VoiceId{index, s.generation};
}

void MixCore::FreeSlot(std::uint32_t index) {
    Slot& s = slots_[index];
    s.used = false;
    ++s.generation;
    // Resetting the voice drops its references to the clip and the group, so a free slot does not
    // keep them alive.
    s.voice = Voice{};
    freeSlots_.push_back(index);
}

void MixCore::Release(VoiceId id) {
    std::lock_guard lock(mutex_);
    Voice* v = Find(id);
    if (!v) return;
    // The voice is faded while its slot still holds the clip and position; freeing the slot first
    // would wipe them.
    StopLocked(*v);
    StopOneShotsOf(id);
    FreeSlot(id.index);
}

std::uint64_t MixCore::StepOf(const Voice& v) const {
    const AudioClip* clip = v.settings.clip.get();
    if (!clip || outputRate_ <= 0) return 0;
    const double pitch = std::min(3.0, std::abs(static_cast<double>(v.settings.pitch)));
    // Clip frames to move per output frame: a 22050 Hz clip at pitch 1 on a 44100 Hz output gives
    // 0.5. The sign of the pitch is dropped here and passed on separately as the backward flag.
    const double ratio = pitch * clip->frequency() / outputRate_;
    return static_cast<std::uint64_t>(ratio * static_cast<double>(One) + 0.5);
}

void MixCore::FadeOut(Voice& v) {
    // Only a sound that is being heard needs a tail, so callers must run this before they change
    // the state, position, clip or audible flag it reads.
    if (v.state != VoiceState::Playing || !v.audible || !v.settings.clip) return;
    if (v.gainL <= 0.0f && v.gainR <= 0.0f) return;
    if (tails_.size() >= MaxTails) tails_.erase(tails_.begin());
    tails_.push_back(Tail{v.settings.clip, v.position, StepOf(v), v.settings.pitch < 0.0f, v.settings.loop,
                          v.gainL, v.gainR, RampFrames});
    // The tail now carries the old gains. Starting the voice from zero makes it ramp up again if
    // it plays on, which turns a restart or a seek into a cross-fade.
    v.gainL = v.gainR = 0.0f;
}

void MixCore::StopLocked(Voice& v) {
    FadeOut(v);
    v.state = VoiceState::Stopped;
    v.position = 0;
    v.gainL = v.gainR = 0.0f;
    v.audible = false;
    v.ended = false;
}

void MixCore::StopOneShotsOf(VoiceId owner) {
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        // Both parts of the owner's id are compared, so one-shots of a different voice that used
        // the same slot are left alone.
        if (s.used && s.voice.oneShot && s.voice.owner.index == owner.index &&
            s.voice.owner.generation == owner.generation) {
            FadeOut(s.voice);
            FreeSlot(i);
        }
    }
}

void MixCore::Apply(VoiceId id, const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    Voice* v = Find(id);
    if (!v) return;
    // A new clip stops the old one: its position means nothing in the new sound.
    if (v->settings.clip != settings.clip) StopLocked(*v);
    // Assigned after the clip comparison, because StopLocked fades the old clip from the old
    // settings. Other changes are picked up by the next Render, where MixVoice ramps towards the
    // new gains.
    v->settings = settings;
}

void MixCore::Play(VoiceId id) {
    std::lock_guard lock(mutex_);
    Voice* v = Find(id);
    if (!v || !v->settings.clip) return;
    switch (v->state) {
    case VoiceState::Paused:
        // Resuming keeps both the position and the serial, so the voice does not lose its rank
        // among equal priorities.
        break;
    case VoiceState::Playing:
        FadeOut(*v);
        v->position = 0;
        v->serial = ++serial_;
        break;
    case VoiceState::Stopped:
        // The position is left as it is, so a Seek made while stopped decides where the sound
        // starts.
        v->serial = ++serial_;
        break;
    }
    v->state = VoiceState::Playing;
    v->ended = false;
}

void MixCore::Pause(VoiceId id) {
    std::lock_guard lock(mutex_);
    Voice* v = Find(id);
    if (!v || v->state != VoiceState::Playing) return;
    // Comes before the state change, since FadeOut ignores a voice that is not Playing. The
    // position stays for the resume.
    FadeOut(*v);
    v->state = VoiceState::Paused;
    v->audible = false;
}

void MixCore::UnPause(VoiceId id) {
    std::lock_guard lock(mutex_);
    Voice* v = Find(id);
    if (v && v->state == VoiceState::Paused) v->state = VoiceState::Playing;
}

void MixCore::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    Voice* v = Find(id);
    if (!v) return;
    StopLocked(*v);
    StopOneShotsOf(id);
}

void MixCore::Seek(VoiceId id, std::uint64_t position) {
    std::lock_guard lock(mutex_);
    Voice* v = Find(id);
    if (!v) return;
    if (!v->settings.clip) {
        v->position = 0;
        return;
    }
    const std::uint64_t len = static_cast<std::uint64_t>(v->settings.clip->samples()) << 32;
    FadeOut(*v); // a jump in the waveform would click; cross-fade from the old spot instead
    // The end itself is allowed; a forward, non-looping play from there is silent and ends on its
    // first step.
    v->position = std::min(position, len);
}

VoiceStatus MixCore::Status(VoiceId id) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(id);
    if (!v) return {};
    return VoiceStatus{v->state, v->position, v->audible};
}

void MixCore::PlayOneShot(VoiceId owner, const VoiceSettings& settings) {
    if (!settings.clip) return;
    // Create takes the mutex itself, so it is called before the lock below. In between, the new
    // voice has no clip and Render passes over it.
    VoiceId id = Create();
    std::lock_guard lock(mutex_);
    Voice* v = Find(id);
    v->settings = settings;
    // A looping one-shot would not end, and Render frees the slot only when it does.
    v->settings.loop = false;
    v->oneShot = true;
    v->owner = owner;
    v->state = VoiceState::Playing;
    v->serial = ++serial_;
}

int MixCore::ActiveVoiceCount() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const Slot& s : slots_)
        if (s.used && s.voice.state == VoiceState::Playing) ++n;
    return n;
}

int MixCore::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(slots_.size() - freeSlots_.size());
}

void MixCore::SetOutputRate(int rate) {
    std::lock_guard lock(mutex_);
    outputRate_ = rate > 0 ? rate : 44100;
}

int MixCore::outputRate() const {
    std::lock_guard lock(mutex_);
    return outputRate_;
}

void MixCore::SetMaxAudibleVoices(int count) {
    std::lock_guard lock(mutex_);
    maxAudible_ = std::max(1, count);
}

std::uint64_t MixCore::framesRendered() const {
    std::lock_guard lock(mutex_);
    return framesRendered_;
}

void MixCore::ResetFramesRendered() {
    std::lock_guard lock(mutex_);
    framesRendered_ = 0;
}

void MixCore::MixVoice(Voice& v, float* out, int frames) {
    const AudioClip& clip = *v.settings.clip;
    const std::uint64_t len = static_cast<std::uint64_t>(clip.samples()) << 32;
    if (len == 0) {
        v.ended = true;
        return;
    }
    const std::uint64_t step = StepOf(v);
    const bool backward = v.settings.pitch < 0.0f;
    const bool loop = v.settings.loop;
    float targetL, targetR;
    TargetGains(v.settings, targetL, targetR);
    // A full swing from 0 to 1 takes RampFrames frames, a change of 0.25 a quarter of that. New
    // starts, mute, pan and group volume all go through this ramp.
    constexpr float maxChange = 1.0f / RampFrames;
    for (int i = 0; i < frames; ++i) {
        float l, r;
        SampleAt(clip, v.position, loop, l, r);
        v.gainL += Clamp(targetL - v.gainL, -maxChange, maxChange);
        v.gainR += Clamp(targetR - v.gainR, -maxChange, maxChange);
        out[2 * i] += l * v.gainL;
        out[2 * i + 1] += r * v.gainR;
        if (!StepCursor(v.position, step, backward, loop, len)) {
            v.ended = true;
            return;
        }
    }
}

// Same arithmetic as MixVoice in closed form, for voices that are out-voiced: they keep time exactly.
void MixCore::AdvanceSilently(Voice& v, std::uint64_t frames) {
    const std::uint64_t len = static_cast<std::uint64_t>(v.settings.clip->samples()) << 32;
    if (len == 0) {
        v.ended = true;
        return;
    }
    const std::uint64_t distance = StepOf(v) * frames;
    if (v.settings.pitch >= 0.0f) {
        const std::uint64_t total = v.position + distance;
        if (total >= len && !v.settings.loop)
            v.ended = true;
        else
            v.position = total % len;
    } else if (v.position >= distance) {
        v.position -= distance;
    } else if (!v.settings.loop) {
        v.ended = true;
    } else {
        // On a 10-frame loop, going back 25 frames from 2 leaves d at 5 and lands on 7, the same
        // place as stepping there one frame at a time.
        const std::uint64_t d = distance % len;
        v.position = v.position >= d ? v.position - d : v.position + len - d;
    }
}

void MixCore::MixTails(float* out, int frames) {
    for (std::size_t t = 0; t < tails_.size();) {
        Tail& tail = tails_[t];
        const AudioClip& clip = *tail.clip;
        const std::uint64_t len = static_cast<std::uint64_t>(clip.samples()) << 32;
        for (int i = 0; i < frames && tail.remaining > 0; ++i) {
            float l, r;
            SampleAt(clip, tail.position, tail.loop, l, r);
            // The fade is linear: the first frame has the full gain the voice had when cut, and
            // halfway through RampFrames it is at half.
            const float fade = static_cast<float>(tail.remaining) / RampFrames;
            out[2 * i] += l * tail.gainL * fade;
            out[2 * i + 1] += r * tail.gainR * fade;
            --tail.remaining;
            if (!StepCursor(tail.position, tail.step, tail.backward, tail.loop, len)) tail.remaining = 0;
        }
        if (tail.remaining <= 0)
            tails_.erase(tails_.begin() + static_cast<std::ptrdiff_t>(t));
        else
            ++t;
    }
}

void MixCore::Render(float* out, int frames) {
    std::lock_guard lock(mutex_);
    std::fill(out, out + static_cast<std::size_t>(frames) * Channels, 0.0f);
    playing_.clear();
    for (std::uint32_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.used && s.voice.state == VoiceState::Playing && s.voice.settings.clip) playing_.push_back(i);
    }
    // When there are more sounds than voices, the least important (highest number) go unheard; among
    // equals the one that started earlier keeps its voice, so a burst of new sounds cannot cut a loop.
    std::stable_sort(playing_.begin(), playing_.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Voice& va = slots_[a].voice;
        const Voice& vb = slots_[b].voice;
        if (va.settings.priority != vb.settings.priority) return va.settings.priority < vb.settings.priority;
        return va.serial < vb.serial;
    });
    for (std::size_t k = 0; k < playing_.size(); ++k) {
        const std::uint32_t index = playing_[k];
        Voice& v = slots_[index].voice;
        const bool audible = static_cast<int>(k) < maxAudible_;
        if (audible) {
            v.audible = true;
            MixVoice(v, out, frames);
        } else {
            // Called while audible still holds last block's value, so a voice that has just lost
            // its place leaves a tail, and one already silent does not.
            FadeOut(v);
            v.audible = false;
            AdvanceSilently(v, static_cast<std::uint64_t>(frames));
        }
        if (v.ended) {
            if (v.oneShot) {
                // Freeing does not move other slots, so the indices still waiting in playing_ stay
                // valid.
                FreeSlot(index);
            } else {
                v.state = VoiceState::Stopped;
                v.position = 0;
                v.gainL = v.gainR = 0.0f;
                v.audible = false;
                v.ended = false;
            }
        }
    }
    // Mixed after the voices so that tails created in the loop above are heard in this same block,
    // right where the cut voice left off.
    MixTails(out, frames);
    // Limited once after summing: two sounds at 0.8 add up to 1.6 and come out as 1.
    for (std::size_t i = 0; i < static_cast<std::size_t>(frames) * Channels; ++i)
        out[i] = Clamp(out[i], -1.0f, 1.0f);
    framesRendered_ += static_cast<std::uint64_t>(frames);
}

} // namespace engine::detail
