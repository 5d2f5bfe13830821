#pragma once
// The sound facade's table: the cue played for each sound effect.
#include "foundation/SerializedDictionary.h"

// Defined with the sound facade as a scoped enumeration over int (`enum class TypeSound`);
// declared here by its underlying type so the table does not depend on the facade.
enum class TypeSound : int;
class AudioCueSO;

class SoundDataDictionary : public SerializedDictionary<TypeSound, AudioCueSO*> {};
