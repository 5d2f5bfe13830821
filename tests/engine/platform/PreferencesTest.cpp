/*
 * Drives the static Preferences store against a real file in a temporary folder, checking both the
 * values it answers and the bytes left on disk. Files are planted and read back directly, and
 * Unload between steps forces the next access to load again. Failures are injected through the
 * DataFolder fault hook, where returning true makes that step fail. The store and the hook are
 * shared by the whole process, so tests that loop over cases must unload, clear the log and reset
 * the hook themselves.
 */
#include "TempDataFolder.h"

#include "engine/core/GameFile.h"
#include "support/DeadProcess.h"

#include <functional>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::DataFolder;
using engine::Debug;
using engine::FileStep;
using engine::LogLevel;
using engine::Preferences;

class PreferencesTest : public TempDataFolder {
protected:
    // A restart: what is in memory is gone, the file is read again.
    static void Restart() { Preferences::Unload(); }
};

TEST_F(PreferencesTest, EachTypeRoundTripsThroughTheFile) {
    // With no file and no values set, a getter returns the caller's default, or 0 and the empty
    // string when none is passed.
    EXPECT_EQ(Preferences::GetInt("level", 3), 3);
    EXPECT_EQ(Preferences::GetFloat("volume", 0.25f), 0.25f);
    EXPECT_EQ(Preferences::GetString("name", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("level"), 0);
    EXPECT_EQ(Preferences::GetString("name"), "");

    // The smallest int is spelled as a subtraction because 2147483648 does not fit an int, so
    // negating that literal would give a wider type.
    Preferences::SetInt("level", -2147483647 - 1);
    Preferences::SetFloat("volume", 0.1f);
    Preferences::SetFloat("whole", 1.0f);
    Preferences::SetString("name", "Zo\u00eb \"the\" \\ mixer\n");
    ASSERT_TRUE(Preferences::Save());
    Restart();

    EXPECT_EQ(Preferences::GetInt("level"), -2147483647 - 1);
    EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f);
    EXPECT_EQ(Preferences::GetString("name"), "Zo\u00eb \"the\" \\ mixer\n");
    // A float that happens to be whole stays a float across the file.
    EXPECT_EQ(Preferences::GetFloat("whole"), 1.0f);
    // The file holds 1.0, not 1, so the key loads as a float and an int read falls back to its
    // default of 7.
    EXPECT_EQ(Preferences::GetInt("whole", 7), 7);
    EXPECT_EQ(Slurp("prefs.json"), R"({"level":-2147483648,"name":"Zo)"
                                   "\u00eb"
                                   R"( \"the\" \\ mixer\n","volume":0.1,"whole":1.0})");
}

TEST_F(PreferencesTest, KeysHoldOneTypeAtATime) {
    Preferences::SetInt("k", 5);
    // Reading a key as another type converts nothing and returns the default. Setting it with a
    // new type replaces the old value, so the int 5 is gone once the text is stored.
    EXPECT_EQ(Preferences::GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetString("k", "d"), "d");
    Preferences::SetString("k", "text");
    EXPECT_EQ(Preferences::GetInt("k", -1), -1);
    EXPECT_EQ(Preferences::GetString("k"), "text");
}

TEST_F(PreferencesTest, HasKeyDeleteKeyAndDeleteAllReachTheFile) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    // An empty string is still a stored value: HasKey must find it both now and after the reload.
    Preferences::SetString("c", "");
    EXPECT_TRUE(Preferences::HasKey("c"));
    Preferences::DeleteKey("a");
    // Deleting a key that does not exist must be harmless and leave the others in place.
    Preferences::DeleteKey("never-set");
    EXPECT_FALSE(Preferences::HasKey("a"));
    ASSERT_TRUE(Preferences::Save());
    Restart();
    EXPECT_FALSE(Preferences::HasKey("a"));
    EXPECT_TRUE(Preferences::HasKey("b"));
    EXPECT_TRUE(Preferences::HasKey("c"));

    Preferences::DeleteAll();
    EXPECT_FALSE(Preferences::HasKey("b"));
    ASSERT_TRUE(Preferences::Save());
    // Deleting everything counts as a change, and the save writes an empty object instead of
    // removing the file.
    EXPECT_EQ(Slurp("prefs.json"), "{}");
}

