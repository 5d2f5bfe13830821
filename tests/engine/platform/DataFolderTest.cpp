#include "TempDataFolder.h"

#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using engine::DataFolder;
using engine::Debug;
using engine::FileStep;
using engine::LogLevel;

using DataFolderTest = TempDataFolder;

TEST_F(DataFolderTest, OverrideCreatesTheFolderAndNamesJoinIt) {
    EXPECT_TRUE(std::filesystem::is_directory(folder_));
    EXPECT_EQ(DataFolder::Path(), folder_);
    EXPECT_EQ(DataFolder::PathOf("save.mygame"), Full("save.mygame"));
    DataFolder::SetOverride(folder_ + "/");
    EXPECT_EQ(DataFolder::Path(), folder_);
}

TEST_F(DataFolderTest, WriteReadExistsRoundTrip) {
    EXPECT_FALSE(DataFolder::Exists("a.txt"));
    ASSERT_TRUE(DataFolder::WriteTextAtomic("a.txt", "a longer first text"));
    EXPECT_TRUE(DataFolder::Exists("a.txt"));
    // The second write replaces the whole content, not just its first bytes.
    ASSERT_TRUE(DataFolder::WriteTextAtomic("a.txt", "short"));
    EXPECT_EQ(DataFolder::ReadText("a.txt"), "short");
    std::string out = "stale";
    ASSERT_TRUE(DataFolder::ReadText("a.txt", out));
    EXPECT_EQ(out, "short");

    ASSERT_TRUE(DataFolder::WriteTextAtomic("empty.txt", ""));
    EXPECT_EQ(DataFolder::ReadText("empty.txt"), "");
    std::string binary("x\0y\n\r\xff", 6);
    ASSERT_TRUE(DataFolder::WriteTextAtomic("sub/dir/b.bin", binary));
    EXPECT_EQ(Slurp("sub/dir/b.bin"), binary);

    EXPECT_FALSE(OnDisk("a.txt.tmp"));
    EXPECT_EQ(Debug::Count(LogLevel::Error, ""), 0u);
}

TEST_F(DataFolderTest, ReadingAMissingFileFailsWithItsPath) {
    EXPECT_EQ(DataFolder::ReadText("missing.txt"), std::nullopt);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Could not read " + Full("missing.txt") + ": "));

    // With an error string the description goes there and nothing is logged.
    Debug::ClearRecent();
    std::string out = "stale", error;
    EXPECT_FALSE(DataFolder::ReadText("missing.txt", out, &error));
    EXPECT_EQ(out, "");
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_EQ(Debug::Recent().size(), 0u);
}

// A write that fails at any step, or is cut off there by a crash, leaves the old file whole.
TEST_F(DataFolderTest, FailedWriteAtAnyStepKeepsTheOldFile) {
    for (FileStep failing : {FileStep::CreateFolder, FileStep::OpenTemp, FileStep::Write, FileStep::Flush,
                             FileStep::Close, FileStep::Rename}) {
        SCOPED_TRACE(engine::FileStepName(failing));
        Plant("save.mygame", "old content");
        Debug::ClearRecent();
        DataFolder::SetFaultHook([&](FileStep step, const std::string&) { return step == failing; });
        EXPECT_FALSE(DataFolder::WriteTextAtomic("save.mygame", "new content"));
        DataFolder::SetFaultHook(nullptr);

        EXPECT_EQ(Slurp("save.mygame"), "old content");
        EXPECT_FALSE(OnDisk("save.mygame.tmp"));
        EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Could not write " + Full("save.mygame") + ": " +
                                                         engine::FileStepName(failing) +
                                                         " failed: injected fault"));
    }
}

TEST_F(DataFolderTest, WriteStepsSeeTheTempFileThenTheTarget) {
    std::vector<std::pair<FileStep, std::string>> seen;
    DataFolder::SetFaultHook([&](FileStep step, const std::string& path) {
        seen.emplace_back(step, path);
        return false;
    });
    ASSERT_TRUE(DataFolder::WriteTextAtomic("p.json", "{}"));
    const std::string temp = Full(DataFolder::TempNameOf("p.json"));
    std::vector<std::pair<FileStep, std::string>> expected{
        {FileStep::CreateFolder, folder_}, {FileStep::OpenTemp, temp}, {FileStep::Write, temp},
        {FileStep::Flush, temp},           {FileStep::Close, temp},    {FileStep::Rename, Full("p.json")}};
    EXPECT_EQ(seen, expected);
}

TEST_F(DataFolderTest, TempFileLeftByACrashIsHarmless) {
    const std::string own = DataFolder::TempNameOf("save.mygame");
    Plant("save.mygame", "kept");
    Plant(own, "half a write from a crashed run, longer than the next one");
    EXPECT_EQ(DataFolder::ReadText("save.mygame"), "kept");
    ASSERT_TRUE(DataFolder::WriteTextAtomic("save.mygame", "next"));
    EXPECT_EQ(Slurp("save.mygame"), "next");
    EXPECT_FALSE(OnDisk(own));
}

