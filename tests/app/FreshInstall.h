#pragma once
// The whole-game fixtures start as a first launch of a fresh install: the preferences are read again
// from the case's own data folder (an earlier case's launches and ad state stay with it) and the local
// services and the app-open ad manager start afresh. Call it once the case's data folder is set.
#include "engine/platform/Preferences.h"
#include "engine/services/Services.h"
#include "services/AppOpenAdManager.h"

inline void StartAsAFreshInstall() {
    engine::Preferences::Unload();
    engine::Services::Reset();
    AppOpenAdManager::ResetForTests();
}
