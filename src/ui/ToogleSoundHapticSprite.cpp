/*
 * Swaps the picture by state, with index 0 for on; an unset image is skipped.
 */
#include "ui/ToogleSoundHapticSprite.h"

#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

void ToogleSoundHapticSprite::UpdateUI() {
    if (engine::Image* img = _img.get()) img->sprite = _spriteOnOff[_isOn ? 0 : 1];
}
