#include "audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "audio/AudioConfigurationSO.h"
#include "audio/AudioCueEventChannelSO.h"
#include "audio/AudioCueSO.h"
#include "audio/SoundEmitter.h"
#include "audio/SoundEmitterPoolSO.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "foundation/FloatEventChannelSO.h"
#include "startup/DataManager.h"

AudioManager::AudioManager(const AudioManager& other)
    : engine::Behaviour(other), _pool(other._pool), _initialSize(other._initialSize),
      _SFXEventChannel(other._SFXEventChannel), _musicEventChannel(other._musicEventChannel),
      _onChangeMaster(other._onChangeMaster), _onChangeMusic(other._onChangeMusic),
      _onChangeSound(other._onChangeSound), audioMixer(other.audioMixer), _masterVolume(other._masterVolume),
      _musicVolume(other._musicVolume), _sfxVolume(other._sfxVolume) {}

void AudioManager::Awake() {
    _soundEmitterVault = SoundEmitterVault();
    if (!_pool) {
        engine::Debug::LogError("AudioManager on '" + gameObject()->name() +
                                "' has no emitter pool; it stays silent");
        return;
    }
    // The pool's root hangs under the manager from the start, so the emitters live in the manager's scene.
    _pool->SetParent(transform());
    _pool->Prewarm(_initialSize);
}

void AudioManager::OnEnable() {
    Subscribe();
}

void AudioManager::Start() {
    DataManager* data = DataManager::I();
    if (!data) {
        engine::Debug::LogWarning(
            "AudioManager: no DataManager is loaded; the volumes stay as the mixer has them");
        return;
    }
    const SaveData& record = data->saveData();
    SetGroupVolume("MusicVolume", record.MusicVolume);
    SetGroupVolume("SFXVolume", record.SoundVolume);
    SetGroupVolume("MasterVolume", record.MasterVolume);
}

void AudioManager::OnDestroy() {
    Unsubscribe();
    // Emitters that outlive the manager (moved elsewhere by someone) must not call back into it.
    auto forget = [this](SoundEmitter* e) {
        if (engine::IsNone(e)) return;
        e->OnSoundFinishedPlaying.Remove<&AudioManager::OnSoundEmitterFinishedPlaying>(this);
        e->OnSoundFinishedPlaying.Remove<&AudioManager::StopMusicEmitter>(this);
    };
    _soundEmitterVault.ForEachEmitter(forget);
    for (const engine::Ref<SoundEmitter>& e : fadingMusic_)
        forget(e.get());
    fadingMusic_.clear();
}

void AudioManager::OnValidate() {
    if (!awoken()) return;
    SetGroupVolume("MasterVolume", _masterVolume);
    SetGroupVolume("MusicVolume", _musicVolume);
    SetGroupVolume("SFXVolume", _sfxVolume);
}

// The subscriptions live in the channel assets and last until the manager is destroyed. Enabling the
// manager again must not add them a second time (every sound would then play twice).
void AudioManager::Subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    if (_SFXEventChannel) {
        _SFXEventChannel->OnAudioCuePlayRequested.Add<&AudioManager::PlayAudioCue>(this);
        _SFXEventChannel->OnAudioCueStopRequested.Add<&AudioManager::StopAudioCue>(this);
        _SFXEventChannel->OnAudioCueFinishRequested.Add<&AudioManager::FinishAudioCue>(this);
    }
    if (_musicEventChannel) {
        _musicEventChannel->OnAudioCuePlayRequested.Add<&AudioManager::PlayMusicTrack>(this);
        _musicEventChannel->OnAudioCueStopRequested.Add<&AudioManager::StopMusic>(this);
        _musicEventChannel->OnAudioCuePauseRequested.Add<&AudioManager::PauseMusic>(this);
        _musicEventChannel->OnAudioCueResumeRequested.Add<&AudioManager::ResumeMusic>(this);
    }
    if (_onChangeMaster) _onChangeMaster->OnEventRaised.Add<&AudioManager::OnChangeMaster>(this);
    if (_onChangeMusic) _onChangeMusic->OnEventRaised.Add<&AudioManager::OnChangeMusic>(this);
    if (_onChangeSound) _onChangeSound->OnEventRaised.Add<&AudioManager::OnChangeSound>(this);
}

