#pragma once
// A pool: members made ahead of time, lent out and taken back.
namespace Korvu::Pool {

template <class T> class IPool {
public:
    virtual ~IPool() = default;
    virtual void Prewarm(int num) = 0;
    virtual T* Request() = 0;
    virtual void Return(T* member) = 0;
};

} // namespace Korvu::Pool
