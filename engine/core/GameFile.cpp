/*
 * Loads a whole regular file into memory under a size cap, and turns JSON text into a document
 * after measuring its nesting. The two steps are separate: a caller passes the text from Read to
 * ParseJson, which runs JsonDepth before the parser sees anything. Failures are reported as false
 * plus an optional message, not as exceptions from the parser.
 */
#include "engine/core/GameFile.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

std::string OsError(int code) {
    return std::error_code(code, std::generic_category()).message();
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

// Returns false so that a caller can set the message and leave in one statement; a null `error`
// drops the text.
bool Fail(std::string* error, std::string why) {
    if (error) *error = std::move(why);
    return false;
}

std::string TooLarge(std::size_t maxBytes) {
    return "larger than the " + std::to_string(maxBytes) + " bytes a game file may hold";
}

} // namespace

bool GameFile::Read(const std::string& path, std::string& out, std::string* error, std::size_t maxBytes) {
    out.clear();
    // Look before opening: opening a FIFO for reading blocks until a writer comes.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return Fail(error, OsError(errno));
    if (!S_ISREG(st.st_mode))
        return Fail(error, std::string("not a regular file (") + KindOf(st.st_mode) + ")");
    // Refuses by the reported size before anything is read; a file of exactly maxBytes passes.
    if (static_cast<std::size_t>(st.st_size) > maxBytes) return Fail(error, TooLarge(maxBytes));

    // The name may have been swapped since: open without blocking and look again at what was opened.
    int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return Fail(error, OsError(errno));
    // The descriptor stays bound to the opened file, so this answer holds even if the name changes
    // again.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Fail(error, "not a regular file");
    }
    std::string text;
    // Only a hint that saves regrowth: the loop below reads to the end of the file, whatever size
    // was reported.
    text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal interrupted the read before any data came, so it is simply tried again.
            if (errno == EINTR) continue;
            // Saved first because close may overwrite errno.
            const int code = errno;
            ::close(fd);
            return Fail(error, OsError(code));
        }
        if (n == 0) break;
        // A file that grows while it is read is held to the same cap.
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            return Fail(error, TooLarge(maxBytes));
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    // `out` is filled only here, so a failure halfway leaves it empty rather than holding part of
    // the file.
    out = std::move(text);
    return true;
}

// Counts brackets in one pass without recursion, so deep text costs no stack here. It does not
// check that bracket kinds match; that is left to the parser. For `{"a":[1,"]"]}` the answer is 2,
// as the bracket inside the string is skipped.
int GameFile::JsonDepth(std::string_view text, int limit) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is consumed unseen, so an escaped quote does not end
            // the string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            break;
        case '[':
        case '{':
            if (++depth > deepest) {
                deepest = depth;
                // With a limit of 256 the 257th open bracket returns 257 at once, which is enough
                // for ParseJson to refuse.
                if (deepest > limit) return deepest;
            }
            break;
        case ']':
        case '}':
            // Stray closing brackets must not take the depth below zero, or later nesting would be
            // undercounted.
            if (depth > 0) --depth;
            break;
        default:
            break;
        }
    }
    return deepest;
}

bool GameFile::ParseJson(std::string_view text, nlohmann::json& out, std::string* error) {
    out = nullptr;
    // Must come before the parse: the limit is there to keep deep documents from being built at
    // all.
    if (JsonDepth(text, MaxJsonDepth) > MaxJsonDepth)
        return Fail(error, "the text nests deeper than " + std::to_string(MaxJsonDepth) + " levels");
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    // With exceptions off, the parser marks bad text by returning a discarded value.
    if (doc.is_discarded()) return Fail(error, "the text is not valid JSON");
    out = std::move(doc);
    return true;
}

} // namespace engine
