/*
 * Gives sound types the names that table assets use as keys and warnings print.
 */
#include "audio/TypeSound.h"

std::string TypeSoundName(TypeSound typeSound) {
    switch (typeSound) {
    case TypeSound::SFX_Click:
        return "SFX_Click";
    case TypeSound::SFX_Back:
        return "SFX_Back";
    case TypeSound::SFX_Drop:
        return "SFX_Drop";
    case TypeSound::SFX_Fruit:
        return "SFX_Fruit";
    case TypeSound::SFX_Ice:
        return "SFX_Ice";
    case TypeSound::SFX_WaterIn:
        return "SFX_WaterIn";
    case TypeSound::SFX_WaterOut:
        return "SFX_WaterOut";
    case TypeSound::SFX_DrinkDone:
        return "SFX_DrinkDone";
    }
    // Reached only by a value outside the enumerators: 12 gives "TypeSound(12)".
    return "TypeSound(" + std::to_string(static_cast<int>(typeSound)) + ")";
}
