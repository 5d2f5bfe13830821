#pragma once
// Keeps the player's save record for the whole run: loads the save file when it registers (or creates
// it on the first run) and writes it whenever the app is paused, loses focus or quits. Everything else
// reads and changes the record directly through saveData(); nothing is written at the moment of a change.
//
// At start-up a save file that is missing, empty, unreadable or malformed gives way to the backup when
// the backup holds a valid record (logged); only when neither holds one does the game start from the
// default record, and then writes it at once. A save file that is there but was not used is first moved
// aside (see SaveSystem.h), never overwritten.
#include "foundation/Singleton.h"
#include "startup/SaveData.h"

class SaveSystem;

class DataManager : public Singleton<DataManager> {
    ENGINE_COMPONENT(DataManager)
public:
    // Scene data.
    SaveSystem* _saveSystem = nullptr;

    // The record in use.
    SaveData& saveData();

    // Load or create; run once from the registration hook.
    void Init();
    // Writes the record to the save file, the previous save becoming the backup.
    bool Save();
    // Deletes the save file, its backup and the temporary file (logs "Clear data successful"); nothing is
    // saved for the rest of the run, so the next start is a first run.
    void DeleteData();

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

protected:
    void OnRegisterInstance() override;

private:
    // Stands in when no save system is wired, so readers always have a record.
    SaveData unsaved_;
};
