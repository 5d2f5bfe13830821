#pragma once
// The app's per-user data folder and the file operations the game performs in it.
//
// Every name is relative to the data folder (an absolute path is used as it is). No operation throws:
// a failure answers false (or no value), and is logged as an error naming the full path and the OS's
// description of the failure. Passing `error` moves that description into the string instead, and nothing
// is logged, for callers that report failures with their own words.
//
// Writes are atomic: the text goes to a temporary file of this process's own beside the target (see
// TempNameOf), is flushed and synced to the disk, and only then renamed over the target, so a crash or a
// failure at any step leaves the old file whole.
//
// Reads take regular files only, up to GameFile::MaxBytes (see engine/core/GameFile.h): a FIFO, a device or
// a folder at the name is refused with a description of what is there.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The steps a file operation goes through; a fault hook can make any one of them fail.
enum class FileStep {
    CreateFolder, // creating the data folder or a write's parent folder
    Exists,
    Read,
    OpenTemp, // opening the temporary file for a write
    Write,    // writing the text into the temp file
    Flush,    // syncing the temp file to the disk
    Close,
    Rename, // renaming the temp file over the target (the write's last step)
    Move,
    Delete,
    DeleteAll,
};

const char* FileStepName(FileStep step);

class DataFolder {
public:
    // The data folder: the platform's per-user folder for the app unless an override is set. Created when
    // missing. Never ends with a separator.
    static std::string Path();
    // Points the data folder elsewhere (tests, "--data-dir"); the folder is created when missing.
    static void SetOverride(const std::string& path);
    static void ClearOverride();
    // The full path of a name in the data folder.
    static std::string PathOf(std::string_view name);
    // The temporary name this process writes `name` through: "<name>.tmp.<process id>", so two games on one
    // data folder never write into each other's half-written file.
    static std::string TempNameOf(std::string_view name);

    static bool Exists(std::string_view name, std::string* error = nullptr);
    // The whole file, or no value when it cannot be read (missing included).
    static std::optional<std::string> ReadText(std::string_view name, std::string* error = nullptr);
    // The same; `out` is empty on failure.
    static bool ReadText(std::string_view name, std::string& out, std::string* error = nullptr);
    // Replaces the file's whole content with `text`, creating it (and its parent folder) when missing.
    static bool WriteTextAtomic(std::string_view name, std::string_view text, std::string* error = nullptr);
    // Writes `text` whole into `name` (created, or cut to nothing first) and syncs it to the disk: one
    // temporary file for a caller that renames it into place itself (with Move), so that the text is not
    // written through a second temporary file. On failure the file is removed. Its steps are OpenTemp,
    // Write, Flush and Close.
    static bool WriteTempFile(std::string_view name, std::string_view text, std::string* error = nullptr);
    // Renames `from` to `to`, replacing `to` when it exists. Fails when `from` is missing.
    static bool Move(std::string_view from, std::string_view to, std::string* error = nullptr);
    // Moves `from` out of the way to `base`, or when that is taken to the first free one of "<base>.1",
    // "<base>.2", ...; an existing file is never replaced. The name it took goes to `kept`. A Move step.
    static bool MoveToFreeName(std::string_view from, std::string_view base, std::string* kept = nullptr,
                               std::string* error = nullptr);
    // Removes the temporary files of `name` left by games killed part way through a write: regular files
    // in the folder of `name` called "<name>.tmp.<process id>" (or "<name>.tmp.<id>.tmp.<id>"), when none
    // of those processes is still running. Anything else is left alone. Answers how many were removed;
    // each is logged.
    static int RemoveStaleTempFiles(std::string_view name);

    // Whether `path` can serve as the data folder: a folder (created when missing, with its parents) that
    // this process can create files in, with room for the names the game keeps there. False with the
    // reason in `why` otherwise. Logs nothing.
    static bool CheckUsable(const std::string& path, std::string& why);
    // Deletes a file (or an empty folder). A name that does not exist counts as deleted.
    static bool Delete(std::string_view name, std::string* error = nullptr);
    // Deletes everything inside the data folder (files and folders with their contents); the folder stays.
    static bool DeleteAll(std::string* error = nullptr);

    // Fault injection for tests: before each step the hook is asked, with the step and the full path it
    // works on; answering true makes that step fail as if the OS had refused it ("injected fault"). A failed
    // write still cleans up its temp file, so the target keeps its old content. Pass nullptr to remove it.
    using FaultHook = std::function<bool(FileStep step, const std::string& path)>;
    static void SetFaultHook(FaultHook hook);
};

} // namespace engine
