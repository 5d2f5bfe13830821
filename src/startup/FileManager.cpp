/*
 * Turns data folder calls into plain yes or no answers for the save code. The methods that can
 * report a failure pass an error string down, log its text with the full path and return false.
 * Nothing is kept between calls, so they need no set-up or order among themselves.
 */
#include "startup/FileManager.h"

#include "engine/core/Debug.h"
#include "engine/platform/DataFolder.h"

using engine::DataFolder;
using engine::Debug;

std::string FileManager::PathOf(std::string_view fileName) {
    return DataFolder::PathOf(fileName);
}

std::string FileManager::TempNameOf(std::string_view fileName) {
    return DataFolder::TempNameOf(fileName);
}

bool FileManager::IsExists(std::string_view fileName) {
    // The flag is dropped here, so this caller gets false both for a missing file and for a failed
    // check.
    bool failed = false;
    return IsExists(fileName, failed);
}

bool FileManager::IsExists(std::string_view fileName, bool& failed) {
    std::string error;
    bool found = DataFolder::Exists(fileName, &error);
    // The error text decides, not the returned bool, because false is also the normal answer for a
    // missing file.
    failed = !error.empty();
    if (failed) {
        Debug::LogError("Failed to exists file " + PathOf(fileName) + " with exception " + error);
        return false;
    }
    return found;
}

bool FileManager::DeleteFile(std::string_view fileName) {
    std::string error;
    if (DataFolder::Delete(fileName, &error)) return true;
    Debug::LogError("Failed to delete file " + PathOf(fileName) + " with exception " + error);
    return false;
}

bool FileManager::WriteToFile(std::string_view fileName, std::string_view fileContents) {
    std::string error;
    if (DataFolder::WriteTextAtomic(fileName, fileContents, &error)) return true;
    Debug::LogError("Failed to write to " + PathOf(fileName) + " with exception " + error);
    return false;
}

bool FileManager::WriteTempFile(std::string_view fileName, std::string_view fileContents) {
    std::string error;
    if (DataFolder::WriteTempFile(fileName, fileContents, &error)) return true;
    Debug::LogError("Failed to write to " + PathOf(fileName) + " with exception " + error);
    return false;
}

void FileManager::RemoveStaleTempFiles(std::string_view fileName) {
    // No error is asked for, so this method reports nothing about a leftover that stays.
    DataFolder::RemoveStaleTempFiles(fileName);
}

bool FileManager::LoadFromFile(std::string_view fileName, std::string& result) {
    std::string error;
    if (DataFolder::ReadText(fileName, result, &error)) return true;
    // Drops whatever a failed read left behind, so the caller cannot take partial text for a save.
    result.clear();
    Debug::LogError("Failed to read from " + PathOf(fileName) + " with exception " + error);
    return false;
}

bool FileManager::MoveFile(std::string_view fileName, std::string_view newFileName) {
    std::string error;
    if (DataFolder::Move(fileName, newFileName, &error)) return true;
    Debug::LogError("Failed to move file from " + PathOf(fileName) + " to " + PathOf(newFileName) +
                    " with exception " + error);
    return false;
}

void FileManager::DeleteAllData() {
    DataFolder::DeleteAll();
}
