/*
 * Keeps a single log state for the process, which the logging calls fill and the query calls
 * search. The shorter logging forms end in the three-argument Write, which prints to stderr if
 * echo is on and then stores a copy in the ring. Queries see just what the ring still holds.
 */
#include "engine/core/Debug.h"

#include <cstdio>
#include <deque>

namespace engine {
namespace {

struct LogState {
    std::deque<LogEntry> ring;
    bool echo = true;
};

// Built on the first call, so a line logged during another file's static initialisation still
// finds a ready state.
LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "[info] ";
    case LogLevel::Warning:
        return "[warning] ";
    case LogLevel::Error:
        return "[error] ";
    }
    return "";
}

} // namespace

void Debug::Log(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Debug::Write(LogLevel level, std::string_view text) {
    Write(level, text, {});
}

void Debug::Write(LogLevel level, std::string_view text, std::string_view context) {
    LogState& s = State();
    if (s.echo) {
        // The views need not end in a null character, so their lengths are passed through %.*s.
        if (context.empty())
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
        else
            std::fprintf(stderr, "%s%.*s <context: %.*s>\n", Prefix(level), static_cast<int>(text.size()),
                         text.data(), static_cast<int>(context.size()), context.data());
    }
    s.ring.push_back(LogEntry{level, std::string(text), std::string(context)});
    // With 4096 lines held, the next one is appended and then the oldest drops out.
    if (s.ring.size() > RingSize) s.ring.pop_front();
}

std::vector<LogEntry> Debug::Recent() {
    return {State().ring.begin(), State().ring.end()};
}

void Debug::ClearRecent() {
    State().ring.clear();
}

bool Debug::Contains(std::string_view text) {
    // An empty text matches any stored line, so the result is then true unless the ring is empty.
    for (const LogEntry& e : State().ring)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

bool Debug::Contains(LogLevel level, std::string_view text) {
    return Count(level, text) > 0;
}

std::size_t Debug::Count(LogLevel level, std::string_view text) {
    std::size_t n = 0;
    for (const LogEntry& e : State().ring)
        if (e.level == level && e.text.find(text) != std::string::npos) ++n;
    return n;
}

void Debug::SetEchoToStderr(bool echo) {
    State().echo = echo;
}

} // namespace engine
