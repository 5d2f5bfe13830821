/*
 * Turns names into paths under one cached folder and runs reads, writes, moves and deletes there.
 * The cached path, its override and the fault hook live in one shared state, and the hook can fail
 * a step before it runs. An atomic write fills and syncs a file beside the target, then renames
 * it; a failure once that file is open removes it. These operations report through Fail, which
 * fills the caller's string or logs. The process id in temporary names later lets
 * RemoveStaleTempFiles tell leftovers from files still being written.
 */
#include "engine/platform/DataFolder.h"

#include "engine/core/Debug.h"
#include "engine/core/GameFile.h"

#include <SDL.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include <fcntl.h>
#include <signal.h>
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

// Built at first use, so a call made while other globals are still being constructed also finds it
// ready.
FolderState& State() {
    static FolderState state;
    return state;
}

bool Faulted(FileStep step, const std::string& path) {
    const FolderState& s = State();
    // With no hook set the answer is false and the real step goes ahead.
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
    // "/a/b//" becomes "/a/b", while the size test leaves a lone "/" as the root instead of
    // emptying it.
    while (path.size() > 1 && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
    return path;
}

bool EnsureFolder(const std::string& path, std::string* error) {
    // A bare relative file name has an empty parent path, meaning the working directory, which
    // needs no creating.
    if (path.empty()) return true;
    if (Faulted(FileStep::CreateFolder, path))
        return Fail(error, "Could not create the folder " + path, InjectedFault);
    std::error_code ec;
    if (fs::is_directory(path, ec)) return true;
    // Makes missing parents too, and sets `ec` afresh, so what is_directory left there is not
    // mistaken for a failure.
    fs::create_directories(path, ec);
    if (ec) return Fail(error, "Could not create the folder " + path, ec.message());
    return true;
}

std::string ResolveDefaultFolder() {
    char* pref = SDL_GetPrefPath("Brimful", "Brimful");
    if (pref) {
        // SDL hands over a buffer the caller must free, ending in a separator; the text is copied
        // and trimmed before the free.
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
    // One write may take only part of the text: if 4 of 10 bytes are accepted, `p` advances by 4
    // and 6 are left for the next round.
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal came before any byte was taken, so `p` and `left` still hold and the same
            // call is repeated.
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
    // A folder can be opened only for reading, and that is enough for fsync.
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
    // Reached only by a value outside the enum, since each enumerator returns above.
    return "unknown";
}

std::string DataFolder::Path() {
    FolderState& s = State();
    // Resolving and creating happen once, until SetOverride or ClearOverride empties the cache.
    // The path is returned even when the folder could not be created; the null `error` makes that
    // failure a log line.
    if (s.resolved.empty()) {
        s.resolved = s.overridePath ? *s.overridePath : ResolveDefaultFolder();
        EnsureFolder(s.resolved, nullptr);
    }
    return s.resolved;
}

void DataFolder::SetOverride(const std::string& path) {
    FolderState& s = State();
    s.overridePath = StripTrailingSeparators(path);
    // The cached path must go before Path() is called, or the old folder would be returned and the
    // new one never created.
    s.resolved.clear();
    Path();
}

void DataFolder::ClearOverride() {
    FolderState& s = State();
    s.overridePath.reset();
    // The per-user folder is looked up again at the next Path(), not here.
    s.resolved.clear();
}

std::string DataFolder::TempNameOf(std::string_view name) {
    // The suffix is appended to the whole name, so under process 412 "saves/a.json" becomes
    // "saves/a.json.tmp.412", in the same folder as its target. IsStaleTempSuffix parses this
    // form, so the two must change together.
    return std::string(name) + ".tmp." + std::to_string(static_cast<long>(::getpid()));
}

std::string DataFolder::PathOf(std::string_view name) {
    // Joining with "/" lets an absolute name replace the folder: under "/data", "a.json" gives
    // "/data/a.json" but "/tmp/a.json" stays as it is.
    return (fs::path(Path()) / fs::path(name)).string();
}

// False means either missing or failed. `error` is written only on failure, so a caller that must
// tell them apart passes in an empty string and checks whether it was filled.
bool DataFolder::Exists(std::string_view name, std::string* error) {
    const std::string path = PathOf(name);
    const std::string what = "Could not check whether " + path + " exists";
    if (Faulted(FileStep::Exists, path)) return Fail(error, what, InjectedFault);
    std::error_code ec;
    // A missing file gives false without setting `ec`, so only a real failure to look is reported.
    bool found = fs::exists(path, ec);
    if (ec) return Fail(error, what, ec.message());
    return found;
}

std::optional<std::string> DataFolder::ReadText(std::string_view name, std::string* error) {
    std::string text;
    // An empty file still yields a value, an empty string; only a failed read yields none.
    if (!ReadText(name, text, error)) return std::nullopt;
    return text;
}

bool DataFolder::ReadText(std::string_view name, std::string& out, std::string* error) {
    // Cleared before the hook is asked, so an injected failure does not leave the caller's old
    // text behind.
    out.clear();
    const std::string path = PathOf(name);
    const std::string what = "Could not read " + path;
    if (Faulted(FileStep::Read, path)) return Fail(error, what, InjectedFault);
    std::string why;
    if (!GameFile::Read(path, out, &why)) return Fail(error, what, why);
    return true;
}

namespace {

// Writes `text` whole into `file` and syncs it; on failure the file is removed and `stepFailed` reports the
// step. The write's parent folder is made first.
template <class StepFailed>
bool WriteSyncedFile(const std::string& folder, const std::string& file, std::string_view text,
                     StepFailed&& stepFailed) {
    std::string folderError;
    // Taking the description in a local string keeps EnsureFolder from logging, so the failure is
    // reported once, through `stepFailed`.
    if (!EnsureFolder(folder, &folderError)) return stepFailed(FileStep::CreateFolder, folderError);

    if (Faulted(FileStep::OpenTemp, file)) return stepFailed(FileStep::OpenTemp, InjectedFault);
    // O_TRUNC empties a leftover of the same name, so a shorter text cannot keep the tail of a
    // longer one.
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return stepFailed(FileStep::OpenTemp, OsError(errno));

    // From here on a failure removes the file.
    auto abandon = [&](FileStep step, const std::string& description) {
        if (fd >= 0) ::close(fd);
        ::unlink(file.c_str());
        return stepFailed(step, description);
    };

    if (Faulted(FileStep::Write, file)) return abandon(FileStep::Write, InjectedFault);
    // OsError(errno) is evaluated as an argument, before the close and unlink inside `abandon` can
    // change errno.
    if (!WriteAll(fd, text)) return abandon(FileStep::Write, OsError(errno));

    if (Faulted(FileStep::Flush, file)) return abandon(FileStep::Flush, InjectedFault);
    // Without this sync the later rename could reach the disk before the text, and a power loss
    // would leave the target empty or cut short.
    if (::fsync(fd) != 0) return abandon(FileStep::Flush, OsError(errno));

    if (Faulted(FileStep::Close, file)) return abandon(FileStep::Close, InjectedFault);
    const int closed = ::close(fd);
    // The descriptor is given up even when close reports an error, so `abandon` must not close
    // that number again: it could by then belong to another file.
    fd = -1;
    if (closed != 0) return abandon(FileStep::Close, OsError(errno));
    return true;
}

} // namespace

bool DataFolder::WriteTextAtomic(std::string_view name, std::string_view text, std::string* error) {
    const std::string path = PathOf(name);
    // Sitting beside the target keeps both names in one folder; rename cannot cross file systems.
    const std::string temp = PathOf(TempNameOf(name));
    const std::string what = "Could not write " + path;
    auto stepFailed = [&](FileStep step, const std::string& description) {
        return Fail(error, what, std::string(FileStepName(step)) + " failed: " + description);
    };
    // The target has not been touched when this fails.
    if (!WriteSyncedFile(fs::path(path).parent_path().string(), temp, text, stepFailed)) return false;

    // The file is already closed by now, so only its name is left to remove.
    auto abandon = [&](FileStep step, const std::string& description) {
        ::unlink(temp.c_str());
        return stepFailed(step, description);
    };
    if (Faulted(FileStep::Rename, path)) return abandon(FileStep::Rename, InjectedFault);
    if (std::rename(temp.c_str(), path.c_str()) != 0) return abandon(FileStep::Rename, OsError(errno));

    // Comes after the rename, because it is the changed folder entry that needs syncing.
    SyncFolderOf(path);
    return true;
}

bool DataFolder::WriteTempFile(std::string_view name, std::string_view text, std::string* error) {
    const std::string path = PathOf(name);
    const std::string what = "Could not write " + path;
    // Opens `name` itself, so its old content is gone once the open succeeds. Pass a temporary
    // name, not the final one.
    return WriteSyncedFile(fs::path(path).parent_path().string(), path, text,
                           [&](FileStep step, const std::string& description) {
                               return Fail(error, what,
                                           std::string(FileStepName(step)) + " failed: " + description);
                           });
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

bool DataFolder::MoveToFreeName(std::string_view from, std::string_view base, std::string* kept,
                                std::string* error) {
    const std::string fromPath = PathOf(from);
    const std::string what = "Could not move " + fromPath + " out of the way to " + PathOf(base);
    if (Faulted(FileStep::Move, fromPath)) return Fail(error, what, InjectedFault);
    // Far more than a folder ever holds; past it something else is wrong.
    constexpr int MaxNumber = 9999;
    for (int n = 0; n <= MaxNumber; ++n) {
        // The first try is `base` itself, then "base.1", "base.2" and so on up to "base.9999".
        const std::string name = n == 0 ? std::string(base) : std::string(base) + "." + std::to_string(n);
        const std::string toPath = PathOf(name);
        // The kernel checks and renames in one step, so a file that another process creates at the
        // target meanwhile is not overwritten; the call fails with EEXIST instead.
        int moved = ::renameat2(AT_FDCWD, fromPath.c_str(), AT_FDCWD, toPath.c_str(), RENAME_NOREPLACE);
        if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system that cannot refuse to replace: look first (only a race could then replace).
            std::error_code ec;
            // symlink_status does not follow links, so a link that points nowhere also counts as
            // taken.
            if (fs::exists(fs::symlink_status(toPath, ec))) {
                // Set by hand so that the shared test below treats the name as taken and goes on
                // to the next number.
                errno = EEXIST;
            } else {
                moved = std::rename(fromPath.c_str(), toPath.c_str());
            }
        }
        if (moved == 0) {
            if (kept) *kept = name;
            return true;
        }
        // Only a taken name is worth another try; a missing source, for instance, would fail the
        // same way for every number.
        if (errno != EEXIST) return Fail(error, what, OsError(errno));
    }
    return Fail(error, what,
                "every name up to " + std::string(base) + "." + std::to_string(MaxNumber) + " is taken");
}

namespace {

// A process id as TempNameOf writes it: digits without a leading zero, greater than 0, within pid_t.
bool ReadProcessId(std::string_view text, pid_t& pid) {
    // Ten digits are enough for a 32-bit id (2147483647) and cannot overflow the long long below.
    // Refusing a leading zero also rules out 0, which kill would take as the caller's whole
    // process group.
    if (text.empty() || text.size() > 10 || text.front() == '0') return false;
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    if (value > std::numeric_limits<pid_t>::max()) return false;
    pid = static_cast<pid_t>(value);
    return true;
}

// Signal 0 delivers nothing and only checks that the process exists and may be signalled.
bool ProcessRunning(pid_t pid) {
    // EPERM: it runs, under another user.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Whether `rest` (what follows "<name>") is ".tmp.<id>" or ".tmp.<id>.tmp.<id>" with none of the ids
// running.
bool IsStaleTempSuffix(std::string_view rest) {
    constexpr std::string_view Tmp = ".tmp.";
    // For ".tmp.12.tmp.34" the first round reads 12 and leaves ".tmp.34"; the second reads 34,
    // finds no further dot and answers true. The double form arises when WriteTextAtomic is given
    // a name that is already temporary.
    for (int part = 0; part < 2; ++part) {
        if (rest.substr(0, Tmp.size()) != Tmp) return false;
        rest.remove_prefix(Tmp.size());
        const std::size_t end = rest.find('.');
        pid_t pid = 0;
        // One running process is enough to keep the file, since it may still be writing it.
        if (!ReadProcessId(rest.substr(0, end), pid) || ProcessRunning(pid)) return false;
        if (end == std::string_view::npos) return true;
        rest.remove_prefix(end);
    }
    // Something still follows the second id, so the name is not one of the two known forms.
    return false;
}

} // namespace

int DataFolder::RemoveStaleTempFiles(std::string_view name) {
    const fs::path target(PathOf(name));
    const std::string own = target.filename().string();
    // A name that is empty or ends in a separator has no file name, and an empty prefix would
    // match every entry.
    if (own.empty()) return 0;
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(target.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        // Needs a strictly longer name, which leaves out the target itself.
        if (entry.size() <= own.size() || entry.compare(0, own.size(), own) != 0) continue;
        if (!IsStaleTempSuffix(std::string_view(entry).substr(own.size()))) continue;
        std::error_code typeError;
        // Looks at the entry itself, so a link to a regular file is left alone.
        if (it->symlink_status(typeError).type() != fs::file_type::regular) continue;
        std::error_code removeError;
        // False without an error means the file had already gone, so it is neither counted nor
        // logged.
        if (fs::remove(it->path(), removeError)) {
            ++removed;
            Debug::Log("Removed " + it->path().string() +
                       ", left by a game stopped part way through a write");
        }
    }
    return removed;
}

namespace {

const char* KindOf(fs::file_type type) {
    switch (type) {
    case fs::file_type::regular:
        return "a file";
    case fs::file_type::character:
        return "a character device";
    case fs::file_type::block:
        return "a block device";
    case fs::file_type::fifo:
        return "a FIFO";
    case fs::file_type::socket:
        return "a socket";
    default:
        return "not a folder";
    }
}

} // namespace

bool DataFolder::CheckUsable(const std::string& path, std::string& why) {
    // Room for the longest name the game keeps there ("notifications.json.tmp.<id>", a numbered copy).
    constexpr std::size_t LongestName = 64;
    if (path.empty()) {
        why = "no folder is named";
        return false;
    }
    // The 1 is the separator, and PATH_MAX includes the closing null: at 4096, a path of 4030
    // characters passes (4095) and one of 4031 is refused.
    if (path.size() + 1 + LongestName >= PATH_MAX) {
        why = "the path is too long (" + std::to_string(path.size()) +
              " characters; files in it need at most " + std::to_string(PATH_MAX - 1) + ")";
        return false;
    }
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (fs::exists(status)) {
        if (!fs::is_directory(status)) {
            why = std::string("it is ") + KindOf(status.type()) + ", not a folder";
            return false;
        }
    } else {
        fs::create_directories(path, ec);
        if (ec) {
            why = "it cannot be created (" + ec.message() + ")";
            return false;
        }
    }
    // A file with no name, gone when closed, tells whether files can be made here; where the file system
    // cannot make one, the permissions are asked instead.
    const int fd = ::open(path.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    int code = errno;
    // These codes can mean that unnamed files are not supported, not that access is denied; other
    // codes are reported as they are.
    if (code == EOPNOTSUPP || code == EISDIR || code == EINVAL) {
        // Creating an entry needs both write and search permission on the folder. AT_EACCESS
        // checks the effective user, the one that real file operations use.
        if (::faccessat(AT_FDCWD, path.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return true;
        code = errno;
    }
    why = "files cannot be created in it (" + OsError(code) + ")";
    return false;
}

bool DataFolder::Delete(std::string_view name, std::string* error) {
    const std::string path = PathOf(name);
    const std::string what = "Could not delete " + path;
    if (Faulted(FileStep::Delete, path)) return Fail(error, what, InjectedFault);
    std::error_code ec;
    // A missing file makes remove return false with `ec` clear, so only `ec` decides the outcome.
    fs::remove(path, ec);
    if (ec) return Fail(error, what, ec.message());
    return true;
}

bool DataFolder::DeleteAll(std::string* error) {
    const std::string folder = Path();
    const std::string what = "Could not delete everything in " + folder;
    if (Faulted(FileStep::DeleteAll, folder)) return Fail(error, what, InjectedFault);
    std::error_code ec;
    // The entries are listed in full first, so deleting does not disturb the folder while it is
    // being walked.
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
    // Only the first failure is described, though several entries may remain.
    if (!firstError.empty()) return Fail(error, what, firstError);
    return true;
}

void DataFolder::SetFaultHook(FaultHook hook) {
    // The new hook replaces the one before it; nullptr makes an empty function, which Faulted
    // treats as no hook.
    State().hook = std::move(hook);
}

} // namespace engine
