#include "engine/platform/DataFolder.h"

#include "engine/core/Debug.h"
#include "engine/core/GameFile.h"

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* InjectedFault = "injected fault";

struct FolderState {
    std::optional<std::string> overridePath;
    std::string resolved; // empty until first asked for
    DataFolder::FaultHook hook;
};

FolderState& State() {
    static FolderState state;
    return state;
}

bool Faulted(FileStep step, const std::string& path) {
    const FolderState& s = State();
    return s.hook && s.hook(step, path);
}

std::string OsError(int code) {
    return std::error_code(code, std::generic_category()).message();
}

// Hands the failure to the caller when it asked for it, logs it otherwise; always answers false.
bool Fail(std::string* error, const std::string& logLine, const std::string& description) {
    if (error) {
        *error = description;
    } else {
        Debug::LogError(logLine + ": " + description);
    }
    return false;
}

std::string StripTrailingSeparators(std::string path) {
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

bool EnsureFolder(const std::string& path, std::string* error) {
    if (path.empty()) return true;
    if (Faulted(FileStep::CreateFolder, path))
        return Fail(error, "Could not create the folder " + path, InjectedFault);
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    fs::create_directories(path, ec);
    if (ec) return Fail(error, "Could not create the folder " + path, ec.message());
    return true;
}

std::string ResolveDefaultFolder() {
    char* pref = SDL_GetPrefPath("Brimful", "Brimful");
    if (pref) {
        std::string path = StripTrailingSeparators(pref);
        SDL_free(pref);
        return path;
    }
    // Without a per-user folder the game still runs; its files then live beside the working directory.
    std::string fallback = (fs::current_path() / "brimful-data").string();
    Debug::LogError("No per-user data folder (" + std::string(SDL_GetError()) + "); using " + fallback);
    return fallback;
}

bool WriteAll(int fd, std::string_view text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// After the rename, the folder entry itself is synced so the new name survives a power loss. Best effort:
// the file's content is already safe, so a failure here is not a failed write.
void SyncFolderOf(const std::string& path) {
    const std::string folder = fs::path(path).parent_path().string();
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

const char* FileStepName(FileStep step) {
    switch (step) {
    case FileStep::CreateFolder:
        return "create folder";
    case FileStep::Exists:
        return "exists";
    case FileStep::Read:
        return "read";
    case FileStep::OpenTemp:
        return "open temp file";
    case FileStep::Write:
        return "write";
    case FileStep::Flush:
        return "flush";
    case FileStep::Close:
        return "close";
    case FileStep::Rename:
        return "rename";
    case FileStep::Move:
        return "move";
    case FileStep::Delete:
        return "delete";
    case FileStep::DeleteAll:
        return "delete all";
    }
    return "unknown";
}

std::string DataFolder::Path() {
    FolderState& s = State();
    if (s.resolved.empty()) {
        s.resolved = s.overridePath ? *s.overridePath : ResolveDefaultFolder();
        EnsureFolder(s.resolved, nullptr);
    }
    return s.resolved;
}

void DataFolder::SetOverride(const std::string& path) {
    FolderState& s = State();
    s.overridePath = StripTrailingSeparators(path);
    s.resolved.clear();
    Path();
}

void DataFolder::ClearOverride() {
    FolderState& s = State();
    s.overridePath.reset();
    s.resolved.clear();
}

std::string DataFolder::TempNameOf(std::string_view name) {
    return std::string(name) + ".tmp." + std::to_string(static_cast<long>(::getpid()));
}

std::string DataFolder::PathOf(std::string_view name) {
    return (fs::path(Path()) / fs::path(name)).string();
}

bool DataFolder::Exists(std::string_view name, std::string* error) {
    const std::string path = PathOf(name);
    const std::string what = "Could not check whether " + path + " exists";
    if (Faulted(FileStep::Exists, path)) return Fail(error, what, InjectedFault);
    std::error_code ec;
    bool found = fs::exists(path, ec);
    if (ec) return Fail(error, what, ec.message());
    return found;
}

std::optional<std::string> DataFolder::ReadText(std::string_view name, std::string* error) {
    std::string text;
    if (!ReadText(name, text, error)) return std::nullopt;
    return text;
}

bool DataFolder::ReadText(std::string_view name, std::string& out, std::string* error) {
    out.clear();
    const std::string path = PathOf(name);
    const std::string what = "Could not read " + path;
    if (Faulted(FileStep::Read, path)) return Fail(error, what, InjectedFault);
    std::string why;
    if (!GameFile::Read(path, out, &why)) return Fail(error, what, why);
    return true;
}

bool DataFolder::WriteTextAtomic(std::string_view name, std::string_view text, std::string* error) {
    const std::string path = PathOf(name);
    const std::string temp = PathOf(TempNameOf(name));
    const std::string what = "Could not write " + path;
    auto stepFailed = [&](FileStep step, const std::string& description) {
        return Fail(error, what, std::string(FileStepName(step)) + " failed: " + description);
    };

    std::string folderError;
    if (!EnsureFolder(fs::path(path).parent_path().string(), &folderError))
        return stepFailed(FileStep::CreateFolder, folderError);

    if (Faulted(FileStep::OpenTemp, temp)) return stepFailed(FileStep::OpenTemp, InjectedFault);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return stepFailed(FileStep::OpenTemp, OsError(errno));

    // From here on a failure removes the temp file; the target has not been touched.
    auto abandon = [&](FileStep step, const std::string& description) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return stepFailed(step, description);
    };

    if (Faulted(FileStep::Write, temp)) return abandon(FileStep::Write, InjectedFault);
    if (!WriteAll(fd, text)) return abandon(FileStep::Write, OsError(errno));

    if (Faulted(FileStep::Flush, temp)) return abandon(FileStep::Flush, InjectedFault);
    if (::fsync(fd) != 0) return abandon(FileStep::Flush, OsError(errno));

    if (Faulted(FileStep::Close, temp)) return abandon(FileStep::Close, InjectedFault);
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon(FileStep::Close, OsError(errno));

    if (Faulted(FileStep::Rename, path)) return abandon(FileStep::Rename, InjectedFault);
    if (std::rename(temp.c_str(), path.c_str()) != 0) return abandon(FileStep::Rename, OsError(errno));

    SyncFolderOf(path);
    return true;
}

bool DataFolder::Move(std::string_view from, std::string_view to, std::string* error) {
    const std::string fromPath = PathOf(from);
    const std::string toPath = PathOf(to);
    const std::string what = "Could not move " + fromPath + " to " + toPath;
    if (Faulted(FileStep::Move, fromPath)) return Fail(error, what, InjectedFault);
    // rename replaces an existing target in one step, so the target is never missing in between.
    if (std::rename(fromPath.c_str(), toPath.c_str()) != 0) return Fail(error, what, OsError(errno));
    return true;
}

bool DataFolder::Delete(std::string_view name, std::string* error) {
    const std::string path = PathOf(name);
    const std::string what = "Could not delete " + path;
    if (Faulted(FileStep::Delete, path)) return Fail(error, what, InjectedFault);
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) return Fail(error, what, ec.message());
    return true;
}

bool DataFolder::DeleteAll(std::string* error) {
    const std::string folder = Path();
    const std::string what = "Could not delete everything in " + folder;
    if (Faulted(FileStep::DeleteAll, folder)) return Fail(error, what, InjectedFault);
    std::error_code ec;
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    if (ec) return Fail(error, what, ec.message());
    std::string firstError;
    for (const fs::path& entry : entries) {
        std::error_code removeError;
        fs::remove_all(entry, removeError);
        // Keep going: one stubborn entry should not keep the rest of the folder.
        if (removeError && firstError.empty()) firstError = entry.string() + ": " + removeError.message();
    }
    if (!firstError.empty()) return Fail(error, what, firstError);
    return true;
}

void DataFolder::SetFaultHook(FaultHook hook) {
    State().hook = std::move(hook);
}

} // namespace engine
