#pragma once
// Something that makes new members for a pool.
namespace Korvu::Factory {

template <class T> class IFactory {
public:
    virtual ~IFactory() = default;
    virtual T* Create() = 0;
};

} // namespace Korvu::Factory
