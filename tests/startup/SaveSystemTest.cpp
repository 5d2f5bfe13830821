// The save file on disk: first run, loading, the rotation on pause, focus loss and quit, the fallbacks
// to the backup, and every step of a save made to fail or cut short.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "SaveFolderFixture.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/DataFolder.h"
#include "startup/DataManager.h"
#include "startup/FileManager.h"
#include "startup/SaveSystem.h"
#include "support/DeadProcess.h"

using namespace engine;

namespace {

constexpr const char* Save = "save.mygame";
constexpr const char* Backup = "save.mygame.bak";
constexpr const char* DefaultRecord =
    R"({"Level":0,"Coin":0,"NamePlayer":"","IsRemoveAds":false,"IsHaptic":true,"MusicVolume":1.0,)"
    R"("SoundVolume":1.0,"MasterVolume":1.0,"GlassUnlockeds":[]})";

std::string RecordWithLevel(int level) {
    SaveData d;
    d.Level = level;
    d.Coin = level * 100;
    return d.ToJson();
}

class SaveSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        Debug::ClearRecent();
        SceneManager::SetBuildList({{"Managers"}, {"Elsewhere"}});
        SceneManager::RegisterBuilder("Managers", [this](Scene& s) {
            s.CreateObject("DataManager")->AddComponent<DataManager>()->_saveSystem = system_;
        });
    }

    // One launch of the game as far as the save is concerned: a save-system asset as authored (default
    // record), and the data manager registering in a newly loaded scene.
    DataManager* Launch() {
        system_ = Assets::Create<SaveSystem>("SaveSystem" + std::to_string(++launches_));
        SceneManager::LoadScene("Managers", LoadSceneMode::Single);
        return DataManager::I();
    }
    SaveData& Record() { return DataManager::I()->saveData(); }

    SaveFolder folder;
    Engine engine;
    SaveSystem* system_ = nullptr;
    int launches_ = 0;
};

TEST_F(SaveSystemTest, FirstRunWritesTheDefaultRecordAndNoBackup) {
    Launch();
    EXPECT_EQ(folder.Slurp(Save), DefaultRecord);
    // There is no previous save yet, so there is nothing to back up.
    EXPECT_FALSE(folder.OnDisk(Backup));
    EXPECT_TRUE(Debug::Contains(LogLevel::Info, "Init data successful"));
    EXPECT_EQ(Record(), SaveData{});
}

TEST_F(SaveSystemTest, ASaveKeepsThePreviousSaveAsTheBackup) {
    Launch();
    Record().Level = 1;
    ASSERT_TRUE(DataManager::I()->Save());
    Record().Level = 2;
    ASSERT_TRUE(DataManager::I()->Save());
    EXPECT_EQ(SaveData::FromJson(folder.Slurp(Save))->Level, 2);
    EXPECT_EQ(SaveData::FromJson(folder.Slurp(Backup))->Level, 1);
    EXPECT_FALSE(folder.OnDisk(system_->TempFilename()));

    Launch();
    EXPECT_EQ(Record().Level, 2);
    EXPECT_FALSE(Debug::Contains(LogLevel::Warning, "backup"));
}

TEST_F(SaveSystemTest, PauseFocusLossAndQuitSaveResumingAndRegainingFocusDoNot) {
    Launch();
    folder.Remove(Save);
    engine.SendApplicationPause(false);
    engine.SendApplicationFocus(true);
    EXPECT_FALSE(folder.OnDisk(Save));

    Record().Coin = 5;
    engine.SendApplicationFocus(false);
    Record().Coin = 6;
    engine.SendApplicationPause(true);
    // Two writes of records saved in turn: the backup holds the first.
    EXPECT_EQ(SaveData::FromJson(folder.Slurp(Save))->Coin, 6);
    EXPECT_EQ(SaveData::FromJson(folder.Slurp(Backup))->Coin, 5);

    Record().Coin = 7;
    engine.SendApplicationQuit();
    EXPECT_EQ(SaveData::FromJson(folder.Slurp(Save))->Coin, 7);
}

TEST_F(SaveSystemTest, FocusLossThenPauseLeavesTheSameRecordInBothFiles) {
    Launch();
    Record().Level = 9;
    engine.SendApplicationFocus(false);
    engine.SendApplicationPause(true);
    EXPECT_EQ(folder.Slurp(Save), folder.Slurp(Backup));
    EXPECT_EQ(SaveData::FromJson(folder.Slurp(Save))->Level, 9);
}

