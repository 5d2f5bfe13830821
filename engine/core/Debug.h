#pragma once
// Levelled logging: every line goes to stderr and to a ring buffer that tests read back.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
    // What the line is about (a scene object's path such as "Canvas/PanelHome", or an asset's name);
    // empty for a line without one.
    std::string context = {};
};

class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);
    // A line about an object: stderr shows it after the text as " <context: ...>".
    static void Write(LogLevel level, std::string_view text, std::string_view context);

    // The most recent lines, oldest first (at most RingSize of them).
    static std::vector<LogEntry> Recent();
    static void ClearRecent();
    // True when a recent line of this level (any level when omitted) contains the text.
    static bool Contains(std::string_view text);
    static bool Contains(LogLevel level, std::string_view text);
    static std::size_t Count(LogLevel level, std::string_view text);

    // stderr output can be silenced (benchmarks); the ring buffer always records.
    static void SetEchoToStderr(bool echo);

    static constexpr std::size_t RingSize = 4096;
};

} // namespace engine
