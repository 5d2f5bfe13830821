#pragma once
// The save file's names and the record in use, with the reads and writes of that file.
//
// JSON: {"type": "SaveSystem", "name": "SaveSystem", "_saveFilename": "save.mygame",
//        "_backupSaveFilename": "save.mygame.bak", "SaveData": {...the record held before the first load}}
// Both names must stay inside the data folder (no absolute path, no "..").
//
// A save never leaves the player with less than the previous save, whatever step fails or wherever the
// game is killed: the new text is first written whole (and synced) to one temporary file of this
// process's own beside the save; only then does the current save become the backup, and the temporary file
// is renamed onto the save name. A crash between the two renames leaves no save file but a backup holding
// the previous save, which the next start loads. The backup only ever receives a save file that holds a
// record, so a damaged save file never pushes a good backup out.
//
// A save file that is there but was not used (it cannot be read, or holds no record) may hold the only
// copy of the player's progress, so it is never overwritten nor rotated away: it is moved aside first, to
// "<save>.damaged" (the latest few are kept: ".damaged.1" and ".damaged.2" are the older ones). When even
// that fails, saving stops for the rest of the run, which is said once, and the file stays as it is. A
// record some of whose members could not be read loads with their defaults, and is a save like any other,
// but its text may hold the player's real values: the first save that writes it back also keeps a copy of
// that text as "<save>.damaged" (the older copies aging the same way), since two saves later the backup no
// longer holds it.
//
// At start, the temporary save files left by games killed part way through a save are removed.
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

    // How many moved-aside save files are kept.
    static constexpr int KeptDamagedSaves = 3;

    // Replaces the record by a new one with the defaults (logs "Init data successful").
    void InitData();
    bool IsExists() const;
    // Reads the save file; when it holds a record, that record is taken and the answer is true (a member
    // of the wrong kind or out of range keeps its default, with a warning naming it). Otherwise (unreadable,
    // empty or not a record; the cause is logged) the record stays as it was.
    bool LoadSaveDataFromDisk();
    // The same for the backup file.
    bool LoadBackupFromDisk();
    // Moves a save file that is there but holds no usable record out of the way (see above; an empty file
    // holds nothing worth keeping and stays). False when it had to stay where it is: saving has stopped.
    bool KeepUnusedSaveAside();
    // Writes the record (see above). False when the new save did not reach its place; the files then
    // still hold the previous save (the log says where).
    bool SaveDataToDisk();
    // Removes the temporary save files left by games killed part way through a save (see
    // DataFolder::RemoveStaleTempFiles). Run at start, before the save file is read.
    void RemoveStaleTempFiles() const;
    // Writes an empty text to the save file.
    void WriteEmptySaveFile();
    // Deletes the save file, its backup and the temporary file (logs "Clear data successful"), and saves
    // nothing more for the rest of the run, so the next start is a first run.
    void DeleteFile();
    // False once saving has stopped for the rest of the run.
    bool IsSaving() const { return !savingStopped_; }

    // The file the next save is written to before it replaces the save file (this process's own).
    std::string TempFilename() const;
    // Where a save file that was not used is moved: age 0 is the latest.
    std::string DamagedFilename(int age) const;

    void Read(engine::AssetReader& reader) override;

    // Makes the type loadable from JSON as "SaveSystem". Call once per engine.
    static void RegisterAssetType();

private:
    enum class FileState {
        Missing,
        CheckFailed, // whether it is there cannot be told
        Unreadable,
        Empty,
        NotARecord,
        Record,
        PartialRecord, // a record, some of whose members could not be read and took their defaults
    };
    // What a file holds; the record when it holds one. Read failures are logged; unless `quiet`, so is
    // why the text is no record, and each member that took its default.
    // `text`, when given, receives what the file holds.
    FileState Inspect(const std::string& fileName, bool quiet, std::optional<SaveData>* record,
                      std::string* text = nullptr) const;
    bool LoadFrom(const std::string& fileName);
    // The kept copies age by one (DamagedFilename(1) onwards), the oldest being replaced.
    void AgeDamagedCopies();
    // Moves the save file to DamagedFilename(0), the older copies aging first.
    bool MoveAside();
    // The same for a save file that was not used; stops saving on failure.
    bool MoveUnusedAside();
    // Writes `text` (what the save file holds) to DamagedFilename(0), the older copies aging first.
    bool CopyAside(const std::string& text);
    void StopSaving();

    bool savingStopped_ = false;
};