void AudioManager::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (_SFXEventChannel) {
        _SFXEventChannel->OnAudioCuePlayRequested.Remove<&AudioManager::PlayAudioCue>(this);
        _SFXEventChannel->OnAudioCueStopRequested.Remove<&AudioManager::StopAudioCue>(this);
        _SFXEventChannel->OnAudioCueFinishRequested.Remove<&AudioManager::FinishAudioCue>(this);
    }
    if (_musicEventChannel) {
        _musicEventChannel->OnAudioCuePlayRequested.Remove<&AudioManager::PlayMusicTrack>(this);
        _musicEventChannel->OnAudioCueStopRequested.Remove<&AudioManager::StopMusic>(this);
        _musicEventChannel->OnAudioCuePauseRequested.Remove<&AudioManager::PauseMusic>(this);
        _musicEventChannel->OnAudioCueResumeRequested.Remove<&AudioManager::ResumeMusic>(this);
    }
    if (_onChangeMaster) _onChangeMaster->OnEventRaised.Remove<&AudioManager::OnChangeMaster>(this);
    if (_onChangeMusic) _onChangeMusic->OnEventRaised.Remove<&AudioManager::OnChangeMusic>(this);
    if (_onChangeSound) _onChangeSound->OnEventRaised.Remove<&AudioManager::OnChangeSound>(this);
}

// --- sound effects ----------------------------------------------------------------------------------------

AudioCueKey AudioManager::PlayAudioCue(AudioCueSO* audioCue, AudioConfigurationSO* settings,
                                       engine::Vector3 position) {
    if (engine::IsNone(audioCue)) {
        engine::Debug::LogWarning("AudioManager: a sound was requested without a cue; nothing plays");
        return AudioCueKey::Invalid;
    }
    std::vector<std::shared_ptr<const engine::AudioClip>> clips = audioCue->GetClips();
    SoundEmitterVault::Emitters emitters(clips.size());
    for (std::size_t i = 0; i < clips.size(); ++i) {
        SoundEmitter* emitter = _pool ? _pool->Request() : nullptr;
        emitters[i] = emitter;
        if (!emitter) continue;
        emitter->PlayAudioClip(clips[i], settings, audioCue->looping, position);
        if (!audioCue->looping)
            emitter->OnSoundFinishedPlaying.Add<&AudioManager::OnSoundEmitterFinishedPlaying>(this);
    }
    return _soundEmitterVault.Add(audioCue, std::move(emitters));
}

bool AudioManager::StopAudioCue(AudioCueKey audioCueKey) {
    SoundEmitterVault::Emitters emitters;
    if (!_soundEmitterVault.Get(audioCueKey, emitters)) return false;
    _soundEmitterVault.Remove(audioCueKey);
    for (const engine::Ref<SoundEmitter>& emitter : emitters)
        if (emitter) StopAndCleanEmitter(emitter.get());
    return true;
}

bool AudioManager::FinishAudioCue(AudioCueKey audioCueKey) {
    SoundEmitterVault::Emitters emitters;
    if (!_soundEmitterVault.Get(audioCueKey, emitters)) {
        engine::Debug::LogWarning("Finishing an AudioCue was requested, but the AudioCue was not found.");
        return false;
    }
    for (const engine::Ref<SoundEmitter>& emitter : emitters) {
        if (!emitter) continue;
        // A looping emitter was never told to report its end; it is now, once, for its last pass.
        const bool wasLooping = emitter->IsLooping();
        emitter->Finish();
        if (wasLooping)
            emitter->OnSoundFinishedPlaying.Add<&AudioManager::OnSoundEmitterFinishedPlaying>(this);
    }
    return true;
}

void AudioManager::OnSoundEmitterFinishedPlaying(SoundEmitter* soundEmitter) {
    StopAndCleanEmitter(soundEmitter);
}

void AudioManager::StopAndCleanEmitter(SoundEmitter* soundEmitter) {
    if (engine::IsNone(soundEmitter)) return;
    // Removing a handler that is not there does nothing, so this holds for looping emitters too.
    soundEmitter->OnSoundFinishedPlaying.Remove<&AudioManager::OnSoundEmitterFinishedPlaying>(this);
    soundEmitter->Stop();
    // The play's key keeps no hold on an emitter that goes back to the pool.
    _soundEmitterVault.Release(soundEmitter);
    ReturnToPool(soundEmitter);
}

void AudioManager::ReturnToPool(SoundEmitter* soundEmitter) {
    // A parked emitter is inactive; handing it back again would put it on the pool's stack twice and
    // later lend it to two plays at once.
    if (!_pool || !soundEmitter->gameObject()->activeSelf()) return;
    _pool->Return(soundEmitter);
}

