/*
 * The on state takes index 0, the reverse of the flag's numeric value; an unset image is skipped.
 */
#include "ui/ToogleSoundHapticColor.h"

#include "engine/ui/Image.h"

void ToogleSoundHapticColor::UpdateUI() {
    if (engine::Image* img = _img.get()) img->color = _colorOnOff[_isOn ? 0 : 1];
}
