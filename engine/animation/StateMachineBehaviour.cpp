/*
 * Keeps one process-wide table from behaviour names to factory functions, which registering,
 * creating and querying share.
 */
#include "engine/animation/StateMachineBehaviour.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, StateMachineBehaviour::Maker, std::less<>>& Makers() {
    // Built on first use, so code that registers during static initialisation still finds a
    // constructed map.
    static std::map<std::string, StateMachineBehaviour::Maker, std::less<>> makers;
    return makers;
}
} // namespace

void StateMachineBehaviour::RegisterMaker(std::string name, Maker maker) {
    Makers()[std::move(name)] = std::move(maker);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Make(std::string_view name) {
    auto it = Makers().find(name);
    return it == Makers().end() ? nullptr : it->second();
}

bool StateMachineBehaviour::IsRegistered(std::string_view name) {
    return Makers().find(name) != Makers().end();
}

} // namespace engine
