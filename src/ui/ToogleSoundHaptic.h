#pragma once
// A settings toggle for the music, sound effects, master volume or haptics. Once the save record is
// there it reads its setting (a volume counts as on only at exactly 1.0) and shows it. A click flips it,
// writes the record (volumes 1.0 or 0.0; the file follows with the next save), raises its volume channel
// with 1.0 or 0.0 so the mixer follows at once, then plays the click feedback: switching haptics on is
// felt, switching them off is not.
//
// The base class shows nothing; the variants show the state as a colour, a pair of objects, a sliding
// knob or a picture.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "ui/TypeToogle.h"

class FloatEventChannelSO;

class ToogleSoundHaptic : public engine::Behaviour {
    ENGINE_COMPONENT(ToogleSoundHaptic)
public:
    // Scene data.
    FloatEventChannelSO* _event = nullptr; // optional
    TypeToogle _type = TypeToogle::TooggleMusic;

    bool isOn() const { return _isOn; }

    void Start() override;
    // The toggle's button handler.
    void ClickMe();
    virtual void UpdateUI() {}

protected:
    bool _isOn = false;

private:
    engine::Routine IE_Start();
    void ReadSetting();
    void WriteSetting();
};