TEST_F(SaveSystemTest, ASaveFileDeletedWhileTheGameRunsIsWrittenAgainAndTheBackupKept) {
    Launch();
    Record().Level = 1;
    DataManager::I()->Save();
    Record().Level = 2;
    DataManager::I()->Save(); // save: 2, backup: 1
    folder.Remove(Save);

    Record().Level = 3;
    ASSERT_TRUE(DataManager::I()->Save());
    EXPECT_EQ(SaveData::FromJson(folder.Slurp(Save))->Level, 3);
    EXPECT_EQ(SaveData::FromJson(folder.Slurp(Backup))->Level, 1);
}

// What the next launch loads when the save file is not usable.
TEST_F(SaveSystemTest, AnUnusableSaveFileGivesWayToAValidBackup) {
    struct Case {
        const char* what;
        bool plantSave;
        std::string save;
        bool plantBackup;
        std::string backup;
        int expectedLevel; // 0: the default record
        bool backupLoaded;
    };
    const std::vector<Case> cases = {
        {"missing save", false, "", true, RecordWithLevel(4), 4, true},
        {"empty save", true, "", true, RecordWithLevel(4), 4, true},
        {"malformed save", true, "{\"Level\":5,", true, RecordWithLevel(4), 4, true},
        {"save of the wrong shape", true, "[1,2,3]", true, RecordWithLevel(4), 4, true},
        {"good save wins over the backup", true, RecordWithLevel(6), true, RecordWithLevel(4), 6, false},
        {"both unusable", true, "garbage", true, "", 0, false},
        {"empty save, no backup", true, "", false, "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.Remove(Save);
        folder.Remove(Backup);
        if (c.plantSave) folder.Plant(Save, c.save);
        if (c.plantBackup) folder.Plant(Backup, c.backup);
        Debug::ClearRecent();

        Launch();
        EXPECT_EQ(Record().Level, c.expectedLevel);
        EXPECT_EQ(Debug::Contains(LogLevel::Warning, "Loaded the backup save " + folder.Full(Backup)),
                  c.backupLoaded);
        if (c.expectedLevel == 0) {
            // Nothing worth keeping: the default record is written at once.
            EXPECT_EQ(folder.Slurp(Save), DefaultRecord);
        } else if (c.backupLoaded) {
            // The next save must not push the good backup out with the broken save file.
            Record().Coin = 1;
            ASSERT_TRUE(DataManager::I()->Save());
            EXPECT_EQ(folder.Slurp(Backup), c.backup);
            EXPECT_EQ(SaveData::FromJson(folder.Slurp(Save))->Coin, 1);
        }
    }
}

TEST_F(SaveSystemTest, AnUnreadableSaveFileIsLoggedAndTheBackupUsed) {
    Launch();
    Record().Level = 3;
    DataManager::I()->Save();
    Record().Level = 4;
    DataManager::I()->Save(); // save: 4, backup: 3
    Debug::ClearRecent();
    const std::string savePath = folder.Full(Save);
    DataFolder::SetFaultHook(
        [&](FileStep step, const std::string& path) { return step == FileStep::Read && path == savePath; });
    Launch();
    DataFolder::SetFaultHook(nullptr);
    EXPECT_EQ(Record().Level, 3);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error,
                                "Failed to read from " + savePath + " with exception injected fault"));
}

