#include "TempDataFolder.h"

#include <sys/stat.h>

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
    EXPECT_EQ(Preferences::GetInt("level", 3), 3);
    EXPECT_EQ(Preferences::GetFloat("volume", 0.25f), 0.25f);
    EXPECT_EQ(Preferences::GetString("name", "none"), "none");
    EXPECT_EQ(Preferences::GetInt("level"), 0);
    EXPECT_EQ(Preferences::GetString("name"), "");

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
    EXPECT_EQ(Preferences::GetInt("whole", 7), 7);
    EXPECT_EQ(Slurp("prefs.json"), R"({"level":-2147483648,"name":"Zo)"
                                   "\u00eb"
                                   R"( \"the\" \\ mixer\n","volume":0.1,"whole":1.0})");
}

TEST_F(PreferencesTest, KeysHoldOneTypeAtATime) {
    Preferences::SetInt("k", 5);
    EXPECT_EQ(Preferences::GetFloat("k", -1.0f), -1.0f);
    EXPECT_EQ(Preferences::GetString("k", "d"), "d");
    Preferences::SetString("k", "text");
    EXPECT_EQ(Preferences::GetInt("k", -1), -1);
    EXPECT_EQ(Preferences::GetString("k"), "text");
}

TEST_F(PreferencesTest, HasKeyDeleteKeyAndDeleteAllReachTheFile) {
    Preferences::SetInt("a", 1);
    Preferences::SetInt("b", 2);
    Preferences::SetString("c", "");
    EXPECT_TRUE(Preferences::HasKey("c"));
    Preferences::DeleteKey("a");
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
    EXPECT_EQ(Slurp("prefs.json"), "{}");
}

TEST_F(PreferencesTest, LoadsLazilyFromAnExistingFileAndWritesOnlyChanges) {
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
    EXPECT_EQ(Slurp("prefs.json"), R"({"Music":0.5,"Runs":13,"Who":"me"})");
}

TEST_F(PreferencesTest, CorruptOrTruncatedFileIsReportedKeptAsideAndDefaultsApply) {
    for (const char* broken : {R"({"Music":0.5,"Runs":)", "", "\x89PNG garbage", R"([1,2,3])", R"("text")"}) {
        SCOPED_TRACE(broken);
        Restart();
        Debug::ClearRecent();
        std::filesystem::remove(Full("prefs.json.corrupt"));
        Plant("prefs.json", broken);

        EXPECT_EQ(Preferences::GetFloat("Music", 1.0f), 1.0f);
        EXPECT_FALSE(Preferences::HasKey("Runs"));
        EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Preferences file " + Full("prefs.json") +
                                                         " is corrupt or truncated; the defaults apply"));
        EXPECT_EQ(Slurp("prefs.json.corrupt"), broken);
        EXPECT_FALSE(OnDisk("prefs.json"));

        // New values are saved beside the kept-aside file, which stays untouched.
        Preferences::SetInt("Runs", 1);
        ASSERT_TRUE(Preferences::Save());
        EXPECT_EQ(Slurp("prefs.json"), R"({"Runs":1})");
        EXPECT_EQ(Slurp("prefs.json.corrupt"), broken);
    }
}

TEST_F(PreferencesTest, UnsupportedEntriesAreSkippedAndTheRestLoads) {
    Plant("prefs.json", R"({"a":1,"list":[1],"flag":true,"none":null,"big":99999999999,"s":"x","f":2.5})");
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    EXPECT_EQ(Preferences::GetString("s"), "x");
    EXPECT_EQ(Preferences::GetFloat("f"), 2.5f);
    for (const char* skipped : {"list", "flag", "none", "big"}) {
        EXPECT_FALSE(Preferences::HasKey(skipped)) << skipped;
        EXPECT_TRUE(Debug::Contains(LogLevel::Warning, std::string("\"") + skipped + "\""));
    }
    EXPECT_FALSE(OnDisk("prefs.json.corrupt"));
}

TEST_F(PreferencesTest, AFloatBeyondTheFloatsRangeIsSkipped) {
    Plant("prefs.json", R"({"a":1,"huge":1e300,"f":-2.5})");
    EXPECT_EQ(Preferences::GetInt("a"), 1);
    EXPECT_EQ(Preferences::GetFloat("f"), -2.5f);
    EXPECT_FALSE(Preferences::HasKey("huge"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Warning, "\"huge\""));
}

// A file nested far deeper than any preferences file counts as corrupt, and so does something that is
// not a file at all; neither holds up the game.
TEST_F(PreferencesTest, DeepNestingAndNonFilesAreReportedAndTheDefaultsApply) {
    const std::string deep = R"({"Runs":3,"x":)" + std::string(300000, '[') + std::string(300000, ']') + "}";
    Plant("prefs.json", deep);
    EXPECT_EQ(Preferences::GetInt("Runs", 1), 1);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Preferences file " + Full("prefs.json") +
                                                     " is corrupt or truncated (the text nests deeper than"));
    EXPECT_EQ(Slurp("prefs.json.corrupt"), deep);

    Restart();
    Debug::ClearRecent();
    std::filesystem::remove(Full("prefs.json"));
    ASSERT_EQ(mkfifo(Full("prefs.json").c_str(), 0644), 0);
    EXPECT_EQ(Preferences::GetInt("Runs", 1), 1);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "not a regular file (a FIFO)"));
}

TEST_F(PreferencesTest, FailedSaveKeepsTheOldFileAndRetriesNextTime) {
    Preferences::SetInt("Runs", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("Runs", 2);
    DataFolder::SetFaultHook([](FileStep step, const std::string&) { return step == FileStep::Rename; });
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(Slurp("prefs.json"), R"({"Runs":1})");
    EXPECT_EQ(Preferences::GetInt("Runs"), 2);

    DataFolder::SetFaultHook(nullptr);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_EQ(Slurp("prefs.json"), R"({"Runs":2})");
}

TEST_F(PreferencesTest, SaveWithoutChangesCreatesNoFile) {
    EXPECT_EQ(Preferences::GetInt("x", 4), 4);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_FALSE(OnDisk("prefs.json"));
}
