#include "startup/SaveSystem.h"

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "startup/FileManager.h"

using engine::Debug;

void SaveSystem::InitData() {
    Debug::Log("Init data successful");
    saveData = SaveData{};
}

bool SaveSystem::IsExists() const {
    return FileManager::IsExists(_saveFilename);
}

std::optional<SaveData> SaveSystem::ReadRecord(const std::string& fileName, bool quiet) const {
    std::string text;
    if (quiet) {
        // Asked while saving: a missing or unreadable file simply is not a record to keep.
        if (!FileManager::IsExists(fileName)) return std::nullopt;
    }
    if (!FileManager::LoadFromFile(fileName, text)) return std::nullopt;
    std::string why;
    std::optional<SaveData> record = SaveData::FromJson(text, &why);
    if (!record && !quiet)
        Debug::LogError("The save file " + FileManager::PathOf(fileName) + " holds no save record: " + why);
    return record;
}

bool SaveSystem::LoadFrom(const std::string& fileName) {
    std::optional<SaveData> record = ReadRecord(fileName, false);
    if (!record) return false;
    saveData = std::move(*record);
    return true;
}

bool SaveSystem::LoadSaveDataFromDisk() {
    return LoadFrom(_saveFilename);
}

bool SaveSystem::LoadBackupFromDisk() {
    if (!FileManager::IsExists(_backupSaveFilename)) return false;
    return LoadFrom(_backupSaveFilename);
}

bool SaveSystem::SaveDataToDisk() {
    const std::string temp = TempFilename();
    // 1. The new save, whole and on the disk, beside the old one. A failure here touches nothing else.
    if (!FileManager::WriteToFile(temp, saveData.ToJson())) return false;
    // 2. The current save becomes the backup, but only when it is a save: a damaged or empty file must not
    //    replace a backup that still holds a good record. A missing save file (deleted while the game
    //    runs, or lost to an earlier failed save) is no reason to stop writing.
    if (ReadRecord(_saveFilename, true)) {
        if (!FileManager::MoveFile(_saveFilename, _backupSaveFilename))
            Debug::LogWarning(
                "The backup save keeps an older save; the new save still replaces the save file");
    }
    // 3. The new save takes the save name in one step.
    if (!FileManager::MoveFile(temp, _saveFilename)) {
        Debug::LogError("The save was not written; the backup save " +
                        FileManager::PathOf(_backupSaveFilename) + " holds the previous one");
        return false;
    }
    return true;
}

void SaveSystem::WriteEmptySaveFile() {
    FileManager::WriteToFile(_saveFilename, "");
}

void SaveSystem::DeleteFile() {
    FileManager::DeleteFile(_saveFilename);
    Debug::Log("Clear data successful");
}

void SaveSystem::RegisterAssetType() {
    engine::Assets::RegisterType<SaveSystem>("SaveSystem");
}

void SaveSystem::Read(engine::AssetReader& reader) {
    reader.Read("_saveFilename", _saveFilename);
    reader.Read("_backupSaveFilename", _backupSaveFilename);
    nlohmann::json record;
    if (reader.Read("SaveData", record)) {
        std::string why;
        if (std::optional<SaveData> d = SaveData::FromDocument(record, &why))
            saveData = std::move(*d);
        else
            reader.Error("SaveData", why);
    }
}
