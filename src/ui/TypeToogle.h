#pragma once
// Which setting a sound or haptic toggle controls.
enum class TypeToogle {
    TooggleMusic = 0,
    ToogleSound = 1,
    ToogleHapic = 2,
    ToogleMasterSound = 3,
};
