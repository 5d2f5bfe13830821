#pragma once
// Code that runs on an animator's states: enter, update and exit of the state it sits on, or entering and
// leaving the sub-state machine it sits on. Each animator makes its own instances from the controller's
// entries by class name; classes register with Register<T>("Name") and read their fields in Read.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Animator;
class AssetReader;

struct AnimatorStateInfo {
    std::string name;
    float normalizedTime = 0.0f;
    float length = 1.0f;
    bool IsName(std::string_view n) const { return name == n; }
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator* /*animator*/, const AnimatorStateInfo& /*info*/, int /*layer*/) {}
    virtual void OnStateUpdate(Animator* /*animator*/, const AnimatorStateInfo& /*info*/, int /*layer*/) {}
    virtual void OnStateExit(Animator* /*animator*/, const AnimatorStateInfo& /*info*/, int /*layer*/) {}
    virtual void OnStateMachineEnter(Animator* /*animator*/, int /*stateMachinePathHash*/) {}
    virtual void OnStateMachineExit(Animator* /*animator*/, int /*stateMachinePathHash*/) {}
    // The entry's fields (missing ones keep their defaults).
    virtual void Read(AssetReader& /*reader*/) {}

    using Maker = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    template <class T> static void Register(std::string name) {
        RegisterMaker(std::move(name), [] { return std::unique_ptr<StateMachineBehaviour>(new T()); });
    }
    static void RegisterMaker(std::string name, Maker maker);
    // Null for an unknown name.
    static std::unique_ptr<StateMachineBehaviour> Make(std::string_view name);
    static bool IsRegistered(std::string_view name);
};

} // namespace engine
