#pragma once
// A factory held as a data asset, so that pools can share it by reference.
#include "engine/core/DataAsset.h"
#include "foundation/IFactory.h"

namespace Korvu::Factory {

template <class T> class FactorySO : public engine::DataAsset, public IFactory<T> {
public:
    T* Create() override = 0;
};

} // namespace Korvu::Factory
