#pragma once
// Waits for the cloud services: asks whether their dependencies are available every `callRate` seconds
// of game time, at most `maxTime` times, and starts the remote configuration once one answer says so.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/services/CloudServices.h"

class CloudServicesManager : public engine::Behaviour {
    ENGINE_COMPONENT(CloudServicesManager)
public:
    CloudServicesManager() = default;
    CloudServicesManager(const CloudServicesManager& other)
        : engine::Behaviour(other), callRate(other.callRate), maxTime(other.maxTime) {}

    static CloudServicesManager* instance() { return instance_.get(); }

    engine::DependencyStatus dependencyStatus = engine::DependencyStatus::UnavailableOther;
    bool isInitialized = false;
    float callRate = 1.0f;
    float maxTime = 60.0f;
    float time = 0.0f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine CheckDependencies();
    void OnDependencyResult(engine::DependencyStatus status);
    static inline engine::Ref<CloudServicesManager> instance_;
};
