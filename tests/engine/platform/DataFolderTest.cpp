/*
 * Exercises the DataFolder file operations against a real folder on disk and checks both the
 * result on disk and the message logged or returned. A write goes to a temporary file named after
 * the process, is flushed and closed, and is then renamed over the target, so the old content
 * survives a failure at any step. The fault hook is called with each step and its path before the
 * result is known: returning true makes that step fail, returning false merely observes. Hook,
 * override and recent log are shared state, which is why tests clear the log or remove the hook
 * between checks.
 */
#include "TempDataFolder.h"
#include "support/DeadProcess.h"

#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using engine::DataFolder;
using engine::Debug;
using engine::FileStep;
using engine::LogLevel;

using DataFolderTest = TempDataFolder;

// Setting the same folder again with a trailing slash must give the same Path, so names joined to
// it do not get a double slash.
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
    // Starts with other content to show that reading replaces the string and does not append to
    // it.
    std::string out = "stale";
    ASSERT_TRUE(DataFolder::ReadText("a.txt", out));
    EXPECT_EQ(out, "short");

    ASSERT_TRUE(DataFolder::WriteTextAtomic("empty.txt", ""));
    EXPECT_EQ(DataFolder::ReadText("empty.txt"), "");
    // The length is given because the text holds a zero byte; without it the string would end
    // after "x". The line endings and the 0xff byte must come back unchanged too.
    std::string binary("x\0y\n\r\xff", 6);
    // Neither sub nor sub/dir exists yet, so the write has to create the folders on the way.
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
    // The output string must be emptied on failure, so a caller that ignores the result does not
    // go on with old text.
    std::string out = "stale", error;
    EXPECT_FALSE(DataFolder::ReadText("missing.txt", out, &error));
    EXPECT_EQ(out, "");
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_EQ(Debug::Recent().size(), 0u);
}

// A write that fails at any step, or is cut off there by a crash, leaves the old file whole.
TEST_F(DataFolderTest, FailedWriteAtAnyStepKeepsTheOldFile) {
    // Goes through the write steps in the order they run. Rename is the last one, so even a fully
    // written temporary file must not have touched the target when it fails.
    for (FileStep failing : {FileStep::CreateFolder, FileStep::OpenTemp, FileStep::Write, FileStep::Flush,
                             FileStep::Close, FileStep::Rename}) {
        SCOPED_TRACE(engine::FileStepName(failing));
        // Planted afresh in each round so that one step's outcome cannot carry over to the next.
        Plant("save.mygame", "old content");
        Debug::ClearRecent();
        DataFolder::SetFaultHook([&](FileStep step, const std::string&) { return step == failing; });
        EXPECT_FALSE(DataFolder::WriteTextAtomic("save.mygame", "new content"));
        // Removed before the checks, so that the fault applies to the write alone.
        DataFolder::SetFaultHook(nullptr);

        EXPECT_EQ(Slurp("save.mygame"), "old content");
        EXPECT_FALSE(OnDisk("save.mygame.tmp"));
        EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Could not write " + Full("save.mygame") + ": " +
                                                         engine::FileStepName(failing) +
                                                         " failed: injected fault"));
    }
}

// The hook returns false throughout, so the write succeeds while every step is recorded. The order
// matters: flushing and closing come before the rename, so the target's name never points at
// content still waiting to be written.
TEST_F(DataFolderTest, WriteStepsSeeTheTempFileThenTheTarget) {
    std::vector<std::pair<FileStep, std::string>> seen;
    DataFolder::SetFaultHook([&](FileStep step, const std::string& path) {
        seen.emplace_back(step, path);
        return false;
    });
    ASSERT_TRUE(DataFolder::WriteTextAtomic("p.json", "{}"));
    const std::string temp = Full(DataFolder::TempNameOf("p.json"));
    // CreateFolder reports the folder, the middle steps report the temporary file, and Rename
    // reports the target rather than its source.
    std::vector<std::pair<FileStep, std::string>> expected{
        {FileStep::CreateFolder, folder_}, {FileStep::OpenTemp, temp}, {FileStep::Write, temp},
        {FileStep::Flush, temp},           {FileStep::Close, temp},    {FileStep::Rename, Full("p.json")}};
    EXPECT_EQ(seen, expected);
}

