/*
 * Turns JSON into the list of notification entries. Read() and LoadFile() both end in ReadList(),
 * which tolerates faults field by field: a value that is missing or of the wrong type keeps its
 * default, so it does not cost the rest of the entry. Current() prefers the loaded asset and
 * otherwise falls back to a copy kept in readOnFirstUse, which Reset() drops.
 */
#include "services/NotificationConfig.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/GameFile.h"

namespace {

// Backs the references Current() hands out when no asset is loaded, so those do not outlive
// Reset().
std::unique_ptr<NotificationConfig> readOnFirstUse;

// Takes the kind as a number from 0 to 3 or as its exact, case-sensitive name: 2 and "Friday" both
// give Friday, while 7, "friday" or true give NONE.
NotiType KindOf(const nlohmann::json& v) {
    if (v.is_number_integer()) {
        const int i = v.get<int>();
        if (i >= 0 && i <= 3) return static_cast<NotiType>(i);
    } else if (v.is_string()) {
        const std::string s = v.get<std::string>();
        if (s == "Monday_Thursday") return NotiType::Monday_Thursday;
        if (s == "Friday") return NotiType::Friday;
        if (s == "Weekend") return NotiType::Weekend;
    }
    return NotiType::NONE;
}

void ReadList(const nlohmann::json& j, const std::string& origin, NotificationConfig& out) {
    out.dataList.clear();
    auto list = j.find("dataList");
    if (list == j.end() || !list->is_array()) {
        engine::Debug::LogWarning("Notification config '" + origin +
                                  "' has no list \"dataList\"; no notifications");
        return;
    }
    int index = 0;
    for (const auto& e : *list) {
        // Counted before the check, so warnings number the entries from 1 and skipped ones keep
        // their place in the count.
        ++index;
        if (!e.is_object()) {
            engine::Debug::LogWarning("Notification config '" + origin + "': entry " + std::to_string(index) +
                                      " is not an object; left out");
            continue;
        }
        NotificationConfig::NotiData d;
        auto str = [&](const char* key, std::string& field) {
            if (auto it = e.find(key); it != e.end() && it->is_string()) field = it->get<std::string>();
        };
        auto flag = [&](const char* key, bool& field) {
            if (auto it = e.find(key); it != e.end() && it->is_boolean()) field = it->get<bool>();
        };
        str("channelID", d.channelID);
        str("channelName", d.channelName);
        str("channelDes", d.channelDes);
        flag("canShowBadge", d.canShowBadge);
        flag("canBypassDnd", d.canBypassDnd);
        flag("enableLights", d.enableLights);
        flag("enableVibration", d.enableVibration);
        // The key is spelled like the field; elements that are not integers are dropped and the
        // others keep their order.
        if (auto it = e.find("virationPattern"); it != e.end() && it->is_array())
            for (const auto& v : *it)
                if (v.is_number_integer()) d.virationPattern.push_back(v.get<int64_t>());
        if (auto it = e.find("explicitID"); it != e.end() && it->is_number_integer())
            d.explicitID = it->get<int32_t>();
        str("title", d.title);
        if (auto it = e.find("content"); it != e.end() && it->is_array())
            for (const auto& v : *it)
                if (v.is_string()) d.content.push_back(v.get<std::string>());
        str("group", d.group);
        str("smallIconName", d.smallIconName);
        str("largeIconName", d.largeIconName);
        if (auto it = e.find("notiType"); it != e.end()) d.notiType = KindOf(*it);
        out.dataList.push_back(std::move(d));
    }
}

} // namespace

// The pointer leads into dataList, so it is good only until that list is changed or refilled.
const NotificationConfig::NotiData* NotificationConfig::FindByType(NotiType type) const {
    for (const NotiData& d : dataList)
        if (d.notiType == type) return &d;
    return nullptr;
}

void NotificationConfig::Read(engine::AssetReader& reader) {
    ReadList(reader.json(), reader.file(), *this);
}

const NotificationConfig& NotificationConfig::Current() {
    if (NotificationConfig* loaded = engine::Assets::Get<NotificationConfig>(AssetName)) return *loaded;
    // A failed read leaves an empty list here too, so the file is not tried again, nor the warning
    // repeated, until Reset().
    if (!readOnFirstUse) {
        readOnFirstUse = std::make_unique<NotificationConfig>();
        LoadFile(engine::Assets::DefaultFolder() + "/" + FileName, *readOnFirstUse);
    }
    return *readOnFirstUse;
}

bool NotificationConfig::LoadFile(const std::string& path, NotificationConfig& out) {
    out.dataList.clear();
    // Through the game's file reader: a FIFO or a device at the name is refused instead of hanging the start
    // or reading without end.
    std::string text, error;
    nlohmann::json j;
    if (!engine::GameFile::Read(path, text, &error) || !engine::GameFile::ParseJson(text, j, &error) ||
        !j.is_object()) {
        // No error text is taken to mean that reading and parsing worked but the root was an array
        // or a plain value.
        if (error.empty()) error = "it is not a JSON object";
        engine::Debug::LogWarning("Notification config '" + path + "' could not be read (" + error +
                                  "); no notifications");
        return false;
    }
    ReadList(j, path, out);
    return true;
}

void NotificationConfig::Reset() {
    readOnFirstUse.reset();
}