TEST_F(PreferencesTest, LoadsLazilyFromAnExistingFileAndWritesOnlyChanges) {
    // The spaces after the colons act as a marker. Preferences saves compact text, so the file can
    // only keep them if it was not rewritten.
    Plant("prefs.json", R"({"Music": 0.5, "Runs": 12, "Who": "me"})");
    EXPECT_EQ(Preferences::GetFloat("Music"), 0.5f);
    EXPECT_EQ(Preferences::GetInt("Runs"), 12);
    EXPECT_EQ(Preferences::GetString("Who"), "me");

    // Nothing changed (setting a value it already has is no change): the file is left as it is.
    Preferences::SetInt("Runs", 12);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(Slurp("prefs.json"), R"({"Music": 0.5, "Runs": 12, "Who": "me"})");

    Preferences::SetInt("Runs", 13);
    ASSERT_TRUE(Preferences::Save());
    // One changed value rewrites the whole file: the loaded neighbours are carried over and the
    // spaces are gone.
    EXPECT_EQ(Slurp("prefs.json"), R"({"Music":0.5,"Runs":13,"Who":"me"})");
}

TEST_F(PreferencesTest, CorruptOrTruncatedFileIsReportedKeptAsideAndDefaultsApply) {
    // The inputs cover text cut off mid-value, an empty file, bytes that are not JSON, and two
    // valid JSON texts whose top level is not an object.
    for (const char* broken : {R"({"Music":0.5,"Runs":)", "", "\x89PNG garbage", R"([1,2,3])", R"("text")"}) {
        SCOPED_TRACE(broken);
        Restart();
        Debug::ClearRecent();
        // The last round's kept file has to go first, or this round's file would be kept under a
        // numbered name and the comparison below would read the old one.
        std::filesystem::remove(Full("prefs.json.corrupt"));
        Plant("prefs.json", broken);

        EXPECT_EQ(Preferences::GetFloat("Music", 1.0f), 1.0f);
        EXPECT_FALSE(Preferences::HasKey("Runs"));
        EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Preferences file " + Full("prefs.json") +
                                                         " is corrupt or truncated; the defaults apply"));
        EXPECT_EQ(Slurp("prefs.json.corrupt"), broken);
        // The damaged file is moved, not copied, which leaves its name free for the next save.
        EXPECT_FALSE(OnDisk("prefs.json"));

        // New values are saved beside the kept-aside file, which stays untouched.
        Preferences::SetInt("Runs", 1);
        ASSERT_TRUE(Preferences::Save());
        EXPECT_EQ(Slurp("prefs.json"), R"({"Runs":1})");
        EXPECT_EQ(Slurp("prefs.json.corrupt"), broken);
    }
}

TEST_F(PreferencesTest, UnsupportedEntriesAreSkippedAndTheRestLoads) {
    // Here big is a whole number above the int limit of 2147483647, so it is skipped instead of
    // being cut down to fit.
    Plant("prefs.json", R"({"a":1,"list":[1],"flag":true,"none":null,"big":99999999999,"s":"x","f":2.5})");
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    EXPECT_EQ(Preferences::GetString("s"), "x");
    EXPECT_EQ(Preferences::GetFloat("f"), 2.5f);
    for (const char* skipped : {"list", "flag", "none", "big"}) {
        EXPECT_FALSE(Preferences::HasKey(skipped)) << skipped;
        EXPECT_TRUE(Debug::Contains(LogLevel::Warning, std::string("\"") + skipped + "\""));
    }
    // Entries of an unsupported type do not make the file corrupt, so it is not moved aside.
    EXPECT_FALSE(OnDisk("prefs.json.corrupt"));
}

TEST_F(PreferencesTest, AFloatBeyondTheFloatsRangeIsSkipped) {
    // The value 1e300 fits a double, but the largest float is about 3.4e38, so narrowing it could
    // not keep the value.
    Plant("prefs.json", R"({"a":1,"huge":1e300,"f":-2.5})");
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    EXPECT_EQ(Preferences::GetFloat("f"), -2.5f);
    EXPECT_FALSE(Preferences::HasKey("huge"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "\"huge\""));
}