// Every file step of a save, in turn, fails alone (a failed write) or fails with every step after it (the
// game killed there). Whatever the files held before, the next launch must find at least the previous
// save, and a save that reported success must have left the new one.
TEST_F(SaveSystemTest, NoFailedOrInterruptedStepOfASaveLosesThePreviousSave) {
    const int previous = 2, next = 3;
    struct Start {
        const char* what;
        bool plantSave;
        std::string save;
        bool plantBackup;
        std::string backup;
    };
    const std::vector<Start> starts = {
        {"save and backup", true, RecordWithLevel(previous), true, RecordWithLevel(1)},
        {"save only", true, RecordWithLevel(previous), false, ""},
        {"backup only (an earlier save was cut short)", false, "", true, RecordWithLevel(previous)},
        {"broken save, good backup", true, "{\"Lev", true, RecordWithLevel(previous)},
        {"a save with a member that did not load", true, R"({"Level":2,"Coin":"lots"})", true,
         RecordWithLevel(1)},
    };

    auto prepare = [&](const Start& s) {
        for (const char* name :
             {Save, Backup, "save.mygame.damaged", "save.mygame.damaged.1", "save.mygame.damaged.2"})
            folder.Remove(name);
        if (s.plantSave) folder.Plant(Save, s.save);
        if (s.plantBackup) folder.Plant(Backup, s.backup);
        Launch();
        ASSERT_EQ(Record().Level, previous);
        Record() = SaveData{};
        Record().Level = next;
    };

    for (const Start& start : starts) {
        SCOPED_TRACE(start.what);
        // The steps a save goes through from this start.
        std::vector<std::pair<FileStep, std::string>> steps;
        prepare(start);
        DataFolder::SetFaultHook([&](FileStep step, const std::string& path) {
            steps.emplace_back(step, path);
            return false;
        });
        ASSERT_TRUE(DataManager::I()->Save());
        DataFolder::SetFaultHook(nullptr);
        ASSERT_GE(steps.size(), 4u);

        for (std::size_t k = 0; k < steps.size(); ++k) {
            for (bool killed : {false, true}) {
                SCOPED_TRACE(std::string(killed ? "killed at " : "failed alone at ") +
                             FileStepName(steps[k].first) + " of " + steps[k].second + " (step " +
                             std::to_string(k) + ")");
                prepare(start);
                std::size_t seen = 0;
                DataFolder::SetFaultHook([&](FileStep, const std::string&) {
                    std::size_t i = seen++;
                    return killed ? i >= k : i == k;
                });
                const bool saved = DataManager::I()->Save();
                DataFolder::SetFaultHook(nullptr);

                Launch();
                const int level = Record().Level;
                EXPECT_TRUE(level == previous || level == next) << "the next launch found level " << level;
                if (saved) {
                    EXPECT_EQ(level, next);
                }
            }
        }
    }
}

TEST(FileManagerTest, FailuresAreLoggedWithTheFullPathsAndAnswerFalse) {
    SaveFolder folder;
    Engine engine;
    folder.Plant("a", "text");
    DataFolder::SetFaultHook([](FileStep, const std::string&) { return true; });
    Debug::ClearRecent();
    std::string read = "left over";
    EXPECT_FALSE(FileManager::IsExists("a"));
    EXPECT_FALSE(FileManager::DeleteFile("a"));
    EXPECT_FALSE(FileManager::WriteToFile("a", "new"));
    EXPECT_FALSE(FileManager::LoadFromFile("a", read));
    EXPECT_EQ(read, "");
    EXPECT_FALSE(FileManager::MoveFile("a", "b"));
    DataFolder::SetFaultHook(nullptr);

    const std::string a = folder.Full("a"), b = folder.Full("b");
    for (const std::string& line :
         {"Failed to exists file " + a + " with exception injected fault",
          "Failed to delete file " + a + " with exception injected fault",
          "Failed to write to " + a + " with exception ",
          "Failed to read from " + a + " with exception injected fault",
          "Failed to move file from " + a + " to " + b + " with exception injected fault"})
        EXPECT_TRUE(Debug::Contains(LogLevel::Error, line)) << line;
    EXPECT_EQ(folder.Slurp("a"), "text");

    // And without faults they do what they say.
    EXPECT_TRUE(FileManager::WriteToFile("c", "one"));
    EXPECT_TRUE(FileManager::MoveFile("c", "a"));
    EXPECT_TRUE(FileManager::LoadFromFile("a", read));
    EXPECT_EQ(read, "one");
    EXPECT_FALSE(FileManager::IsExists("c"));
    EXPECT_TRUE(FileManager::DeleteFile("a"));
    EXPECT_FALSE(FileManager::IsExists("a"));
}

TEST_F(SaveSystemTest, DeleteDataRemovesTheSaveFileAndTheNextLaunchStartsOver) {
    Launch();
    Record().Level = 8;
    DataManager::I()->Save();
    DataManager::I()->Save(); // save: 8, backup: 8
    folder.Plant(system_->TempFilename(), "a save cut short");
    DataManager::I()->DeleteData();
    EXPECT_FALSE(folder.OnDisk(Save));
    EXPECT_FALSE(folder.OnDisk(Backup));
    EXPECT_FALSE(folder.OnDisk(system_->TempFilename()));
    EXPECT_TRUE(Debug::Contains(LogLevel::Info, "Clear data successful"));
    // The rest of this run does not write the deleted record back.
    engine.SendApplicationPause(true);
    engine.SendApplicationQuit();
    EXPECT_FALSE(folder.OnDisk(Save));

    Debug::ClearRecent();
    Launch();
    EXPECT_TRUE(Debug::Contains(LogLevel::Info, "Init data successful"));
    EXPECT_FALSE(Debug::Contains(LogLevel::Warning, "Loaded the backup save"));
    EXPECT_EQ(Record(), SaveData{});
    EXPECT_EQ(folder.Slurp(Save), DefaultRecord);
}

