/*
 * Keeps one setting of the save record, chosen by _type, mirrored in _isOn. Start reads the record
 * into the flag, and ClickMe carries the flipped flag back to the record and out to the channel.
 * UpdateUI is the hook through which a variant draws the flag, so it has to follow every change of
 * it.
 */
#include "ui/ToogleSoundHaptic.h"

#include "engine/core/Debug.h"
#include "foundation/FloatEventChannelSO.h"
#include "startup/DataManager.h"
#include "ui/ClickFeedback.h"

void ToogleSoundHaptic::Start() {
    StartCoroutine(IE_Start());
}

engine::Routine ToogleSoundHaptic::IE_Start() {
    // The toggle may start before the DataManager exists, so it polls once a frame. ReadSetting
    // uses the manager unchecked and relies on this wait.
    while (!DataManager::I())
        co_await engine::Wait::NextFrame();
    ReadSetting();
    UpdateUI();
}

void ToogleSoundHaptic::ReadSetting() {
    const SaveData& data = DataManager::I()->saveData();
    switch (_type) {
    case TypeToogle::TooggleMusic:
        // A stored volume of 0.5 therefore reads as off, and the next click writes 1.0.
        _isOn = data.MusicVolume == 1.0f;
        break;
    case TypeToogle::ToogleSound:
        _isOn = data.SoundVolume == 1.0f;
        break;
    case TypeToogle::ToogleMasterSound:
        _isOn = data.MasterVolume == 1.0f;
        break;
    case TypeToogle::ToogleHapic:
        _isOn = data.IsHaptic;
        break;
    }
}

void ToogleSoundHaptic::WriteSetting() {
    DataManager* manager = DataManager::I();
    // Only the record is skipped here: ClickMe still raises the channel and plays the feedback.
    if (!manager) {
        engine::Debug::LogWarning("ToogleSoundHaptic: no DataManager is loaded; the setting is not kept");
        return;
    }
    SaveData& data = manager->saveData();
    const float volume = _isOn ? 1.0f : 0.0f;
    switch (_type) {
    case TypeToogle::TooggleMusic:
        data.MusicVolume = volume;
        break;
    case TypeToogle::ToogleSound:
        data.SoundVolume = volume;
        break;
    case TypeToogle::ToogleMasterSound:
        data.MasterVolume = volume;
        break;
    case TypeToogle::ToogleHapic:
        data.IsHaptic = _isOn;
        break;
    }
}

void ToogleSoundHaptic::ClickMe() {
    _isOn = !_isOn;
    UpdateUI();
    WriteSetting();
    if (_event) _event->RaiseEvent(_isOn ? 1.0f : 0.0f);
    PlayClickFeedback();
}