// A file nested far deeper than any preferences file counts as corrupt, and so does something that is
// not a file at all; neither holds up the game.
TEST_F(PreferencesTest, DeepNestingAndNonFilesAreReportedAndTheDefaultsApply) {
    // The brackets balance, so the text is well-formed and only its depth can get it rejected.
    // Runs comes before the nesting, yet the default is still expected: a rejected file
    // contributes no values at all.
    const std::string deep = R"({"Runs":3,"x":)" + std::string(300000, '[') + std::string(300000, ']') + "}";
    Plant("prefs.json", deep);
    EXPECT_EQ(Preferences::GetInt("Runs", 1), 1);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Preferences file " + Full("prefs.json") +
                                                     " is corrupt or truncated (the text nests deeper than"));
    EXPECT_EQ(Slurp("prefs.json.corrupt"), deep);

    Restart();
    Debug::ClearRecent();
    // mkfifo fails if the name is taken, so anything left there is removed first.
    std::filesystem::remove(Full("prefs.json"));
    ASSERT_EQ(mkfifo(Full("prefs.json").c_str(), 0644), 0);
    // Opening a FIFO for reading normally waits for a writer, and there is none here. The load has
    // to notice the file type first, or this call would hang.
    EXPECT_EQ(Preferences::GetInt("Runs", 1), 1);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "not a regular file (a FIFO)"));
}

TEST_F(PreferencesTest, FailedSaveKeepsTheOldFileAndRetriesNextTime) {
    Preferences::SetInt("Runs", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("Runs", 2);
    DataFolder::SetFaultHook([](FileStep step, const std::string&) { return step == FileStep::Rename; });
    EXPECT_FALSE(Preferences::Save());
    // The failed rename leaves the previous file whole, while memory already holds the newer
    // value.
    EXPECT_EQ(Slurp("prefs.json"), R"({"Runs":1})");
    EXPECT_EQ(Preferences::GetInt("Runs"), 2);

    DataFolder::SetFaultHook(nullptr);
    // Nothing is set between the two saves, so this one writes 2 only if the failed save left the
    // change marked as pending.
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(Slurp("prefs.json"), R"({"Runs":2})");
}

TEST_F(PreferencesTest, SaveWithoutChangesCreatesNoFile) {
    // Asking with a default does not store that default, so there is nothing to save.
    EXPECT_EQ(Preferences::GetInt("x", 4), 4);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_FALSE(OnDisk("prefs.json"));
}

// Whatever sits at the name and was not loaded (unreadable, beyond the size cap, not a file, not JSON) may
// hold the player's only copy of their settings: it is moved aside before anything is written, and the
// new values are saved beside it.
TEST_F(PreferencesTest, AFileThatWasNotLoadedIsKeptAsideBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        std::function<void()> plant;
        // Makes the load fail through the fault hook, although the planted file itself is fine.
        bool readFails;
        const char* says;
        std::filesystem::file_type keptAs;
        std::uintmax_t keptSize; // checked for regular files
    };
    const std::string good = R"({"Runs":12,"Music":0.5})";
    // The oversized file is extended to one byte past MaxBytes, so it just misses the limit. The
    // cut-short text is 9 bytes long, and the FIFO's size of 0 is not compared.
    const std::vector<Case> cases = {
        {"cannot be read", [&] { Plant("prefs.json", good); }, true, "could not be read",
         std::filesystem::file_type::regular, good.size()},
        {"beyond the size cap",
         [&] {
             Plant("prefs.json", good);
             std::filesystem::resize_file(Full("prefs.json"), engine::GameFile::MaxBytes + 1); // sparse
         },
         false, "could not be read", std::filesystem::file_type::regular, engine::GameFile::MaxBytes + 1},
        {"cut short", [&] { Plant("prefs.json", R"({"Runs":1)"); }, false, "is corrupt or truncated",
         std::filesystem::file_type::regular, 9},
        {"a FIFO", [&] { ASSERT_EQ(mkfifo(Full("prefs.json").c_str(), 0644), 0); }, false,
         "could not be read", std::filesystem::file_type::fifo, 0},
    };
    const std::string path = Full("prefs.json");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Debug::ClearRecent();
        std::filesystem::remove(Full("prefs.json"));
        std::filesystem::remove(Full("prefs.json.corrupt"));
        c.plant();
        if (c.readFails)
            DataFolder::SetFaultHook(
                [&](FileStep step, const std::string& p) { return step == FileStep::Read && p == path; });

        // No planted file contains -1, so this answer shows that the default was used and not a
        // value from the file.
        EXPECT_EQ(Preferences::GetInt("Runs", -1), -1);
        // The fault covers the load alone. It is cleared here so that the save further down works
        // normally.
        DataFolder::SetFaultHook(nullptr);
        EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Preferences file " + path + " " + c.says));
        EXPECT_TRUE(Debug::Contains(LogLevel::Error, "the file is kept as " + Full("prefs.json.corrupt")));
        // Looks at the type without opening the file, since reading a kept FIFO would block. It is
        // an ASSERT because the size check below depends on the type.
        ASSERT_EQ(std::filesystem::symlink_status(Full("prefs.json.corrupt")).type(), c.keptAs);
        if (c.keptAs == std::filesystem::file_type::regular) {
            EXPECT_EQ(std::filesystem::file_size(Full("prefs.json.corrupt")), c.keptSize);
        }

        Preferences::SetInt("Runs", 1);
        ASSERT_TRUE(Preferences::Save());
        EXPECT_EQ(Slurp("prefs.json"), R"({"Runs":1})");
        EXPECT_EQ(std::filesystem::symlink_status(Full("prefs.json.corrupt")).type(), c.keptAs);
        if (c.readFails) {
            EXPECT_EQ(Slurp("prefs.json.corrupt"), good);
        }
    }
}

