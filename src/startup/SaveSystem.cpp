#include "startup/SaveSystem.h"

#include <filesystem>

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

std::string SaveSystem::TempFilename() const {
    return FileManager::TempNameOf(_saveFilename);
}

std::string SaveSystem::DamagedFilename(int age) const {
    std::string name = _saveFilename + ".damaged";
    if (age > 0) name.append(".").append(std::to_string(age));
    return name;
}

SaveSystem::FileState SaveSystem::Inspect(const std::string& fileName, bool quiet,
                                          std::optional<SaveData>* record, std::string* textOut) const {
    bool checkFailed = false;
    if (!FileManager::IsExists(fileName, checkFailed))
        return checkFailed ? FileState::CheckFailed : FileState::Missing;
    std::string local;
    std::string& text = textOut ? *textOut : local;
    if (!FileManager::LoadFromFile(fileName, text)) return FileState::Unreadable;
    const std::string path = FileManager::PathOf(fileName);
    std::string why;
    std::vector<std::string> warnings;
    std::optional<SaveData> found = SaveData::FromJson(text, &why, &warnings);
    if (!found) {
        if (!quiet) Debug::LogError("The save file " + path + " holds no save record: " + why);
        return text.empty() ? FileState::Empty : FileState::NotARecord;
    }
    if (!quiet)
        for (const std::string& w : warnings)
            Debug::LogWarning("The save file " + path + ": " + w);
    if (record) *record = std::move(found);
    return warnings.empty() ? FileState::Record : FileState::PartialRecord;
}