// A save file that is there but cannot be used, with no backup to fall back on: the game starts from the
// defaults, and the file is first moved aside so the player's progress can still be recovered.
TEST_F(SaveSystemTest, ADamagedSaveWithNoBackupIsMovedAsideBeforeTheDefaultsAreWritten) {
    struct Case {
        const char* what;
        std::string save; // planted as a file, unless `folderInItsPlace`
        bool folderInItsPlace;
        bool readFails;
    };
    const std::vector<Case> cases = {
        {"not JSON", "{\"Level\":12,\"Coin\":", false, false},
        {"JSON but not an object", "[12,1200]", false, false},
        {"cannot be read", RecordWithLevel(12), false, true},
        {"a folder in its place", "", true, false},
    };
    const std::string damaged = std::string(Save) + ".damaged";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder.Full(damaged));
        folder.Remove(Save);
        if (c.folderInItsPlace)
            std::filesystem::create_directory(folder.Full(Save));
        else
            folder.Plant(Save, c.save);
        const std::string savePath = folder.Full(Save);
        if (c.readFails)
            DataFolder::SetFaultHook([&](FileStep step, const std::string& path) {
                return step == FileStep::Read && path == savePath;
            });
        Debug::ClearRecent();
        Launch();
        DataFolder::SetFaultHook(nullptr);

        EXPECT_EQ(Record(), SaveData{});
        EXPECT_EQ(folder.Slurp(Save), DefaultRecord);
        if (c.folderInItsPlace)
            EXPECT_TRUE(std::filesystem::is_directory(folder.Full(damaged)));
        else
            EXPECT_EQ(folder.Slurp(damaged), c.save);
        EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "kept as " + folder.Full(damaged)));
        std::filesystem::remove_all(folder.Full(Save));
    }
}

TEST_F(SaveSystemTest, TheLatestFewDamagedSavesAreKept) {
    for (int i = 1; i <= 5; ++i) {
        folder.Plant(Save, "damaged save " + std::to_string(i));
        Launch();
        EXPECT_EQ(folder.Slurp(Save), DefaultRecord);
    }
    EXPECT_EQ(folder.Slurp("save.mygame.damaged"), "damaged save 5");
    EXPECT_EQ(folder.Slurp("save.mygame.damaged.1"), "damaged save 4");
    EXPECT_EQ(folder.Slurp("save.mygame.damaged.2"), "damaged save 3");
    EXPECT_FALSE(folder.OnDisk("save.mygame.damaged.3"));
}

// A newer save that cannot be opened must not be replaced by the older backup's record at the next save.
TEST_F(SaveSystemTest, AnUnreadableSaveIsMovedAsideNotOverwrittenByTheBackup) {
    folder.Plant(Save, RecordWithLevel(4));
    folder.Plant(Backup, RecordWithLevel(3));
    const std::string savePath = folder.Full(Save);
    DataFolder::SetFaultHook(
        [&](FileStep step, const std::string& path) { return step == FileStep::Read && path == savePath; });
    Launch();
    DataFolder::SetFaultHook(nullptr);
    EXPECT_EQ(Record().Level, 3);
    EXPECT_EQ(folder.Slurp("save.mygame.damaged"), RecordWithLevel(4));

    Record().Coin = 1;
    ASSERT_TRUE(DataManager::I()->Save());
    EXPECT_EQ(SaveData::FromJson(folder.Slurp(Save))->Coin, 1);
    EXPECT_EQ(folder.Slurp(Backup), RecordWithLevel(3));
    EXPECT_EQ(folder.Slurp("save.mygame.damaged"), RecordWithLevel(4));
}

