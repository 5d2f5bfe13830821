/*
 * Records what the services did as entries in memory and, when enabled, as one JSON object per
 * line in a file. Add writes the line first and then moves the entry into a deque that drops its
 * oldest once over the limit. One mutex covers both steps, so file and memory keep the same order.
 */
#include "engine/services/ServiceRecord.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/platform/DataFolder.h"
#include "engine/platform/JsonWriter.h"

namespace engine {

namespace {
std::mutex mutex;
std::deque<ServiceEntry> entries;
bool fileEnabled = true;

void AppendToFile(const ServiceEntry& e) {
    std::string line = "{\"service\":";
    JsonWriter::AppendString(line, e.service);
    line += ",\"name\":";
    JsonWriter::AppendString(line, e.name);
    for (const auto& [k, v] : e.fields) {
        line += ",";
        JsonWriter::AppendString(line, k);
        line += ":";
        JsonWriter::AppendString(line, v);
    }
    line += "}\n";
    namespace fs = std::filesystem;
    const std::string path = DataFolder::PathOf(ServiceRecord::FileName);
    std::error_code ec;
    // The new line is counted in: with the limit at 262144 bytes, a file of 262100 and a line of
    // 50 make 262150, so the file is moved aside and the line starts a new one. If the rename
    // fails, the line goes to the existing file.
    if (fs::exists(path, ec) && fs::file_size(path, ec) + line.size() > ServiceRecord::MaxFileBytes) {
        fs::rename(path, path + ".1", ec);
    }
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << line;
}
} // namespace

std::string ServiceEntry::Field(const std::string& key) const {
    for (const auto& [k, v] : fields)
        if (k == key) return v;
    return {};
}

void ServiceRecord::Add(ServiceEntry entry) {
    std::lock_guard<std::mutex> lock(mutex);
    if (fileEnabled) AppendToFile(entry);
    entries.push_back(std::move(entry));
    if (entries.size() > MaxEntries) entries.pop_front();
}

const std::deque<ServiceEntry>& ServiceRecord::Entries() {
    return entries;
}

std::vector<ServiceEntry> ServiceRecord::Of(const std::string& service, const std::string& name) {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<ServiceEntry> out;
    for (const ServiceEntry& e : entries)
        if (e.service == service && (name.empty() || e.name == name)) out.push_back(e);
    return out;
}

int ServiceRecord::Count(const std::string& service, const std::string& name) {
    // Takes no lock itself, because Of locks the same non-recursive mutex. An empty name counts
    // every entry of the service.
    return static_cast<int>(Of(service, name).size());
}

void ServiceRecord::Clear() {
    std::lock_guard<std::mutex> lock(mutex);
    entries.clear();
}

void ServiceRecord::SetFileEnabled(bool enabled) {
    std::lock_guard<std::mutex> lock(mutex);
    fileEnabled = enabled;
}

} // namespace engine