TEST_F(DataFolderTest, TempFileLeftByACrashIsHarmless) {
    // The very name that the next write by this process will use, so that write meets the leftover
    // file.
    const std::string own = DataFolder::TempNameOf("save.mygame");
    Plant("save.mygame", "kept");
    // Longer than "next" on purpose: if the old temporary file were not emptied when opened, its
    // tail would end up in the saved file.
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
    // This name lacks the process number, so the write has to leave it alone, neither using it nor
    // cleaning it up.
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
        // The stream is a temporary object that closes at the end of this statement, so the byte
        // is on file before the next line stretches it to 200 MiB.
        std::ofstream(Full("huge"), std::ios::binary).put('x');
        std::filesystem::resize_file(Full("huge"), 200u << 20); // sparse: no disk space used
    }
    // The reason for the huge file is only the start of the message, so the test does not depend
    // on the exact limit. That limit must lie between the 50 MiB that load below and the 200 MiB
    // refused here.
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
    // The step name shows that the earlier steps went through and that the refusal came from the
    // system at the rename.
    EXPECT_NE(error.find("rename failed: "), std::string::npos) << error;
    EXPECT_EQ(Slurp("taken/inside.txt"), "x");
    EXPECT_FALSE(OnDisk("taken.tmp"));

    EXPECT_FALSE(DataFolder::ReadText("taken").has_value());
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Could not read " + Full("taken") + ": "));
    // Delete does not remove a folder that still has content; it reports failure and logs it.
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
    // The failed move must not have removed or emptied the target before finding that the source
    // is missing.
    EXPECT_EQ(Slurp("save.mygame.bak"), "current");

    // With the move step made to fail, the source stays and no target appears.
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
    // Removes nested folders along with their files but keeps the data folder itself, so later
    // writes still have a place to go.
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
    // A failed check also gives false, so false alone does not prove that the file is missing; the
    // logged error tells the two apart.
    EXPECT_FALSE(DataFolder::Exists("x"));
    EXPECT_FALSE(DataFolder::ReadText("x").has_value());
    EXPECT_FALSE(DataFolder::Delete("x"));
    EXPECT_FALSE(DataFolder::DeleteAll());
    EXPECT_TRUE(OnDisk("x"));
    // One error for each of the four calls above: a failure is logged once, not repeated by inner
    // steps.
    EXPECT_EQ(Debug::Count(LogLevel::Error, "injected fault"), 4u);
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Could not check whether " + Full("x") + " exists"));
}

// What --data-dir may name: a folder (made when missing) that files can be created in.
TEST_F(DataFolderTest, CheckUsableRefusesWhatCannotServeAsTheDataFolder) {
    Plant("file", "x");
    // One path component of 300 characters, above the 255 that common Linux file systems allow, in
    // a path that is otherwise short.
    const std::string tooLongName = folder_ + "/" + std::string(300, 'n');
    // Here each component is a valid 200 characters and the whole path is too long, passing
    // Linux's limit of 4096. This separates the path length refusal from the one for a single
    // name.
    std::string deep = folder_;
    while (deep.size() < 4100)
        deep += "/" + std::string(200, 'd');
    struct Case {
        std::string path;
        bool usable;
        const char* why;
    };
    const std::vector<Case> cases = {
        {folder_, true, ""},
        {folder_ + "/new/and/deeper", true, ""},
        {Full("file"), false, "it is a file, not a folder"},
        {"/dev/null", false, "it is a character device, not a folder"},
        {Full("file") + "/sub", false, "it cannot be created (Not a directory)"},
        {tooLongName, false, "it cannot be created (File name too long)"},
        {deep, false, "the path is too long"},
        {"", false, "no folder is named"},
    };
    for (const Case& c : cases) {
        // Shortened so that the path of over 4000 characters does not flood a failure message.
        SCOPED_TRACE(c.path.substr(0, 120));
        std::string why;
        EXPECT_EQ(DataFolder::CheckUsable(c.path, why), c.usable) << why;
        if (!c.usable) {
            EXPECT_NE(why.find(c.why), std::string::npos) << why;
        }
    }
    // Checking has a side effect: a missing folder is really created, with its parents. Refusals
    // are returned in the string and leave nothing in the log.
    EXPECT_TRUE(std::filesystem::is_directory(folder_ + "/new/and/deeper"));
    EXPECT_EQ(Debug::Recent().size(), 0u);
}

