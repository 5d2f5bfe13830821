/*
 * Keeps the current layers in drawing order beside a list of each name's id that is never cleared.
 * SetLayers rebuilds the first from the second, and the lookups scan the current layers only, so a
 * removed layer is unknown until its name is set again and then gets its old id back.
 */
#include "engine/render/SortingLayer.h"

#include <algorithm>

namespace engine {
namespace {
struct State {
    std::vector<SortingLayer::Layer> layers{{0, "Default"}};
    std::vector<std::pair<std::string, int>> ids{{"Default", 0}}; // every name ever seen
    int nextId = 1;
};
State& S() {
    static State s;
    return s;
}
} // namespace

void SortingLayer::SetLayers(const std::vector<std::string>& names) {
    State& s = S();
    std::vector<std::string> order = names;
    if (std::find(order.begin(), order.end(), "Default") == order.end()) order.push_back("Default");
    s.layers.clear();
    for (const auto& n : order) {
        // A repeated name keeps its first position.
        if (std::any_of(s.layers.begin(), s.layers.end(), [&](const Layer& l) { return l.name == n; }))
            continue;
        auto it = std::find_if(s.ids.begin(), s.ids.end(), [&](const auto& p) { return p.first == n; });
        // Setting Back, Front on a fresh state gives ids 1 and 2, with Default (0) appended last.
        int id = it != s.ids.end() ? it->second : s.nextId++;
        if (it == s.ids.end()) s.ids.emplace_back(n, id);
        s.layers.push_back({id, n});
    }
}

const std::vector<SortingLayer::Layer>& SortingLayer::layers() {
    return S().layers;
}

int SortingLayer::NameToID(std::string_view name) {
    for (const auto& l : S().layers)
        if (l.name == name) return l.id;
    return -1;
}

std::string SortingLayer::IDToName(int id) {
    for (const auto& l : S().layers)
        if (l.id == id) return l.name;
    return {};
}

int SortingLayer::GetLayerValueFromID(int id) {
    const auto& ls = S().layers;
    // An unknown id sorts where Default stands: with Back, Front, Default that is position 2.
    int defaultValue = 0;
    for (std::size_t i = 0; i < ls.size(); ++i) {
        if (ls[i].id == id) return static_cast<int>(i);
        if (ls[i].id == 0) defaultValue = static_cast<int>(i);
    }
    return defaultValue;
}

bool SortingLayer::IsValid(int id) {
    return !IDToName(id).empty();
}

} // namespace engine
