#pragma once
// Shared by the liquid's tests (engine/physics, gameplay): how far drops go on average while `run` steps
// the world, the measure of a liquid coming to rest.
#include <algorithm>
#include <vector>

#include "engine/core/Math.h"

template <class Drop, class Run> float MeanTravel(const std::vector<Drop*>& drops, Run&& run) {
    std::vector<engine::Vector3> before;
    before.reserve(drops.size());
    for (Drop* d : drops)
        before.push_back(d->transform()->position());
    run();
    float moved = 0.0f;
    for (std::size_t i = 0; i < drops.size(); ++i)
        moved += (drops[i]->transform()->position() - before[i]).magnitude();
    return moved / static_cast<float>(std::max<std::size_t>(1, drops.size()));
}
