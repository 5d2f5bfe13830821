/*
 * Ties each foundation asset class to the type name used to load it, adds the animator types, and
 * finally makes sure the pool watcher exists.
 */
#include "foundation/FoundationAssetTypes.h"

#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/DataAsset.h"
#include "foundation/BoolEventChannelSO.h"
#include "foundation/FadeChannelSO.h"
#include "foundation/FloatEventChannelSO.h"
#include "foundation/IntEventChannelSO.h"
#include "foundation/LoadEventChannelSO.h"
#include "foundation/ParticleFactorySO.h"
#include "foundation/ParticlePoolSO.h"
#include "foundation/PoolAssetBase.h"
#include "foundation/SBMRandomInt.h"
#include "foundation/SBMSetTriggerAfterTime.h"
#include "foundation/SceneObjectEventChannelSO.h"
#include "foundation/TransformEventChannelSO.h"
#include "foundation/TransformFactorySO.h"
#include "foundation/TransformPoolSO.h"
#include "foundation/VoidEventChannelSO.h"

void RegisterFoundationAssetTypes() {
    using engine::Assets;
    // The string, not the class, is the key under which a type is registered, so renaming a class
    // must leave its string alone unless the asset data changes too.
    Assets::RegisterType<VoidEventChannelSO>("VoidEventChannelSO");
    Assets::RegisterType<BoolEventChannelSO>("BoolEventChannelSO");
    Assets::RegisterType<FloatEventChannelSO>("FloatEventChannelSO");
    Assets::RegisterType<IntEventChannelSO>("IntEventChannelSO");
    Assets::RegisterType<SceneObjectEventChannelSO>("SceneObjectEventChannelSO");
    Assets::RegisterType<TransformEventChannelSO>("TransformEventChannelSO");
    Assets::RegisterType<LoadEventChannelSO>("LoadEventChannelSO");
    Assets::RegisterType<FadeChannelSO>("FadeChannelSO");
    Assets::RegisterType<TransformFactorySO>("TransformFactorySO");
    Assets::RegisterType<TransformPoolSO>("TransformPoolSO");
    Assets::RegisterType<ParticleFactorySO>("ParticleFactorySO");
    Assets::RegisterType<ParticlePoolSO>("ParticlePoolSO");
    // The controller supplies its own type name, so none is passed here.
    engine::AnimatorController::RegisterAssetType();
    // State machine behaviours register through their own base class rather than through Assets; a
    // new one belongs here, with its name matching what the animator data uses.
    engine::StateMachineBehaviour::Register<SBMRandomInt>("SBMRandomInt");
    engine::StateMachineBehaviour::Register<SBMSetTriggerAfterTime>("SBMSetTriggerAfterTime");
    // Pools made later (while the frame loop runs) must find the watcher already in place.
    Korvu::Pool::PoolAssetWatcher::Ensure();
}