bool SaveSystem::LoadFrom(const std::string& fileName) {
    std::optional<SaveData> record;
    const FileState state = Inspect(fileName, false, &record);
    if (state != FileState::Record && state != FileState::PartialRecord) return false;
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

void SaveSystem::StopSaving() {
    if (savingStopped_) return;
    savingStopped_ = true;
    Debug::LogError("The save file " + FileManager::PathOf(_saveFilename) +
                    " was not used and cannot be moved aside; the game plays on without saving, so that it "
                    "stays as it is");
}

void SaveSystem::AgeDamagedCopies() {
    // Make room: the older copies age by one, the oldest being replaced. A copy that cannot move is only
    // an older one, so the latest still goes aside.
    for (int age = KeptDamagedSaves - 1; age >= 1; --age) {
        bool checkFailed = false;
        if (FileManager::IsExists(DamagedFilename(age - 1), checkFailed))
            FileManager::MoveFile(DamagedFilename(age - 1), DamagedFilename(age));
    }
}

bool SaveSystem::MoveAside() {
    AgeDamagedCopies();
    const std::string aside = DamagedFilename(0);
    if (!FileManager::MoveFile(_saveFilename, aside)) return false;
    Debug::LogWarning("The save file " + FileManager::PathOf(_saveFilename) +
                      " holds no save record that can be used; it is kept as " + FileManager::PathOf(aside));
    return true;
}

bool SaveSystem::CopyAside(const std::string& text) {
    AgeDamagedCopies();
    const std::string aside = DamagedFilename(0);
    if (!FileManager::WriteToFile(aside, text)) return false;
    Debug::LogWarning("The save file " + FileManager::PathOf(_saveFilename) +
                      " has members that could not be read and took their defaults; its text is kept as " +
                      FileManager::PathOf(aside));
    return true;
}

bool SaveSystem::MoveUnusedAside() {
    if (MoveAside()) return true;
    StopSaving();
    return false;
}

void SaveSystem::RemoveStaleTempFiles() const {
    FileManager::RemoveStaleTempFiles(_saveFilename);
    FileManager::RemoveStaleTempFiles(_saveFilename + ".damaged"); // the copy of a record kept aside
}

bool SaveSystem::KeepUnusedSaveAside() {
    if (savingStopped_) return false;
    switch (Inspect(_saveFilename, true, nullptr)) {
    case FileState::Missing:
    case FileState::Empty:
    case FileState::Record: // a save after all: the next save makes it the backup
    case FileState::PartialRecord:
        return true;
    case FileState::CheckFailed:
        StopSaving();
        return false;
    case FileState::Unreadable:
    case FileState::NotARecord:
        break;
    }
    return MoveUnusedAside();
}

bool SaveSystem::SaveDataToDisk() {
    if (savingStopped_) return false;
    // 0. What the save file holds now. Only a save is rotated into the backup (a damaged or empty file must
    //    not replace a backup that still holds a good record); a file that holds something else goes aside
    //    before anything could replace it. A missing save file (deleted while the game runs, or lost to an
    //    earlier failed save) is no reason to stop writing.
    std::string currentText;
    const FileState current = Inspect(_saveFilename, true, nullptr, &currentText);
    if (current == FileState::CheckFailed) {
        Debug::LogError("The save was not written: whether " + FileManager::PathOf(_saveFilename) +
                        " is there cannot be told");
        return false;
    }
    if ((current == FileState::Unreadable || current == FileState::NotARecord) && !MoveUnusedAside())
        return false;

    // 1. The new save, whole and on the disk, beside the old one: one temporary file, synced once. A
    //    failure here touches nothing else.
    const std::string temp = TempFilename();
    if (!FileManager::WriteTempFile(temp, saveData.ToJson())) return false;
    // 2. A record some of whose members could not be read (they took their defaults) may hold the
    //    player's real values in its text, which this save would rotate into the backup and the next one
    //    out of it: the first save that writes such a record back keeps a copy of its text aside. When
    //    the copy fails, the backup still holds the text until the next save.
    if (current == FileState::PartialRecord && !CopyAside(currentText))
        Debug::LogWarning("The save file " + FileManager::PathOf(_saveFilename) +
                          " has members that could not be read and cannot be kept aside; only the backup "
                          "save holds its text until the next save");
    // 3. The current save becomes the backup.
    const bool rotate = current == FileState::Record || current == FileState::PartialRecord;
    bool rotated = false;
    if (rotate) {
        rotated = FileManager::MoveFile(_saveFilename, _backupSaveFilename);
        if (!rotated)
            Debug::LogWarning(
                "The backup save keeps an older save; the new save still replaces the save file");
    }
    // 4. The new save takes the save name in one step.
    if (!FileManager::MoveFile(temp, _saveFilename)) {
        std::string left;
        if (rotated) {
            left = "the backup save " + FileManager::PathOf(_backupSaveFilename) + " holds the previous one";
        } else if (rotate) {
            left = "the save file " + FileManager::PathOf(_saveFilename) + " still holds the previous one";
        } else if (FileManager::IsExists(_backupSaveFilename)) {
            left = std::string(current == FileState::Empty ? "the save file is empty"
                                                           : "there is no save file") +
                   "; the backup save " + FileManager::PathOf(_backupSaveFilename) + " holds an older one";
        } else {
            left = "no earlier save is on the disk";
        }
        Debug::LogError("The save was not written; " + left);
        FileManager::DeleteFile(temp);
        return false;
    }
    return true;
}

void SaveSystem::WriteEmptySaveFile() {
    FileManager::WriteToFile(_saveFilename, "");
}

void SaveSystem::DeleteFile() {
    bool deleted = true;
    for (const std::string& name : {_saveFilename, _backupSaveFilename, TempFilename()})
        deleted = FileManager::DeleteFile(name) && deleted;
    // The record in memory would otherwise be written back at the next pause or quit.
    savingStopped_ = true;
    if (deleted) Debug::Log("Clear data successful");
}

void SaveSystem::RegisterAssetType() {
    engine::Assets::RegisterType<SaveSystem>("SaveSystem");
}

namespace {

// Whether a file name stays inside the data folder it is joined to.
bool StaysInDataFolder(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\') return false;
    const std::filesystem::path p = std::filesystem::path(name).lexically_normal();
    if (p.empty() || p == "." || *p.begin() == ".." || !p.has_filename()) return false;
    return true;
}

void ReadFileName(engine::AssetReader& reader, const char* field, std::string& out) {
    std::string name;
    if (!reader.Read(field, name)) return;
    if (!StaysInDataFolder(name)) {
        reader.Error(field, "the file name '" + name + "' leaves the data folder; \"" + out + "\" is used");
        return;
    }
    out = name;
}

} // namespace

void SaveSystem::Read(engine::AssetReader& reader) {
    ReadFileName(reader, "_saveFilename", _saveFilename);
    ReadFileName(reader, "_backupSaveFilename", _backupSaveFilename);
    nlohmann::json record;
    if (reader.Read("SaveData", record)) {
        std::string why;
        std::vector<std::string> warnings;
        if (std::optional<SaveData> d = SaveData::FromDocument(record, &why, &warnings))
            saveData = std::move(*d);
        else
            reader.Error("SaveData", why);
        for (const std::string& w : warnings)
            reader.Error("SaveData", w);
    }
}
