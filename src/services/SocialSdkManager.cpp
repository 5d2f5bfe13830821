/*
 * Initializes the social SDK when the component wakes. An SDK that is already running is only
 * activated; otherwise Init gets two callbacks, one to activate the app and one to stop or resume
 * game time.
 */
#include "services/SocialSdkManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"

void SocialSdkManager::Awake() {
    engine::Object::DontDestroyOnLoad(gameObject());
    engine::ISocialSdk& sdk = engine::Services::Social();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        return;
    }
    // The SDK may call back after this component is gone, so the callbacks test a Ref on each
    // call.
    engine::Ref<SocialSdkManager> self(this);
    sdk.Init(
        [self] {
            if (SocialSdkManager* m = self.get()) m->InitCallback();
        },
        [self](bool isGameShown) {
            if (SocialSdkManager* m = self.get()) m->OnHideGame(isGameShown);
        });
}

void SocialSdkManager::InitCallback() {
    if (engine::Services::Social().IsInitialized())
        engine::Services::Social().ActivateApp();
    else
        engine::Debug::Log("Failed to Initialize the Social SDK");
}

void SocialSdkManager::OnHideGame(bool isGameShown) {
    engine::Time::setTimeScale(isGameShown ? 1.0f : 0.0f);
}
