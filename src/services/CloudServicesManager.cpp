/*
 * Asks the cloud backend at intervals whether its dependencies are available, and starts remote
 * configuration once they are. The polling coroutine sends the questions, and OnDependencyResult
 * ends it by setting isInitialized.
 */
#include "services/CloudServicesManager.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Services.h"
#include "services/RemoteConfigControl.h"

void CloudServicesManager::Awake() {
    if (instance_ && instance_.get() != this) {
        engine::Object::Destroy(gameObject());
        return;
    }
    instance_ = this;
    engine::Object::DontDestroyOnLoad(gameObject());
}

void CloudServicesManager::OnDestroy() {
    if (instance_.get() == this) instance_ = nullptr;
}

void CloudServicesManager::Start() {
    StartCoroutine(CheckDependencies());
}

engine::Routine CloudServicesManager::CheckDependencies() {
    // time counts attempts, not seconds: from 0 with a maxTime of 3 it asks three times, callRate
    // seconds apart.
    while (!isInitialized && time < maxTime) {
        time += 1.0f;
        // The answer may come after this component is destroyed, so the callback checks the
        // reference first.
        engine::Ref<CloudServicesManager> self(this);
        engine::Services::Cloud().CheckDependencies([self](engine::DependencyStatus status) {
            if (CloudServicesManager* m = self.get()) m->OnDependencyResult(status);
        });
        co_await engine::Wait::Seconds(callRate);
    }
}

void CloudServicesManager::OnDependencyResult(engine::DependencyStatus status) {
    dependencyStatus = status;
    // Leaves isInitialized false, so the loop asks again while attempts remain.
    if (status != engine::DependencyStatus::Available) {
        engine::Debug::Log("Could not resolve all " + engine::Services::Cloud().Name() +
                           " dependencies: " + engine::DependencyStatusName(status));
        return;
    }
    engine::Debug::Log(engine::Services::Cloud().Name() + " services are ready");
    isInitialized = true;
    // RemoteConfigControl must exist by now: isInitialized is already set, so the loop will not
    // ask again.
    if (RemoteConfigControl* remote = RemoteConfigControl::instance())
        remote->InitializeRemoteConfig();
    else
        engine::Debug::LogWarning("Cloud services are ready but there is no remote configuration to start");
}
