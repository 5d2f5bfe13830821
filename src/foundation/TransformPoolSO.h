#pragma once
// A pool of template copies, handed out as their transforms.
#include "foundation/ComponentPoolSO.h"
#include "foundation/TransformFactorySO.h"

class TransformPoolSO : public Korvu::Pool::ComponentPoolSO<engine::Transform> {
    ENGINE_ASSET(TransformPoolSO)
public:
    Korvu::Factory::IFactory<engine::Transform>* Factory() const override { return _factory; }
    // Only a TransformFactorySO fits; anything else leaves the pool without a factory.
    void SetFactory(Korvu::Factory::IFactory<engine::Transform>* factory) override {
        _factory = dynamic_cast<TransformFactorySO*>(factory);
    }

    // "_factory": the name of a TransformFactorySO asset.
    void Read(engine::AssetReader& reader) override { reader.ReadRef("_factory", _factory); }

private:
    TransformFactorySO* _factory = nullptr;
};
