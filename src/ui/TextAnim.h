#pragma once
// A label that cycles through its texts, one every _timeInterval seconds of game time, for as long as it
// is active.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Text;
}

class TextAnim : public engine::Behaviour {
    ENGINE_COMPONENT(TextAnim)
public:
    // Scene data.
    std::vector<std::string> _contents;
    float _timeInterval = 1.0f;
    engine::Ref<engine::Text> _tmp; // this object's label, taken when it wakes

    void Awake() override;
    void Start() override;

private:
    engine::Routine Cycle();
    int _id = 0;
};
