// The pending notifications kept on disk when the data folder cannot be written: every schedule still
// works in memory, and the failed write is reported once, not once per notification.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Debug.h"
#include "engine/platform/DataFolder.h"
#include "engine/services/LocalPlayerServices.h"
#include "engine/services/ServiceSettings.h"

using namespace engine;

TEST(NotificationStore, AFolderThatCannotBeWrittenIsReportedOnce) {
    std::string root = (std::filesystem::temp_directory_path() / "brimful-noti-XXXXXX").string();
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    DataFolder::SetOverride(root);
    Debug::ClearRecent();
    DataFolder::SetFaultHook([](FileStep step, const std::string&) { return step == FileStep::OpenTemp; });

    ServiceSwitches switches;
    LocalNotificationService service(switches);
    service.Initialize({});
    for (int i = 0; i < 30; ++i)
        service.Schedule(LocalNotification{});
    service.CancelPending(3);
    EXPECT_EQ(service.Pending().size(), 29u);
    EXPECT_EQ(Debug::Count(LogLevel::Warning, "could not be written"), 1u);

    // Once writing works again the list reaches the disk; a later failure is reported again.
    DataFolder::SetFaultHook(nullptr);
    service.Schedule(LocalNotification{});
    EXPECT_TRUE(DataFolder::Exists(LocalNotificationService::FileName));
    DataFolder::SetFaultHook([](FileStep step, const std::string&) { return step == FileStep::OpenTemp; });
    service.Schedule(LocalNotification{});
    service.Schedule(LocalNotification{});
    EXPECT_EQ(Debug::Count(LogLevel::Warning, "could not be written"), 2u);

    DataFolder::SetFaultHook(nullptr);
    DataFolder::ClearOverride();
    std::filesystem::remove_all(root);
}
