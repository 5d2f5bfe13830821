#pragma once
// The game's audio wiring: the asset types, the emitter template, the audio assets under assets/audio,
// and the objects of the persistent-managers scene that play sound.
//
//   RegisterAudioContent();                         // once per engine, before assets load
//   AddAudioManagers(scene, sceneReadyChannel);     // inside the persistent-managers scene's builder
//
// AddAudioManagers loads assets/audio itself when the game's assets have not been loaded yet.
namespace engine {
class Scene;
}
class VoidEventChannelSO;

namespace audio_assets {
// Names of the assets in assets/audio that other parts of the game refer to.
inline constexpr char Mixer[] = "MainMixer";
inline constexpr char SFXChannel[] = "SFXChannel";
inline constexpr char MusicChannel[] = "MusicChannel";
inline constexpr char MasterVolumeChannel[] = "OnChangeMasterVolume";
inline constexpr char MusicVolumeChannel[] = "OnChangeMusicVolume";
inline constexpr char SFXVolumeChannel[] = "OnChangeSFXVolume";
inline constexpr char EmitterPool[] = "SoundEmitterPool";
inline constexpr char EmitterTemplate[] = "SoundEmitter";
inline constexpr char MusicTrack[] = "MusicTrack";
inline constexpr char MusicConfig[] = "MusicConfig";
inline constexpr char SoundTable[] = "SoundTable";
} // namespace audio_assets

// Makes the audio asset types loadable (cues, configurations, channels, the emitter pool and factory,
// the sound table, the mixer, and the foundation's channel types) and registers the emitter template.
void RegisterAudioContent();

// Loads assets/audio unless its assets are already there, then routes every configuration to its group
// of the game's mixer. Answers whether the audio assets are available.
bool EnsureAudioAssets();

// Adds "AudioManager", "MusicPlayer", "SoundManager" and "HapticManager" to `scene`, wired to the audio
// assets; the music starts when `onSceneReady` is raised.
void AddAudioManagers(engine::Scene& scene, VoidEventChannelSO* onSceneReady);
