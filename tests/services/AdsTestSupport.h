#pragma once
// A fresh launch of the services object on scripted local backends: a data folder of its own, a pinned
// UTC clock, switches set by the test before the launch, and helpers to read what the ads sent.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "../startup/SaveFolderFixture.h"
#include "ServicesContent.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Preferences.h"
#include "engine/services/LocalAdMediation.h"
#include "engine/services/LocalAppOpenAds.h"
#include "engine/services/ServiceQueue.h"
#include "engine/services/ServiceRecord.h"
#include "engine/services/ServiceSettings.h"
#include "engine/services/Services.h"
#include "engine/services/WallClock.h"
#include "services/AdsManager.h"
#include "services/AppOpenAdManager.h"
#include "services/RemoteConfigControl.h"
#include "startup/Bootstrapper.h"

namespace adstest {

class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Debug::ClearRecent();
        engine::Preferences::Unload();
        engine::Services::Reset();
        engine::ServiceSettings::Reset();
        AppOpenAdManager::ResetForTests();
        // The test closes its ads by hand (headless runs would close them by themselves).
        Switches().autoClose = 3600.0;
        engine::WallClock::SetOverride(std::chrono::system_clock::time_point{} +
                                       std::chrono::hours(24 * 365 * 57));
        engine::Resources::RegisterTemplate(Bootstrapper::ServicesTemplate, app::BuildServicesTemplate);
    }
    void TearDown() override {
        engine::WallClock::ClearOverride();
        engine::Services::Reset();
    }

    // Starts the services object as the game does before its first scene, then lets the SDK come up
    // (init 0.5 s, loads 1.0 s later, the banner 0.5 s after init).
    void Launch(bool settle = true) {
        services = Bootstrapper::Execute();
        ASSERT_NE(services, nullptr);
        engine.RunFrames(1);
        ASSERT_NE(AdsManager::instance(), nullptr);
        if (settle) Seconds(3.0);
    }
    // A later launch of the same installation: the process ends (preferences saved) and starts again.
    void Relaunch() {
        engine::Preferences::Save();
        engine::Object::DestroyImmediate(services);
        engine::Services::Reset();
        Switches().autoClose = 3600.0;
        AppOpenAdManager::ResetForTests();
        engine::Preferences::Unload();
        Launch();
    }

    void Seconds(double s) { engine.RunFrames(static_cast<int>(std::lround(s * 60.0))); }
    static AdsManager& Ads() { return *AdsManager::instance(); }
    static engine::LocalAdMediation& Sdk() { return engine::Services::LocalAds(); }
    static engine::ServiceSwitches& Switches() { return engine::Services::Switches(); }
    static const engine::ServiceSettings& Settings() { return engine::ServiceSettings::Current(); }

    // The placements of the analytics events `name` so far, in order.
    static std::vector<std::string> Placements(const std::string& name) {
        std::vector<std::string> out;
        for (const auto& e : engine::ServiceRecord::Of("analytics", name))
            out.push_back(e.Field("placement"));
        return out;
    }
    static int Count(const std::vector<std::string>& list, const std::string& value) {
        return static_cast<int>(std::count(list.begin(), list.end(), value));
    }
    static int Attribution(const std::string& name) {
        return engine::ServiceRecord::Count("attribution", name);
    }
    static void ClearRecord() { engine::ServiceRecord::Clear(); }
    static void AllowInterstitials() { engine::Preferences::SetInt("IS_DRINK_DONE", 1); }

    SaveFolder folder;
    engine::Engine engine;
    engine::SceneObject* services = nullptr;
};

} // namespace adstest