// Each process writes through a temporary file of its own, so two games on one folder never write into
// each other's half-written file.
TEST_F(DataFolderTest, TheTempFileNameIsThisProcesssOwn) {
    const std::string own = DataFolder::TempNameOf("prefs.json");
    EXPECT_EQ(own, "prefs.json.tmp." + std::to_string(getpid()));
    Plant("prefs.json.tmp", "another game's write in progress");
    ASSERT_TRUE(DataFolder::WriteTextAtomic("prefs.json", "{}"));
    EXPECT_EQ(Slurp("prefs.json.tmp"), "another game's write in progress");
    EXPECT_FALSE(OnDisk(own));
}

// Only regular files are read: a FIFO would wait for a writer forever, a link to /dev/zero would never
// end, and a file far beyond any real one is refused by its size before it is read.
TEST_F(DataFolderTest, OnlyRegularFilesOfASaneSizeAreRead) {
    Plant("x", "");
    ASSERT_EQ(mkfifo(Full("fifo").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", Full("zero"));
    {
        std::ofstream(Full("huge"), std::ios::binary).put('x');
        std::filesystem::resize_file(Full("huge"), 200u << 20); // sparse: no disk space used
    }
    struct Case {
        const char* name;
        const char* why;
    } cases[] = {
        {"fifo", "not a regular file (a FIFO)"},
        {"zero", "not a regular file (a character device)"},
        {"huge", "larger than the "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Debug::ClearRecent();
        std::string out = "stale";
        EXPECT_FALSE(DataFolder::ReadText(c.name, out));
        EXPECT_EQ(out, "");
        EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Could not read " + Full(c.name) + ": " + c.why));
    }
    // A link to a regular file is read as that file; a large real file still loads.
    Plant("real", std::string(50u << 20, 'r'));
    std::filesystem::create_symlink(Full("real"), Full("link"));
    std::string out;
    ASSERT_TRUE(DataFolder::ReadText("link", out));
    EXPECT_EQ(out.size(), 50u << 20);
}

TEST_F(DataFolderTest, RealOsFailuresAreReportedNotThrown) {
    // The target is a folder with content: the final rename is refused by the OS.
    Plant("taken/inside.txt", "x");
    std::string error;
    EXPECT_FALSE(DataFolder::WriteTextAtomic("taken", "text", &error));
    EXPECT_NE(error.find("rename failed: "), std::string::npos) << error;
    EXPECT_EQ(Slurp("taken/inside.txt"), "x");
    EXPECT_FALSE(OnDisk("taken.tmp"));

    EXPECT_FALSE(DataFolder::ReadText("taken").has_value());
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Could not read " + Full("taken") + ": "));
    EXPECT_FALSE(DataFolder::Delete("taken"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Could not delete " + Full("taken") + ": "));
}

TEST_F(DataFolderTest, MoveReplacesTheTargetAndFailsOnAMissingSource) {
    Plant("save.mygame", "current");
    Plant("save.mygame.bak", "older");
    ASSERT_TRUE(DataFolder::Move("save.mygame", "save.mygame.bak"));
    EXPECT_FALSE(OnDisk("save.mygame"));
    EXPECT_EQ(Slurp("save.mygame.bak"), "current");

    EXPECT_FALSE(DataFolder::Move("save.mygame", "save.mygame.bak"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Could not move " + Full("save.mygame") + " to " +
                                                     Full("save.mygame.bak") +
                                                     ": No such file or directory"));
    EXPECT_EQ(Slurp("save.mygame.bak"), "current");

    DataFolder::SetFaultHook([](FileStep step, const std::string&) { return step == FileStep::Move; });
    Plant("a", "a");
    EXPECT_FALSE(DataFolder::Move("a", "b"));
    EXPECT_TRUE(OnDisk("a"));
    EXPECT_FALSE(OnDisk("b"));
}

TEST_F(DataFolderTest, DeleteAndDeleteAll) {
    Plant("one.txt", "1");
    ASSERT_TRUE(DataFolder::Delete("one.txt"));
    EXPECT_FALSE(OnDisk("one.txt"));
    EXPECT_TRUE(DataFolder::Delete("one.txt")); // already gone counts as deleted

    Plant("a.txt", "a");
    Plant("nested/deeper/b.txt", "b");
    Plant("nested/c.txt", "c");
    ASSERT_TRUE(DataFolder::DeleteAll());
    EXPECT_TRUE(std::filesystem::is_directory(folder_));
    EXPECT_TRUE(std::filesystem::is_empty(folder_));
    EXPECT_TRUE(DataFolder::DeleteAll()); // an empty folder is fine too
}

TEST_F(DataFolderTest, InjectedFaultsOnTheOtherOperations) {
    Plant("x", "x");
    DataFolder::SetFaultHook([](FileStep step, const std::string&) {
        return step == FileStep::Exists || step == FileStep::Read || step == FileStep::Delete ||
               step == FileStep::DeleteAll;
    });
    EXPECT_FALSE(DataFolder::Exists("x"));
    EXPECT_FALSE(DataFolder::ReadText("x").has_value());
    EXPECT_FALSE(DataFolder::Delete("x"));
    EXPECT_FALSE(DataFolder::DeleteAll());
    EXPECT_TRUE(OnDisk("x"));
    EXPECT_EQ(Debug::Count(LogLevel::Error, "injected fault"), 4u);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Could not check whether " + Full("x") + " exists"));
}
