#pragma once
// A trigger area that counts the liquid drops inside it and says whether it counts as filled: filled
// once it holds at least as many distinct drops as its collider filler has grid points inside.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "foundation/EditorEvent.h"

namespace engine {
class Collider2D;
class Transform;
} // namespace engine

namespace Brimflow {
class ColliderFiller;
}

namespace Brimflow::Extentions {

class ColliderTrigger : public engine::Behaviour {
    ENGINE_COMPONENT(ColliderTrigger)
public:
    engine::Ref<ColliderFiller> colliderFiller;
    std::vector<std::string> tags{"Metaball_liquid"};
    bool check = false;
    EditorEvent<> onTrue;
    EditorEvent<> onFalse;
    // The distinct counted objects inside now (created on first need).
    std::vector<engine::Ref<engine::Transform>>* inArea() {
        return _inArea.created ? &_inArea.list : nullptr;
    }

    void Apply(bool active);
    bool CheckFilled();

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    bool Counts(const engine::Collider2D* other) const;
    void EnsureList();
    struct List {
        bool created = false;
        std::vector<engine::Ref<engine::Transform>> list;
    } _inArea;
};

} // namespace Brimflow::Extentions