// A folder this process may not write in is refused (checked as an unprivileged user when run as root).
TEST_F(DataFolderTest, CheckUsableRefusesAFolderThatCannotBeWritten) {
    const std::string locked = Full("locked");
    std::filesystem::create_directories(locked);
    // Readable and enterable but not writable. The two folders above it are opened up to 0755, so
    // that after switching users the child can still reach this one and fails for the intended
    // reason.
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    ASSERT_EQ(::chmod(folder_.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
    // Giving up root cannot be undone within a process, so it happens in a child and the test
    // process keeps its rights.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group must change first: after setuid the process no longer has the right to change
        // it. Root has to be dropped because it ignores the missing write permission.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
        std::string why;
        if (DataFolder::CheckUsable(locked, why)) _exit(1);
        // _exit ends the child at once, without running the test framework's exit handlers or
        // flushing output buffers copied from the parent. The verdict travels in the exit status.
        _exit(why.find("files cannot be created in it (Permission denied)") != std::string::npos ? 0 : 2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status to read, so that case fails here.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: taken as usable, 2: another reason, 3: cannot drop root";
    ::chmod(locked.c_str(), 0755);
}

// Moving a file out of the way never replaces one already there: it takes the next free number.
TEST_F(DataFolderTest, MoveToFreeNameTakesTheFirstFreeNumber) {
    Plant("kept", "first");
    Plant("kept.1", "second");
    Plant("kept.3", "fourth");
    // The plain name, .1 and .3 are taken. The first move fills the gap at .2, the second has to
    // pass .3 and takes .4, and the third takes .5.
    const std::vector<std::string> expected = {"kept.2", "kept.4", "kept.5"};
    for (const std::string& name : expected) {
        Plant("x", "moved to " + name);
        std::string kept;
        ASSERT_TRUE(DataFolder::MoveToFreeName("x", "kept", &kept));
        EXPECT_EQ(kept, name);
        EXPECT_EQ(Slurp(name), "moved to " + name);
        EXPECT_FALSE(OnDisk("x"));
    }
    EXPECT_EQ(Slurp("kept"), "first");
    EXPECT_EQ(Slurp("kept.1"), "second");
    EXPECT_EQ(Slurp("kept.3"), "fourth");

    Plant("y", "y");
    Plant("z", "z");
    std::string kept;
    // When the wanted name itself is free, no number is added.
    ASSERT_TRUE(DataFolder::MoveToFreeName("y", "fresh", &kept));
    EXPECT_EQ(kept, "fresh");
    EXPECT_FALSE(DataFolder::MoveToFreeName("missing", "kept"));
    EXPECT_TRUE(Debug::Contains(LogLevel::Error, "Could not move " + Full("missing")));
    DataFolder::SetFaultHook([](FileStep step, const std::string&) { return step == FileStep::Move; });
    EXPECT_FALSE(DataFolder::MoveToFreeName("z", "kept"));
    // A failed move leaves the source in place, so nothing is lost when the caller gives up.
    EXPECT_EQ(Slurp("z"), "z");
}

// The one temporary file a caller renames itself: written whole and synced, removed when a step fails.
TEST_F(DataFolderTest, WriteTempFileWritesInPlaceAndCleansUpOnFailure) {
    ASSERT_TRUE(DataFolder::WriteTempFile("slot/a.tmp.1", "text"));
    EXPECT_EQ(Slurp("slot/a.tmp.1"), "text");
    // Shorter than the text before it, so a file that was not emptied first would read "text" or
    // "text" with a changed start.
    ASSERT_TRUE(DataFolder::WriteTempFile("slot/a.tmp.1", "t"));
    EXPECT_EQ(Slurp("slot/a.tmp.1"), "t");
    // No Rename here: the file stays under its temporary name on success, and renaming it is left
    // to the caller.
    for (FileStep failing : {FileStep::OpenTemp, FileStep::Write, FileStep::Flush, FileStep::Close}) {
        SCOPED_TRACE(engine::FileStepName(failing));
        DataFolder::SetFaultHook([&](FileStep step, const std::string&) { return step == failing; });
        std::string error;
        EXPECT_FALSE(DataFolder::WriteTempFile("b.tmp.1", "text", &error));
        DataFolder::SetFaultHook(nullptr);
        EXPECT_EQ(error, std::string(engine::FileStepName(failing)) + " failed: injected fault");
        EXPECT_FALSE(OnDisk("b.tmp.1"));
    }
}

// Stale temporary files are looked for beside the file they belong to, also in a sub-folder.
TEST_F(DataFolderTest, StaleTempFilesAreRemovedBesideTheirFileOnly) {
    // The number of a process that has already ended, which marks a temporary file as abandoned. A
    // file carrying a running process's number may still be in use.
    const pid_t child = testsupport::DeadProcessId();
    ASSERT_GT(child, 0);
    const std::string dead = std::to_string(child);
    Plant("slots/one.mygame.tmp." + dead, "stale");
    Plant("one.mygame.tmp." + dead, "another folder's");
    Plant("slots/one.mygame.tmp." + std::to_string(getpid()), "this game's own write");
    // Links whose names fit the pattern as well, one of them with a leading zero before the dead
    // process's number. Neither may be counted as a removed file, nor may what they point to be
    // touched.
    std::filesystem::create_symlink(Full("slots/one.mygame.tmp." + std::to_string(getpid())),
                                    Full("slots/one.mygame.tmp.0" + dead));
    std::filesystem::create_symlink(Full("one.mygame.tmp." + dead), Full("slots/one.mygame.tmp.1" + dead));
    // Only the one regular file beside the target with the dead number counts. The file of the
    // same name one folder up belongs to a different target.
    EXPECT_EQ(DataFolder::RemoveStaleTempFiles("slots/one.mygame"), 1);
    EXPECT_FALSE(OnDisk("slots/one.mygame.tmp." + dead));
    EXPECT_TRUE(OnDisk("one.mygame.tmp." + dead));
    EXPECT_TRUE(OnDisk("slots/one.mygame.tmp." + std::to_string(getpid())));
    EXPECT_TRUE(std::filesystem::is_symlink(Full("slots/one.mygame.tmp.1" + dead))); // links are left alone
    EXPECT_TRUE(Debug::Contains(LogLevel::Info, "Removed " + Full("slots/one.mygame.tmp." + dead)));
    // A folder that does not exist means there is nothing to remove, so the result is 0.
    EXPECT_EQ(DataFolder::RemoveStaleTempFiles("missing-folder/x"), 0);
}