// When the unusable save cannot even be moved aside, it stays as it is: the game plays on from the backup
// (or the defaults) and saves nothing, and says so once.
TEST_F(SaveSystemTest, AnUnusedSaveThatCannotBeMovedAsideStopsSavingAndIsLeftAlone) {
    for (bool withBackup : {true, false}) {
        SCOPED_TRACE(withBackup ? "with a backup" : "without a backup");
        folder.Remove(Backup);
        folder.Plant(Save, RecordWithLevel(4));
        if (withBackup) folder.Plant(Backup, RecordWithLevel(3));
        const std::string savePath = folder.Full(Save);
        DataFolder::SetFaultHook([&](FileStep step, const std::string& path) {
            return (step == FileStep::Read || step == FileStep::Move) && path == savePath;
        });
        Debug::ClearRecent();
        Launch();
        EXPECT_EQ(Record().Level, withBackup ? 3 : 0);
        Record().Coin = 9;
        EXPECT_FALSE(DataManager::I()->Save());
        engine.SendApplicationPause(true);
        engine.SendApplicationQuit();
        DataFolder::SetFaultHook(nullptr);

        EXPECT_EQ(folder.Slurp(Save), RecordWithLevel(4));
        EXPECT_EQ(folder.OnDisk(Backup), withBackup);
        if (withBackup) {
            EXPECT_EQ(folder.Slurp(Backup), RecordWithLevel(3));
        }
        EXPECT_EQ(Debug::Count(LogLevel::Error, "the game plays on without saving"), 1u);
    }
}

// A save whose last rename fails says what the disk really holds.
TEST_F(SaveSystemTest, AFailedSaveSaysWhatTheFilesStillHold) {
    struct Case {
        const char* what;
        bool save, backup;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"save and backup", true, true, "the backup save {B} holds the previous one"},
        {"no save, a backup", false, true, "there is no save file; the backup save {B} holds an older one"},
        {"neither", false, false, "no earlier save is on the disk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.Remove(Save);
        folder.Remove(Backup);
        if (c.save) folder.Plant(Save, RecordWithLevel(2));
        if (c.backup) folder.Plant(Backup, RecordWithLevel(1));
        Launch();
        if (!c.save) folder.Remove(Save);
        const std::string temp = folder.Full(system_->TempFilename());
        DataFolder::SetFaultHook(
            [&](FileStep step, const std::string& path) { return step == FileStep::Move && path == temp; });
        Debug::ClearRecent();
        EXPECT_FALSE(DataManager::I()->Save());
        DataFolder::SetFaultHook(nullptr);
        std::string says = c.says;
        if (auto at = says.find("{B}"); at != std::string::npos) says.replace(at, 3, folder.Full(Backup));
        EXPECT_TRUE(Debug::Contains(LogLevel::Error, "The save was not written; " + says));
        EXPECT_EQ(Debug::Count(LogLevel::Error, "holds the previous one"), c.save ? 1u : 0u);
        EXPECT_FALSE(folder.OnDisk(system_->TempFilename()));
    }
}

// Two games on one data folder do not write through the same temporary file.
TEST_F(SaveSystemTest, TheTemporaryFileIsThisGamesOwn) {
    Launch();
    EXPECT_NE(system_->TempFilename().find(std::to_string(getpid())), std::string::npos);
    folder.Plant("save.mygame.tmp", "another game's save on its way");
    Record().Level = 5;
    ASSERT_TRUE(DataManager::I()->Save());
    EXPECT_EQ(SaveData::FromJson(folder.Slurp(Save))->Level, 5);
    EXPECT_EQ(folder.Slurp("save.mygame.tmp"), "another game's save on its way");
}

TEST_F(SaveSystemTest, AMemberOfTheWrongKindIsReportedAndTheRestOfTheSaveLoads) {
    folder.Plant(Save, R"({"Level":6,"Coin":600,"IsHaptic":1,"MusicVolume":0.5})");
    Launch();
    EXPECT_EQ(Record().Level, 6);
    EXPECT_EQ(Record().Coin, 600);
    EXPECT_TRUE(Record().IsHaptic);
    EXPECT_EQ(Record().MusicVolume, 0.5f);
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, folder.Full(Save)));
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "\"IsHaptic\""));
    EXPECT_FALSE(folder.OnDisk("save.mygame.damaged"));
}

