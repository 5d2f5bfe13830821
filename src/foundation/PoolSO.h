#pragma once
// A pool held as a data asset: idle members wait on a stack (the last returned is lent first), more are
// made through the factory when the stack is empty.
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Object.h"
#include "foundation/IFactory.h"
#include "foundation/IPool.h"
#include "foundation/PoolAssetBase.h"

namespace Korvu::Pool {

template <class T> class PoolSO : public PoolAssetBase, public IPool<T> {
public:
    virtual Korvu::Factory::IFactory<T>* Factory() const = 0;
    virtual void SetFactory(Korvu::Factory::IFactory<T>* factory) = 0;

    // A new member from the factory (none, logged, when the pool has no factory).
    virtual T* Create() {
        Korvu::Factory::IFactory<T>* factory = Factory();
        if (!factory) {
            engine::Debug::LogError("Pool " + name() + " has no factory.");
            return nullptr;
        }
        return factory->Create();
    }

    // Fills the stack with `num` new members, once until the pool is next disabled.
    void Prewarm(int num) override {
        if (hasBeenPrewarmed_) {
            engine::Debug::LogWarning("Pool " + name() + " has already been prewarmed.");
            return;
        }
        for (int i = 0; i < num; ++i)
            if (T* member = Create()) Available.push_back(member);
        hasBeenPrewarmed_ = true;
    }

    // An idle member, or a new one. Members destroyed while idle (say, with the scene that held them)
    // read as none on the stack and are passed over.
    T* Request() override {
        while (!Available.empty()) {
            engine::Ref<T> member = Available.back();
            Available.pop_back();
            if (member) return member.get();
        }
        return Create();
    }

    virtual std::vector<T*> Request(int num) {
        std::vector<T*> members;
        members.reserve(num > 0 ? static_cast<std::size_t>(num) : 0);
        for (int i = 0; i < num; ++i)
            members.push_back(Request());
        return members;
    }

    // Takes a member back. No checks: return each member once, to the pool it came from.
    void Return(T* member) override { Available.push_back(member); }

    virtual void Return(const std::vector<T*>& members) {
        for (T* m : members)
            Return(m);
    }

    void OnDisable() override {
        Available.clear();
        hasBeenPrewarmed_ = false;
    }

    bool HasBeenPrewarmed() const { return hasBeenPrewarmed_; }
    // Idle members waiting on the stack.
    std::size_t AvailableCount() const { return Available.size(); }

protected:
    // The stack of idle members; back() is the top.
    std::vector<engine::Ref<T>> Available;

private:
    bool hasBeenPrewarmed_ = false;
};

} // namespace Korvu::Pool