// --- music ------------------------------------------------------------------------------------------------

AudioCueKey AudioManager::PlayMusicTrack(AudioCueSO* audioCue, AudioConfigurationSO* audioConfiguration,
                                         engine::Vector3 /*positionInSpace*/) {
    if (engine::IsNone(audioCue)) {
        engine::Debug::LogWarning(
            "AudioManager: music was requested without a track; the music stays as it is");
        return AudioCueKey::Invalid;
    }
    float startTime = 0.0f;
    SoundEmitter* music = _musicSoundEmitter.get();
    if (music && music->IsPlaying()) {
        std::vector<std::shared_ptr<const engine::AudioClip>> clips = audioCue->GetClips();
        if (!clips.empty() && music->GetClip() == clips.front()) return AudioCueKey::Invalid;
        // The old track fades out on its own emitter and goes back to the pool when silent; the new one
        // gets an emitter of its own, so neither fade touches the other and the new track plays on after
        // the old fade has ended.
        startTime = music->FadeMusicOut(MusicFadeOutSeconds);
        music->OnSoundFinishedPlaying.Add<&AudioManager::StopMusicEmitter>(this);
        fadingMusic_.push_back(music);
        _musicSoundEmitter = nullptr;
        music = nullptr;
    }
    if (!music) {
        music = _pool ? _pool->Request() : nullptr;
        _musicSoundEmitter = music;
        if (!music) return AudioCueKey::Invalid;
    }
    std::vector<std::shared_ptr<const engine::AudioClip>> clips = audioCue->GetClips();
    music->FadeMusicIn(clips.empty() ? nullptr : clips.front(), audioConfiguration, MusicFadeInSeconds,
                       startTime);
    return AudioCueKey::Invalid;
}

void AudioManager::StopMusicEmitter(SoundEmitter* soundEmitter) {
    if (engine::IsNone(soundEmitter)) return;
    soundEmitter->OnSoundFinishedPlaying.Remove<&AudioManager::StopMusicEmitter>(this);
    auto it = std::find_if(fadingMusic_.begin(), fadingMusic_.end(),
                           [&](const engine::Ref<SoundEmitter>& e) { return e.get() == soundEmitter; });
    // Only an emitter on its way out goes back, and only once; the current music emitter never does.
    if (it == fadingMusic_.end()) return;
    fadingMusic_.erase(it);
    if (soundEmitter == _musicSoundEmitter.get()) return;
    soundEmitter->Stop();
    ReturnToPool(soundEmitter);
}

bool AudioManager::StopMusic(AudioCueKey /*key*/) {
    // Stopping the music silences the tracks still fading out as well.
    std::vector<engine::Ref<SoundEmitter>> fading = std::move(fadingMusic_);
    fadingMusic_.clear();
    for (const engine::Ref<SoundEmitter>& emitter : fading) {
        if (!emitter) continue;
        emitter->OnSoundFinishedPlaying.Remove<&AudioManager::StopMusicEmitter>(this);
        emitter->Stop();
        ReturnToPool(emitter.get());
    }
    SoundEmitter* music = _musicSoundEmitter.get();
    if (!music || !music->IsPlaying()) return false;
    music->Stop();
    return true;
}

bool AudioManager::PauseMusic(AudioCueKey /*key*/) {
    SoundEmitter* music = _musicSoundEmitter.get();
    if (!music) return false;
    music->Pause();
    return true;
}

bool AudioManager::ResumeMusic(AudioCueKey /*key*/) {
    SoundEmitter* music = _musicSoundEmitter.get();
    if (!music) return false;
    music->Resume();
    return true;
}

// --- mixer volumes ----------------------------------------------------------------------------------------

void AudioManager::SetGroupVolume(const std::string& parameterName, float normalizedVolume) {
    if (!std::isfinite(normalizedVolume)) {
        engine::Debug::LogWarning("AudioManager: volume for " + parameterName +
                                  " is not a number; it stays as it was");
        return;
    }
    if (!audioMixer || !audioMixer->SetFloat(parameterName, NormalizedToMixerValue(normalizedVolume)))
        engine::Debug::LogError("The AudioMixer parameter was not found");
}

float AudioManager::GetGroupVolume(const std::string& parameterName) const {
    float rawVolume = 0.0f;
    if (audioMixer && audioMixer->GetFloat(parameterName, rawVolume))
        return MixerValueToNormalized(rawVolume);
    engine::Debug::LogError("The AudioMixer parameter was not found");
    return 0.0f;
}
