#pragma once
// Everything the local backends "send": kept in memory for tests (the newest MaxEntries) and appended to services.log.jsonl in
// the data folder for a person to read (bounded: past 256 KB it is rotated to services.log.jsonl.1).
// Nothing leaves the machine.
#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct ServiceEntry {
    std::string service; // "ads", "app_open", "analytics", "attribution", "message", ...
    std::string name;    // what was done or sent
    std::vector<std::pair<std::string, std::string>> fields;

    std::string Field(const std::string& key) const;
};

class ServiceRecord {
public:
    static constexpr const char* FileName = "services.log.jsonl";
    static constexpr std::size_t MaxFileBytes = 256 * 1024;
    // The memory keeps the newest entries only.
    static constexpr std::size_t MaxEntries = 20000;

    static void Add(ServiceEntry entry);
    static const std::deque<ServiceEntry>& Entries();
    // Entries of one service (and, when given, one name).
    static std::vector<ServiceEntry> Of(const std::string& service, const std::string& name = "");
    static int Count(const std::string& service, const std::string& name);
    static void Clear();
    // Whether entries are appended to the file (on by default).
    static void SetFileEnabled(bool enabled);
};

} // namespace engine
