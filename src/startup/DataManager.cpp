#include "startup/DataManager.h"

#include "engine/core/Debug.h"
#include "startup/FileManager.h"
#include "startup/SaveSystem.h"

using engine::Debug;

SaveData& DataManager::saveData() {
    return _saveSystem ? _saveSystem->saveData : unsaved_;
}

void DataManager::OnRegisterInstance() {
    Singleton::OnRegisterInstance();
    Init();
}

void DataManager::Init() {
    if (!_saveSystem) {
        Debug::LogError("DataManager has no SaveSystem: progress is kept in memory only and never saved");
        return;
    }
    _saveSystem->RemoveStaleTempFiles();
    const bool saveExists = _saveSystem->IsExists();
    if (saveExists && _saveSystem->LoadSaveDataFromDisk()) return;
    // A save file that is there but was not used may hold the only copy of the player's progress: out of
    // the way with it before anything is written (when it cannot move, nothing is saved this run).
    if (saveExists) _saveSystem->KeepUnusedSaveAside();

    // No usable save file: the backup holds the previous save, which beats starting over.
    if (_saveSystem->LoadBackupFromDisk()) {
        Debug::LogWarning(
            "Loaded the backup save " + FileManager::PathOf(_saveSystem->_backupSaveFilename) +
            (saveExists ? ": the save file holds no valid save" : ": the save file is missing"));
        return;
    }

    // The first run, or nothing worth keeping: start from the defaults and write them at once.
    _saveSystem->InitData();
    Save();
}

bool DataManager::Save() {
    if (!_saveSystem) return false;
    return _saveSystem->SaveDataToDisk();
}

void DataManager::DeleteData() {
    if (_saveSystem) _saveSystem->DeleteFile();
}

void DataManager::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void DataManager::OnApplicationFocus(bool focused) {
    if (!focused) Save();
}

void DataManager::OnApplicationQuit() {
    Save();
}