// A second damaged file does not replace the first one kept aside: each gets the next free number.
TEST_F(PreferencesTest, EveryDamagedFileIsKeptUnderANameOfItsOwn) {
    const std::vector<std::string> kept = {"prefs.json.corrupt", "prefs.json.corrupt.1",
                                           "prefs.json.corrupt.2", "prefs.json.corrupt.3"};
    // Each round plants damage over the file saved by the round before. Round 0 is kept as
    // .corrupt, round 1 as .corrupt.1, and after round 3 four damaged files exist beside the last
    // save.
    for (std::size_t i = 0; i < kept.size(); ++i) {
        Restart();
        Plant("prefs.json", "damaged " + std::to_string(i));
        EXPECT_EQ(Preferences::GetInt("Runs", -1), -1);
        Preferences::SetInt("Runs", static_cast<int>(i));
        ASSERT_TRUE(Preferences::Save());
    }
    for (std::size_t i = 0; i < kept.size(); ++i)
        EXPECT_EQ(Slurp(kept[i]), "damaged " + std::to_string(i)) << kept[i];
    EXPECT_FALSE(OnDisk("prefs.json.corrupt.4"));
    EXPECT_EQ(Slurp("prefs.json"), R"({"Runs":3})");
}

// When the file that was not loaded cannot even be moved aside (or whether it is there cannot be told), it
// is never written over: the changes stay in memory for the run, and that is said once.
TEST_F(PreferencesTest, AFileThatWasNotLoadedAndCannotMoveIsNeverWrittenOver) {
    const std::string path = Full("prefs.json");
    struct Case {
        const char* what;
        std::function<bool(FileStep, const std::string&)> fault;
    };
    // In the first case the file is known to exist but can be neither read nor moved. In the
    // second even its existence is unknown, which must be treated like a file that could be lost.
    const std::vector<Case> cases = {
        {"unreadable and cannot move",
         [&](FileStep step, const std::string& p) {
             return (step == FileStep::Read || step == FileStep::Move) && p == path;
         }},
        {"whether it is there cannot be told",
         [&](FileStep step, const std::string& p) { return step == FileStep::Exists && p == path; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        Debug::ClearRecent();
        Plant("prefs.json", R"({"Runs":12})");
        DataFolder::SetFaultHook(c.fault);
        EXPECT_EQ(Preferences::GetInt("Runs", -1), -1);
        Preferences::SetInt("Runs", 1);
        EXPECT_FALSE(Preferences::Save());
        Preferences::SetInt("Runs", 2);
        EXPECT_FALSE(Preferences::Save());
        DataFolder::SetFaultHook(nullptr);
        // The hook is gone, yet the save still fails: the refusal lasts until Unload, not just
        // until the fault clears.
        EXPECT_FALSE(Preferences::Save()); // for the rest of the run
        EXPECT_EQ(Preferences::GetInt("Runs"), 2);

        EXPECT_EQ(Slurp("prefs.json"), R"({"Runs":12})");
        EXPECT_FALSE(OnDisk("prefs.json.corrupt"));
        // Three saves failed in this round, but the message is logged once.
        EXPECT_EQ(Debug::Count(LogLevel::Error, "the preferences are not saved this run"), 1u);

        // The next run that can read it loads it as usual.
        Restart();
        EXPECT_EQ(Preferences::GetInt("Runs"), 12);
    }
}

// A data folder that cannot be written says so once, not at every save.
TEST_F(PreferencesTest, AFolderThatCannotBeWrittenIsReportedOnce) {
    DataFolder::SetFaultHook([](FileStep step, const std::string&) { return step == FileStep::OpenTemp; });
    for (int i = 1; i <= 3; ++i) {
        Preferences::SetInt("Runs", i);
        EXPECT_FALSE(Preferences::Save());
    }
    // The count is 1 after three failed saves, so a repeated failure stays quiet.
    EXPECT_EQ(Debug::Count(LogLevel::Error, "Could not write " + Full("prefs.json")), 1u);
    DataFolder::SetFaultHook(nullptr);
    // The value 3 from the last round is still pending, so it reaches the disk without another
    // Set.
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(Slurp("prefs.json"), R"({"Runs":3})");
}

// Temporary files left by games that were killed part way through a write are removed when the
// preferences are first used; a live game's, and anything else, are left alone.
TEST_F(PreferencesTest, StaleTemporaryFilesOfKilledGamesAreRemovedAtStart) {
    const pid_t child = testsupport::DeadProcessId();
    ASSERT_GT(child, 0);
    const std::string dead = std::to_string(child);
    // The second name is a temporary file of a temporary file, with the dead process's number in
    // both places.
    const std::vector<std::string> removed = {"prefs.json.tmp." + dead,
                                              "prefs.json.tmp." + dead + ".tmp." + dead};
    // These names must survive: the number is missing, zero, negative, too large for 64 bits or
    // surrounded by other characters, the base name differs, or the last number belongs to a live
    // process.
    const std::vector<std::string> kept = {"prefs.json.tmp.1", // a live process
                                           "prefs.json.tmp",          "prefs.json.tmp.x" + dead,
                                           "prefs.json.tmp.0",        "prefs.json.tmp." + dead + ".bak",
                                           "prefs.json.tmp.-" + dead, "prefs.json.tmp.99999999999999999999",
                                           "notes.tmp." + dead,       "prefs.json.tmp." + dead + ".tmp.1"};
    for (const std::string& name : removed)
        Plant(name, "half a write");
    for (const std::string& name : kept)
        Plant(name, "not ours to remove");
    std::filesystem::create_directory(Full("prefs.json.tmp.2" + dead)); // a folder is never removed
    Plant("prefs.json", R"({"Runs":4})");

    // The first read triggers both the clean-up and the load, so the checks on the folder have to
    // come after it.
    EXPECT_EQ(Preferences::GetInt("Runs"), 4);
    for (const std::string& name : removed)
        EXPECT_FALSE(OnDisk(name)) << name;
    for (const std::string& name : kept)
        EXPECT_EQ(Slurp(name), "not ours to remove") << name;
    EXPECT_TRUE(std::filesystem::is_directory(Full("prefs.json.tmp.2" + dead)));
}