// A record far beyond any real one still loads; something that is not a file at all is refused at once.
TEST_F(SaveSystemTest, ALargeSaveLoadsAndAFifoInItsPlaceIsRefused) {
    SaveData big;
    big.Level = 21;
    big.NamePlayer = std::string(50u << 20, 'n');
    folder.Plant(Save, big.ToJson());
    Launch();
    EXPECT_EQ(Record().Level, 21);
    EXPECT_EQ(Record().NamePlayer.size(), 50u << 20);

    folder.Remove(Save);
    folder.Remove(Backup);
    ASSERT_EQ(mkfifo(folder.Full(Save).c_str(), 0644), 0);
    Debug::ClearRecent();
    Launch(); // would wait for a writer forever
    EXPECT_EQ(Record(), SaveData{});
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "not a regular file (a FIFO)"));
    EXPECT_EQ(folder.Slurp(Save), DefaultRecord);
    EXPECT_EQ(std::filesystem::status(folder.Full("save.mygame.damaged")).type(),
              std::filesystem::file_type::fifo);
}

// A record with members that could not be read loads with their defaults, but its text may hold the
// player's real values: the first save that writes the record back keeps a copy of the text as ".damaged"
// (the older copies aging by one), since the second save pushes it out of the backup.
TEST_F(SaveSystemTest, ARecordWithMembersThatDidNotLoadIsKeptAsideWhenFirstWrittenBack) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"members of the wrong kind",
         R"({"Level":"42","Coin":true,"NamePlayer":7,"IsHaptic":"yes","MusicVolume":"loud","GlassUnlockeds":3})"},
        {"members out of range", R"({"Level":3000000000,"Coin":1e30,"MusicVolume":1e300,"SoundVolume":0.5})"},
        {"a glass that is not a glass number", R"({"Level":7,"GlassUnlockeds":[1,"two",3.5]})"},
    };
    for (bool olderCopy : {false, true}) {
        for (const auto& [what, text] : cases) {
            SCOPED_TRACE(std::string(what) + (olderCopy ? ", an older damaged copy there" : ""));
            for (const char* name : {Save, Backup, "save.mygame.damaged", "save.mygame.damaged.1"})
                folder.Remove(name);
            folder.Plant(Save, text);
            folder.Plant(Backup, RecordWithLevel(2));
            if (olderCopy) folder.Plant("save.mygame.damaged", "older damage");
            Debug::ClearRecent();

            Launch();
            EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "takes its default") ||
                        Debug::Contains(LogLevel::Warning, "is skipped"));
            Record().Coin = 11;
            ASSERT_TRUE(DataManager::I()->Save());
            EXPECT_EQ(folder.Slurp("save.mygame.damaged"), text);
            EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "kept as " + folder.Full("save.mygame.damaged")));
            // Otherwise a save like any other: it becomes the backup.
            EXPECT_EQ(folder.Slurp(Backup), text);
            EXPECT_EQ(SaveData::FromJson(folder.Slurp(Save))->Coin, 11);

            // Two more launches and saves later the text is still there.
            for (int i = 0; i < 2; ++i) {
                Launch();
                EXPECT_EQ(Record().Coin, 11);
                ASSERT_TRUE(DataManager::I()->Save());
            }
            EXPECT_EQ(folder.Slurp("save.mygame.damaged"), text);
            EXPECT_EQ(folder.OnDisk("save.mygame.damaged.1"), olderCopy);
            if (olderCopy) {
                EXPECT_EQ(folder.Slurp("save.mygame.damaged.1"), "older damage");
            }
        }
    }
}

