#include "foundation/SBMRandomInt.h"

#include "engine/animation/Animator.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Random.h"

void SBMRandomInt::OnStateMachineEnter(engine::Animator* animator, int) {
    if (!animator) return;
    // Range's upper end is exclusive; maxValue is included. A reversed range gives minValue.
    animator->SetInteger(parameterName, engine::Random::Range(minValue, maxValue + 1));
}

void SBMRandomInt::Read(engine::AssetReader& reader) {
    reader.Read("parameterName", parameterName);
    reader.Read("minValue", minValue);
    reader.Read("maxValue", maxValue);
}
