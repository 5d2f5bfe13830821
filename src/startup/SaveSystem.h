#pragma once
// The save file's names and the record in use, with the reads and writes of that file.
//
// JSON: {"type": "SaveSystem", "name": "SaveSystem", "_saveFilename": "save.mygame",
//        "_backupSaveFilename": "save.mygame.bak", "SaveData": {...the record held before the first load}}
//
// A save never leaves the player with less than the previous save, whatever step fails or wherever the
// game is killed: the new text is first written whole (and flushed) to a temporary file beside the save;
// only then does the current save become the backup, and the temporary file is renamed onto the save
// name. A crash between the two renames leaves no save file but a backup holding the previous save,
// which the next start loads. The backup only ever receives a save file that holds a valid record, so a
// damaged save file never pushes a good backup out.
#include <optional>
#include <string>

#include "engine/core/DataAsset.h"
#include "startup/SaveData.h"

class SaveSystem : public engine::DataAsset {
    ENGINE_ASSET(SaveSystem)
public:
    std::string _saveFilename = "save.mygame";
    std::string _backupSaveFilename = "save.mygame.bak";
    // The record in use.
    SaveData saveData;

    // Replaces the record by a new one with the defaults (logs "Init data successful").
    void InitData();
    bool IsExists() const;
    // Reads the save file; when it holds a record, that record is taken and the answer is true.
    // Otherwise (unreadable, empty or malformed; the cause is logged) the record stays as it was.
    bool LoadSaveDataFromDisk();
    // The same for the backup file.
    bool LoadBackupFromDisk();
    // Writes the record (see above). False when the new save did not reach its place; the files then
    // still hold the previous save.
    bool SaveDataToDisk();
    // Writes an empty text to the save file.
    void WriteEmptySaveFile();
    // Deletes the save file (logs "Clear data successful").
    void DeleteFile();

    // The file the next save is written to before it replaces the save file.
    std::string TempFilename() const { return _saveFilename + ".tmp"; }

    void Read(engine::AssetReader& reader) override;

    // Makes the type loadable from JSON as "SaveSystem". Call once per engine.
    static void RegisterAssetType();

private:
    // The record in a file, or no value (the cause is logged unless `quiet`).
    std::optional<SaveData> ReadRecord(const std::string& fileName, bool quiet) const;
    bool LoadFrom(const std::string& fileName);
};