// A save goes through one temporary file, synced once, and renamed once onto the save name; it is never
// itself written through a second temporary file.
TEST_F(SaveSystemTest, ASaveWritesOneTemporaryFileSyncsItOnceAndRenamesItOnce) {
    Launch();
    Record().Level = 1;
    ASSERT_TRUE(DataManager::I()->Save()); // a save file to rotate from now on
    const std::string save = folder.Full(Save), temp = folder.Full(system_->TempFilename());
    std::vector<std::pair<FileStep, std::string>> steps;
    DataFolder::SetFaultHook([&](FileStep step, const std::string& path) {
        if (step != FileStep::Exists && step != FileStep::Read) steps.emplace_back(step, path);
        return false;
    });
    Record().Level = 2;
    ASSERT_TRUE(DataManager::I()->Save());
    DataFolder::SetFaultHook(nullptr);
    const std::vector<std::pair<FileStep, std::string>> expected = {{FileStep::CreateFolder, folder.root()},
                                                                    {FileStep::OpenTemp, temp},
                                                                    {FileStep::Write, temp},
                                                                    {FileStep::Flush, temp},
                                                                    {FileStep::Close, temp},
                                                                    {FileStep::Move, save}, // into the backup
                                                                    {FileStep::Move, temp}};
    EXPECT_EQ(steps, expected);
    EXPECT_EQ(SaveData::FromJson(folder.Slurp(Save))->Level, 2);
    EXPECT_EQ(SaveData::FromJson(folder.Slurp(Backup))->Level, 1);
    for (const auto& entry : std::filesystem::directory_iterator(folder.root()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
}

// Temporary save files left by games killed part way through a save are removed at start; a live game's,
// and every other file, are left alone.
TEST_F(SaveSystemTest, StaleTemporaryFilesOfKilledGamesAreRemovedAtStart) {
    const pid_t child = testsupport::DeadProcessId();
    ASSERT_GT(child, 0);
    const std::string dead = std::to_string(child);
    const std::vector<std::string> removed = {"save.mygame.tmp." + dead,
                                              "save.mygame.tmp." + dead + ".tmp." + dead,
                                              "save.mygame.damaged.tmp." + dead};
    const std::vector<std::string> kept = {"save.mygame.tmp.1", // a live process
                                           "save.mygame.tmp",          "save.mygame.tmp.0",
                                           "save.mygame.tmp.x" + dead, "save.mygame.tmp." + dead + ".old",
                                           "mygame.tmp." + dead,       "save.mygame.bak.tmp." + dead + "x",
                                           "other.json.tmp." + dead};
    for (const std::string& name : removed)
        folder.Plant(name, "a save cut short");
    for (const std::string& name : kept)
        folder.Plant(name, "not ours to remove");
    folder.Plant(Save, RecordWithLevel(5));

    Launch();
    EXPECT_EQ(Record().Level, 5);
    for (const std::string& name : removed)
        EXPECT_FALSE(folder.OnDisk(name)) << name;
    for (const std::string& name : kept)
        EXPECT_EQ(folder.Slurp(name), "not ours to remove") << name;
}

TEST_F(SaveSystemTest, TheAssetsStoredRecordIsReadFromJson) {
    SaveSystem::RegisterAssetType();
    ASSERT_EQ(Assets::LoadText(R"({"type":"SaveSystem","name":"Authored","_saveFilename":"slot.json",
        "SaveData":{"Coin":12,"GlassUnlockeds":[4]}})",
                               "test"),
              1);
    auto* authored = Assets::Get<SaveSystem>("Authored");
    ASSERT_NE(authored, nullptr);
    EXPECT_EQ(authored->_saveFilename, "slot.json");
    EXPECT_EQ(authored->_backupSaveFilename, "save.mygame.bak");
    EXPECT_EQ(authored->saveData.Coin, 12);
    EXPECT_EQ(authored->saveData.GlassUnlockeds, std::vector<TypeGlass>{TypeGlass::Glass_4});
}

TEST_F(SaveSystemTest, SaveFileNamesThatLeaveTheDataFolderAreRefused) {
    SaveSystem::RegisterAssetType();
    const std::vector<std::string> refused = {"../escaped.mygame", "/tmp/escaped.mygame", "saves/../../x",
                                              "..", ""};
    int n = 0;
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        Debug::ClearRecent();
        const std::string asset = "Escaping" + std::to_string(++n);
        nlohmann::json j = {
            {"type", "SaveSystem"}, {"name", asset}, {"_saveFilename", name}, {"_backupSaveFilename", name}};
        ASSERT_EQ(Assets::LoadText(j.dump(), "escaping.json"), 1);
        auto* s = Assets::Get<SaveSystem>(asset);
        EXPECT_EQ(s->_saveFilename, "save.mygame");
        EXPECT_EQ(s->_backupSaveFilename, "save.mygame.bak");
        EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Asset file 'escaping.json', asset '" + asset +
                                                         "', field '_saveFilename'"));
        EXPECT_TRUE(Debug::Contains(LogLevel::Error, "field '_backupSaveFilename'"));
    }
    // A name inside the data folder is fine, in a sub-folder too.
    ASSERT_EQ(Assets::LoadText(R"({"type":"SaveSystem","name":"Inside","_saveFilename":"slots/one.mygame"})",
                               "inside.json"),
              1);
    EXPECT_EQ(Assets::Get<SaveSystem>("Inside")->_saveFilename, "slots/one.mygame");
}

} // namespace
