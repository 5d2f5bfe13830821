#pragma once
// Reading the files the game is fed (save, preferences, data assets, sprites, sounds) without trusting
// what sits at their names.
//
// Only regular files are read: a FIFO would block the game before its first frame and a link to a device
// such as /dev/zero would read until memory runs out, so both are refused with a description of what was
// found. A file larger than the cap is refused too; the cap sits far above any real file (a record of
// 50 MB must still load).
//
// JSON text is parsed only when its nesting stays within MaxJsonDepth levels, so a deeply nested document
// cannot exhaust the stack in the code that later copies or walks it.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class GameFile {
public:
    GameFile() = delete;

    static constexpr std::size_t MaxBytes = std::size_t(128) << 20; // 128 MiB
    static constexpr int MaxJsonDepth = 256;

    // The whole file into `out` (empty on failure). On failure `error` (when given) says why: the OS's
    // description, "not a regular file (a FIFO)", "larger than ... bytes", and so on.
    static bool Read(const std::string& path, std::string& out, std::string* error = nullptr,
                     std::size_t maxBytes = MaxBytes);

    // How deeply arrays and objects nest in JSON text (strings are skipped); stops counting once past
    // `limit`, so the answer is at most limit + 1.
    static int JsonDepth(std::string_view text, int limit = MaxJsonDepth);

    // Parses JSON text whose nesting is within MaxJsonDepth. False with `error` set ("the text is not
    // valid JSON", "the text nests deeper than 256 levels") otherwise; `out` is then null.
    static bool ParseJson(std::string_view text, nlohmann::json& out, std::string* error = nullptr);
};

} // namespace engine
