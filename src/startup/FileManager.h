#pragma once
// Every file operation of the save system, on names inside the app's data folder. None of them stops the
// game: a failure is logged as an error naming the full path and the cause, and answers false.
#include <string>
#include <string_view>

class FileManager {
public:
    FileManager() = delete;

    static bool IsExists(std::string_view fileName);
    // The same, telling a failed check (logged, `failed` set) apart from a missing file.
    static bool IsExists(std::string_view fileName, bool& failed);
    static bool DeleteFile(std::string_view fileName);
    // Replaces the file's whole content with the text, creating it. The write is atomic and flushed to
    // the disk before it counts: a crash or failure part way leaves the old content whole.
    static bool WriteToFile(std::string_view fileName, std::string_view fileContents);
    // Writes the text whole into a temporary file and syncs it, for a caller that moves it into place
    // itself (see DataFolder::WriteTempFile); the file is removed when this fails.
    static bool WriteTempFile(std::string_view fileName, std::string_view fileContents);
    // Removes the temporary files of `fileName` left by games that were killed (see
    // DataFolder::RemoveStaleTempFiles).
    static void RemoveStaleTempFiles(std::string_view fileName);
    // The whole text; on failure `result` is empty.
    static bool LoadFromFile(std::string_view fileName, std::string& result);
    // Renames the file, replacing the destination in one step when it exists (the destination is never
    // missing in between).
    static bool MoveFile(std::string_view fileName, std::string_view newFileName);
    // Deletes every file and folder in the data folder.
    static void DeleteAllData();

    // The full path of a name.
    static std::string PathOf(std::string_view fileName);
    // The name this process writes a file through before it takes its place (see DataFolder::TempNameOf).
    static std::string TempNameOf(std::string_view fileName);
};
