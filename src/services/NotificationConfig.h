#pragma once
// The local notification entries (a data asset, assets/services/notifications.json): one channel each,
// with its title, alternative bodies, icons and the kind of day it serves. The list order is the order
// of channel registration; the first entry of a kind is the one used for that kind.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/DataAsset.h"

enum class NotiType : int32_t {
    NONE = 0,
    Monday_Thursday = 1,
    Friday = 2,
    Weekend = 3,
};

class NotificationConfig : public engine::DataAsset {
    ENGINE_ASSET(NotificationConfig)
public:
    static constexpr const char* AssetName = "NotificationConfig";
    static constexpr const char* FileName = "services/notifications.json";

    struct NotiData {
        std::string channelID;
        std::string channelName;
        std::string channelDes;
        bool canShowBadge = false;
        bool canBypassDnd = false;
        bool enableLights = false;
        bool enableVibration = false;
        std::vector<int64_t> virationPattern;
        int32_t explicitID = 0;
        std::string title;
        std::vector<std::string> content;
        std::string group;
        std::string smallIconName;
        std::string largeIconName;
        NotiType notiType = NotiType::NONE;

        const std::string& ChannelID() const { return channelID; }
        void setChannelID(std::string v) { channelID = std::move(v); }
        const std::string& ChannelName() const { return channelName; }
        void setChannelName(std::string v) { channelName = std::move(v); }
        const std::string& ChannelDes() const { return channelDes; }
        void setChannelDes(std::string v) { channelDes = std::move(v); }
        const std::string& Title() const { return title; }
        void setTitle(std::string v) { title = std::move(v); }
        const std::vector<std::string>& Content() const { return content; }
        void setContent(std::vector<std::string> v) { content = std::move(v); }
        const std::string& Group() const { return group; }
        void setGroup(std::string v) { group = std::move(v); }
        const std::string& SmallIconName() const { return smallIconName; }
        void setSmallIconName(std::string v) { smallIconName = std::move(v); }
        const std::string& LargeIconName() const { return largeIconName; }
        void setLargeIconName(std::string v) { largeIconName = std::move(v); }
        NotiType getNotiType() const { return notiType; }
        void setNotiType(NotiType v) { notiType = v; }
    };

    std::vector<NotiData> dataList;

    // The first entry of that kind; none when there is none.
    const NotiData* FindByType(NotiType type) const;

    void Read(engine::AssetReader& reader) override;

    // The loaded asset, or the file in the asset folder read on first use (an empty list, with one
    // warning naming it, when it is missing or broken).
    static const NotificationConfig& Current();
    static void Reset();
    // Reads an entries file into `out`; false (an empty list, one warning naming it) when it cannot be used.
    static bool LoadFile(const std::string& path, NotificationConfig& out);
};

// A month and a year, kept with the schedule's data.
struct ScheduleNotificationProfile {
    int32_t month = 0;
    int32_t year = 0;
    ScheduleNotificationProfile(int32_t m, int32_t y) : month(m), year(y) {}
};
